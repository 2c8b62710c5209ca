// Theme 1, "Sunny Block Party": bright, upbeat funk-pop in D major, lightly swung, over
// D | Bm | G | A, two beats each.
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/soundgen/Chorus.h"
#include "tools/soundgen/Drums.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/PingPongDelay.h"
#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Singer.h"
#include "tools/soundgen/Synths.h"
#include "tools/soundgen/Themes.h"

namespace Tools::SoundGen {
namespace {

// Off sixteenths land 18.75 ms late: a light funk swing that every part shares.
constexpr Groove kGroove{900};

// The progression: one chord per half bar (eight sixteenths).
struct Chord {
    int bass;                   // MIDI note of the bass root
    // Voicings differ in size, four notes for the first two chords and three for the last two, so
    // loops over them must use size(). The G voicing holds F sharp, B and D without a G; the bass
    // line, which plays 31 and 43 there, supplies the root.
    std::vector<int> keys;      // electric piano voicing
    std::vector<int> guitar;    // three high strings
    std::vector<int> choir;     // three voices
};

// The table is built on the first call and lives until the program ends, so callers may hold
// references into it, as Keys and AhChoir do. Index c covers steps c * 8 to c * 8 + 7.
const std::array<Chord, 4>& Progression() {
    static const std::array<Chord, 4> kChords{{
        {38, {66, 69, 74, 76}, {69, 74, 78}, {62, 66, 69}},  // D (add9)
        {35, {66, 69, 71, 74}, {71, 74, 78}, {62, 66, 71}},  // Bm7
        {31, {66, 71, 74}, {71, 74, 79}, {62, 67, 71}},      // Gmaj7
        {33, {64, 69, 73}, {69, 73, 76}, {61, 64, 69}},      // A
    }};
    return kChords;
}

// Start positions go through the groove and come back in frames, so parts that place notes with
// this swing together. A position computed as step times kStepFrames would miss the swing and rub
// against the other parts.
int64_t At(double step) { return kGroove.FrameOf(step); }
// Durations stay on the straight grid: three steps last the same time wherever the note starts.
// Use this for gates and At for positions.
double Seconds(double steps) { return steps * kStepSeconds; }

// Returns a fresh copy of the settings, so AhChoir and EeOh can lengthen the decay for themselves
// while the other parts keep the same small room.
Reverb::Settings Room() {
    Reverb::Settings room;
    room.decaySeconds = 0.9;
    room.size = 0.7;
    room.damping = 0.35;
    room.predelaySeconds = 0.008;
    return room;
}

Loop KickClap() {
    // The generator is local and named after the part, so adding or removing hits here cannot
    // shift the random draws of another part.
    Rng rng = Rng::Named("t1_kick_clap");
    Loop loop;
    Drums::KickSound kick;
    kick.startHz = 175.0;
    kick.endHz = 54.0;
    kick.decay = 0.17;
    struct Hit {
        double step;
        double velocity;
    };
    for (const Hit hit : {Hit{0, 1.0}, Hit{6, 0.7}, Hit{10, 0.9}, Hit{16, 1.0}, Hit{22, 0.7}, Hit{26, 0.9},
                          Hit{29, 0.5}}) {
        loop.Add(At(hit.step), Drums::Kick(kick, hit.velocity, rng), 1.0);
    }
    // Claps and snares are gathered in a loop of their own so that the reverb send below reaches
    // them and not the kick. The send has to come before the Mix, because afterwards the two can
    // no longer be told apart.
    Loop backbeat;
    Drums::SnareSound snare;
    snare.toneHz = 200.0;
    snare.noiseDecay = 0.1;
    // Full hits fall on steps 4, 12, 20 and 28. The quiet ones at 15 and 31 are ghost notes that
    // lead into the next half of the loop, the second slightly louder because it leads back to the
    // top.
    for (const Hit hit : {Hit{4, 1.0}, Hit{12, 1.0}, Hit{20, 1.0}, Hit{28, 1.0}, Hit{15, 0.22}, Hit{31, 0.3}}) {
        backbeat.Add(At(hit.step), Drums::Clap(hit.velocity, 0.11, rng), 0.8);
        backbeat.Add(At(hit.step), Drums::Snare(snare, hit.velocity, rng), 0.45);
    }
    Reverb room(Room());
    backbeat.Send(room, 0.22);
    loop.Mix(backbeat, 1.0);
    return loop;
}

Loop Hats() {
    Rng rng = Rng::Named("t1_hats");
    Loop loop;
    constexpr std::array<double, 4> kAccents{0.85, 0.38, 0.62, 0.42};
    for (int step = 0; step < kStepsPerLoop; ++step) {
        const bool open = step % 8 == 6;
        const double wobble = 1.0 + 0.06 * rng.Bipolar();
        // Accents repeat every four steps, and an open hat replaces its accent instead of scaling
        // it. Step 5 takes entry 1, 0.38, while step 6 is open and gets 0.7 rather than the 0.62
        // of entry 2. The random wobble then moves the result by a few percent.
        const double velocity = (open ? 0.7 : kAccents[step % 4]) * wobble;
        loop.Add(At(step), Drums::HiHat(open ? 0.15 : 0.035, velocity, rng), 1.0, 0.25);
        if (step % 4 == 2) {
            loop.Add(At(step), Drums::Shaker(0.3, rng), 1.0, -0.4);
        }
    }
    Reverb room(Room());
    loop.Send(room, 0.08);
    return loop;
}

Loop Congas() {
    Rng rng = Rng::Named("t1_congas");
    Loop loop;
    using Drums::CongaStroke;
    constexpr double kHigh = 293.66;  // D4
    constexpr double kLow = 220.0;    // A3
    struct Stroke {
        double step;
        double hz;
        CongaStroke stroke;
        double velocity;
    };
    const std::vector<Stroke> bar{
        {2, kHigh, CongaStroke::Muted, 0.45}, {3, kHigh, CongaStroke::Muted, 0.35},
        {4, kHigh, CongaStroke::Slap, 0.85},  {6, kHigh, CongaStroke::Open, 0.7},
        {7, kLow, CongaStroke::Open, 0.75},   {10, kHigh, CongaStroke::Muted, 0.45},
        {11, kHigh, CongaStroke::Muted, 0.35}, {12, kHigh, CongaStroke::Slap, 0.8},
        {14, kLow, CongaStroke::Open, 0.8},   {15, kLow, CongaStroke::Open, 0.7},
    };
    // The one-bar pattern is played twice, from step 0 and from step 16, and the fill after this
    // loop sets the second bar apart. Step 29 is position 13 of that bar, which the pattern leaves
    // free, so the fill doubles no other stroke.
    for (int barStart : {0, 16}) {
        for (const Stroke& s : bar) {
            // Comparing doubles with == is sound here because the table copies kHigh itself. A
            // stroke given a literal pitch close to it would be panned with the low drum.
            loop.Add(At(barStart + s.step), Drums::Conga(s.hz, s.stroke, s.velocity, rng), 1.0,
                     s.hz == kHigh ? -0.3 : 0.2);
        }
    }
    loop.Add(At(29), Drums::Conga(kHigh, CongaStroke::Open, 0.55, rng), 1.0, -0.3);
    for (int step = 2; step < kStepsPerLoop; step += 2) {
        // The remainder is 4 on steps 4, 12, 20 and 28, the same steps as the full claps in
        // KickClap, so the two accents reinforce each other.
        const bool backbeat = step % 8 == 4;
        loop.Add(At(step), Drums::Tambourine(backbeat ? 0.6 : 0.28, rng), 1.0, 0.45);
    }
    Reverb room(Room());
    loop.Send(room, 0.12);
    return loop;
}

Loop FunkBassLine() {
    Loop loop;
    struct Note {
        double step;
        double steps;
        int midi;
        double velocity;
        bool pop;
    };
    // Every popped note is the chord root an octave up, such as 50 over 38 and 47 over 35. The
    // notes at velocity 0.35 are short ghosts. The last one, 37 on step 31, lies a semitone below
    // the 38 that opens the loop and pulls back into it, so change these two together.
    const std::vector<Note> line{
        {0, 1.5, 38, 1.0, false},  {3, 0.8, 50, 0.85, true},  {4, 0.4, 38, 0.35, false},
        {6, 0.9, 38, 0.85, false}, {7, 0.8, 45, 0.7, false},  // D
        {8, 1.5, 35, 1.0, false},  {11, 0.8, 47, 0.85, true}, {12, 0.4, 35, 0.35, false},
        {14, 0.9, 42, 0.8, false}, {15, 0.8, 45, 0.7, false},  // Bm
        {16, 1.5, 31, 1.0, false}, {19, 0.8, 43, 0.85, true}, {20, 0.4, 31, 0.35, false},
        {22, 0.9, 31, 0.85, false}, {23, 0.8, 38, 0.7, false},  // G
        {24, 1.5, 33, 1.0, false}, {27, 0.8, 45, 0.85, true}, {28, 0.9, 40, 0.75, false},
        {29, 0.8, 43, 0.7, false}, {30, 0.9, 45, 0.8, false}, {31, 0.8, 37, 0.75, false},  // A
    };
    for (const Note& note : line) {
        loop.Add(At(note.step), Synths::FunkBass(MidiToHz(note.midi), Seconds(note.steps), note.velocity, note.pop), 1.0);
    }
    return loop;
}

Loop Zaps() {
    Loop loop;
    struct Zap {
        double step;
        int midi;
        double velocity;
    };
    int side = 0;
    for (const Zap zap : {Zap{2, 69, 0.9}, Zap{10, 66, 0.9}, Zap{18, 67, 0.9}, Zap{26, 64, 0.9}, Zap{30, 69, 0.7},
                          Zap{31, 76, 0.6}}) {
        // The post-increment makes the zaps alternate sides in list order, beginning at -0.3.
        // Inserting one in the middle swaps the side of those after it.
        loop.Add(At(zap.step), Synths::Zap(MidiToHz(zap.midi), zap.velocity), 1.0, side++ % 2 == 0 ? -0.3 : 0.3);
    }
    // The echo time is three sixteenths, derived from kStepFrames so that the repeats stay in
    // tempo; they fall across the beat rather than on it.
    PingPongDelay echo({kStepFrames * 3, 0.35, 4000.0, 300.0});
    loop.Send(echo, 0.35);
    Reverb room(Room());
    loop.Send(room, 0.15);
    return loop;
}

Loop RecordScratch() {
    Rng rng = Rng::Named("t1_scratch");
    Singer shouter(VoiceType::Tenor, rng.Fork());
    Syllable ah;
    ah.hz = MidiToHz(57);
    ah.glideFromHz = MidiToHz(62);
    ah.gate = 0.55;
    ah.attack = 0.01;
    ah.vowel = Vowel::A;
    ah.endVowel = Vowel::O;
    ah.glideStart = 0.5;
    ah.vibratoDepth = 0.0;
    ah.brightness = 0.85;
    ah.breath = 0.1;
    // The syllable is sung once and serves as the record for every move below. The longest move
    // reads as far as 0.015 + 0.25 = 0.265 seconds, well inside the 0.55 second gate, so the
    // scratches stay on held voice and do not run into its release.
    const std::vector<float> record = shouter.Sing(ah);

    Loop loop;
    struct Move {
        double step;
        double steps;
        double travel;
        int cuts;
    };
    for (const Move move : {Move{14, 1, 0.06, 0}, Move{16, 2, 0.12, 0}, Move{18, 2, 0.12, 0}, Move{22, 1, 0.07, 0},
                            Move{23, 1, 0.07, 0}, Move{28, 4, 0.25, 4}}) {
        // Reading starts 15 ms into the record, past the 10 ms attack, so that a move begins on
        // sounding voice instead of on the silence before it.
        const Synths::ScratchMove scratch{Seconds(move.steps), move.travel, 0.015, move.cuts};
        loop.Add(At(move.step), Synths::Scratch(record, scratch), 1.0);
    }
    Reverb room(Room());
    loop.Send(room, 0.12);
    return loop;
}

Loop Keys() {
    Rng rng = Rng::Named("t1_keys");
    Loop loop;
    struct Hit {
        double step;
        double steps;
        double velocity;
    };
    constexpr std::array<Hit, 3> kRhythm{{{0, 1.5, 0.9}, {3, 1.0, 0.7}, {6, 1.6, 0.8}}};
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = Progression()[c];
        for (const Hit& hit : kRhythm) {
            const double step = c * 8 + hit.step;
            for (size_t k = 0; k < chord.keys.size(); ++k) {
                // Chord notes start 120 frames apart in voicing order, like a hand rolling the
                // keys. With 900 frames lasting 18.75 ms, that is 2.5 ms a note, and the fourth
                // note comes 7.5 ms late. The roll is added after At so that it does not disturb
                // the swing.
                const int64_t roll = static_cast<int64_t>(k) * 120;
                const double velocity = hit.velocity * (1.0 + 0.05 * rng.Bipolar());
                loop.Add(At(step) + roll, Synths::ElectricPiano(MidiToHz(chord.keys[k]), Seconds(hit.steps), velocity), 0.5);
            }
        }
    }
    // Tremolo from side to side, sixteen times per loop.
    loop.Modulate([](int frame) {
        // The gains run from 0.78 to 1.22 and sum to 2 at every frame, so the sound moves without
        // pumping. The cycle count must stay a whole number, or the sway would jump where the loop
        // wraps round.
        const double sway = 0.22 * Math::Sin(kTwoPi * 16.0 * frame / kLoopFrames);
        return StereoFrame{1.0 + sway, 1.0 - sway};
    });
    Chorus chorus({0.012, 0.003, 2});
    loop.Send(chorus, 0.45);
    Reverb room(Room());
    loop.Send(room, 0.18);
    return loop;
}

Loop Lead() {
    Loop loop;
    struct Note {
        double step;
        double steps;
        int midi;
        double velocity;
    };
    const std::vector<Note> melody{
        {0, 2, 81, 0.95},  {2, 1, 78, 0.8},   {3, 1, 81, 0.85},  {4, 2, 83, 0.9},  {6, 2, 81, 0.85},
        {8, 3, 78, 0.9},   {11, 1, 74, 0.75}, {12, 2, 76, 0.85}, {14, 2, 78, 0.85},
        {16, 2, 79, 0.95}, {18, 1, 78, 0.8},  {19, 1, 76, 0.8},  {20, 4, 74, 0.9},
        {24, 2, 76, 0.9},  {26, 2, 73, 0.85}, {28, 1, 76, 0.8},  {29, 1, 78, 0.7},
    };
    for (size_t i = 0; i < melody.size(); ++i) {
        const Note& note = melody[i];
        // The predecessor is taken round the loop, so note 0 looks back at the last one. Adding
        // size() before subtracting keeps the unsigned index from wrapping below zero.
        const Note& previous = melody[(i + melody.size() - 1) % melody.size()];
        // A note is legato when its predecessor ends exactly where it starts. The note at step 2
        // follows one spanning 0 to 2 and slides; the first note does not, because the last one
        // ends at step 30. The casts drop fractions, so the test relies on whole steps.
        const bool legato = static_cast<int>(previous.step + previous.steps) % kStepsPerLoop == static_cast<int>(note.step);
        // A fromHz of 0.0 tells Glide not to slide. Legato affects the pitch alone: the gate is
        // cut to nine tenths and each note gets its own attack.
        Synths::LeadNote lead{MidiToHz(note.midi), legato ? MidiToHz(previous.midi) : 0.0, Seconds(note.steps) * 0.9,
                              note.velocity};
        loop.Add(At(note.step), Synths::BrightLead(lead), 1.0, 0.1);
    }
    PingPongDelay echo({kStepFrames * 3, 0.3, 5000.0, 400.0});
    loop.Send(echo, 0.22);
    Reverb room(Room());
    loop.Send(room, 0.16);
    return loop;
}

Loop Guitar() {
    Rng rng = Rng::Named("t1_guitar");
    Loop loop;
    struct Stroke {
        double step;
        bool muted;
        double velocity;
        bool down;
    };
    constexpr std::array<Stroke, 7> kPattern{{{0, true, 0.9, true},
                                              {1, true, 0.6, false},
                                              {2, false, 0.9, true},
                                              {3, true, 0.6, false},
                                              {4, true, 0.85, true},
                                              {5, true, 0.6, false},
                                              {7, false, 0.8, false}}};
    for (int c = 0; c < 4; ++c) {
        std::vector<double> strings;
        for (const int midi : Progression()[c].guitar) {
            strings.push_back(MidiToHz(midi));
        }
        for (const Stroke& stroke : kPattern) {
            const double velocity = stroke.velocity * (1.0 + 0.06 * rng.Bipolar());
            // The strings are listed from low to high, which GuitarStroke relies on to tell a down
            // stroke from an up stroke. The gate passed here shapes the open strokes; muted ones
            // use a fixed short ring instead.
            loop.Add(At(c * 8 + stroke.step),
                     Synths::GuitarStroke(strings, Seconds(1.1), velocity, stroke.muted, stroke.down, rng), 1.0, -0.4);
        }
    }
    Reverb room(Room());
    loop.Send(room, 0.12);
    return loop;
}

Loop AhChoir() {
    Rng rng = Rng::Named("t1_ah_choir");
    Loop loop;
    for (int c = 0; c < 4; ++c) {
        const std::vector<int>& notes = Progression()[c].choir;
        for (size_t k = 0; k < notes.size(); ++k) {
            for (const VoiceType type : {VoiceType::Alto, VoiceType::Tenor}) {
                Singer singer(type, rng.Fork());
                Syllable ah;
                ah.hz = MidiToHz(notes[k]) * Cents(type == VoiceType::Alto ? 5.0 : -5.0);
                // The held part stops 0.12 seconds before the next chord so that the release, with
                // its time constant of 0.1, falls mostly into the gap and the harmonies do not
                // smear.
                ah.gate = Seconds(8) - 0.12;
                ah.attack = 0.09;
                ah.release = 0.1;
                ah.vowel = Vowel::A;
                ah.endVowel = Vowel::A;
                ah.vibratoDepth = 0.18;
                ah.vibratoHz = rng.Range(5.0, 5.8);
                ah.breath = 0.07;
                ah.brightness = 0.45;
                const int64_t late = static_cast<int64_t>(rng.Range(0.0, 0.012) * kSampleRate);
                // The three notes sit at -0.45, 0 and 0.45 for the altos and mirrored for the
                // tenors. Each outer note is thus heard from both sides, with the two voices 10
                // cents apart. The formula assumes three choir notes per chord.
                const double pan = (static_cast<double>(k) - 1.0) * 0.45 * (type == VoiceType::Alto ? 1.0 : -1.0);
                loop.Add(At(c * 8) + late, singer.Sing(ah), 0.3, pan);
            }
        }
    }
    Chorus chorus({0.016, 0.004, 1});
    loop.Send(chorus, 0.3);
    Reverb::Settings hall = Room();
    hall.decaySeconds = 1.4;
    hall.size = 1.0;
    Reverb reverb(hall);
    loop.Send(reverb, 0.3);
    return loop;
}

Loop HeyChant() {
    Rng rng = Rng::Named("t1_hey_chant");
    Loop loop;
    struct Shout {
        double step;
        int midi;
        bool hey;
    };
    for (const Shout shout : {Shout{12, 62, true}, Shout{22, 62, false}, Shout{24, 57, false}, Shout{28, 64, true}}) {
        struct Member {
            VoiceType type;
            int octave;
            double cents;
            double pan;
        };
        for (const Member member : {Member{VoiceType::Tenor, 0, 0.0, -0.35}, Member{VoiceType::Tenor, 0, 14.0, 0.3},
                                    Member{VoiceType::Bass, -12, -8.0, 0.1}, Member{VoiceType::Alto, 12, 6.0, -0.1}}) {
            Singer singer(member.type, rng.Fork());
            Syllable s;
            // The octave shift is in MIDI notes and the detune is a factor on the frequency. For a
            // shout on 62 the bass sings 50, flattened by 8 cents, and the alto 74, sharpened by
            // 6.
            s.hz = MidiToHz(shout.midi + member.octave) * Cents(member.cents);
            s.onset = Onset::H;
            s.vowel = shout.hey ? Vowel::E : Vowel::O;
            s.endVowel = shout.hey ? Vowel::I : Vowel::U;
            s.glideStart = 0.55;
            s.gate = shout.hey ? 0.17 : 0.13;
            s.attack = 0.015;
            s.release = 0.045;
            s.fallSemitones = 2.5;
            s.vibratoDepth = 0.0;
            s.breath = 0.12;
            s.brightness = 0.95;
            // The start moves 70 ms early for the breathy consonant and up to 14 ms late at
            // random, so the vowel lands on or just after the beat. LeadIn reads the onset, which
            // must be set by now. A shout at step 0 would get a negative frame; the earliest here
            // is step 12.
            const double late = rng.Range(0.0, 0.014) - Singer::LeadIn(s);
            loop.Add(At(shout.step) + static_cast<int64_t>(late * kSampleRate), singer.Sing(s), 0.3, member.pan);
        }
    }
    Reverb room(Room());
    loop.Send(room, 0.25);
    return loop;
}

Loop EeOh() {
    Rng rng = Rng::Named("t1_ee_oh");
    Loop loop;
    struct Note {
        double step;
        double steps;
        int midi;
        bool ee;
    };
    const std::vector<Note> hook{{0, 5, 69, true},  {6, 2, 66, false},  {8, 5, 71, true},  {14, 2, 66, false},
                                 {16, 5, 71, true}, {22, 2, 67, false}, {24, 5, 69, true}, {30, 2, 73, false}};
    for (size_t i = 0; i < hook.size(); ++i) {
        const Note& note = hook[i];
        const Note& previous = hook[(i + hook.size() - 1) % hook.size()];
        for (const double side : {-1.0, 1.0}) {
            // Singer keeps a copy of the generator it is given, and nothing else in this loop
            // draws from rng. Passing rng itself would start every singer from the same state, so
            // both sides would get identical jitter and breath.
            Singer singer(VoiceType::Soprano, rng.Fork());
            Syllable s;
            s.hz = MidiToHz(note.midi) * Cents(5.0 * side);
            // The "ee" notes start on pitch, while the "oh" notes scoop from the note before them:
            // the one on step 6 slides from 69 down to 66.
            s.glideFromHz = note.ee ? 0.0 : MidiToHz(previous.midi);
            s.gate = Seconds(note.steps) - 0.06;
            s.attack = note.ee ? 0.04 : 0.025;
            s.release = 0.07;
            s.vowel = note.ee ? Vowel::I : Vowel::O;
            s.endVowel = note.ee ? Vowel::I : Vowel::U;
            s.glideStart = 0.7;
            s.vibratoDepth = 0.22;
            s.vibratoHz = 5.5 + 0.2 * side;
            s.breath = 0.09;
            s.brightness = 0.55;
            // The voice on the positive side comes 240 frames later, about 5 ms. With the opposite
            // detune and the vibrato at 5.7 against 5.3 Hz, this makes the pair sound like two
            // singers instead of one louder one.
            loop.Add(At(note.step) + (side > 0 ? 240 : 0), singer.Sing(s), 0.5, 0.3 * side);
        }
    }
    PingPongDelay echo({kStepFrames * 3, 0.25, 4500.0, 500.0});
    loop.Send(echo, 0.15);
    Reverb::Settings hall = Room();
    hall.decaySeconds = 1.3;
    Reverb reverb(hall);
    loop.Send(reverb, 0.25);
    return loop;
}

}  // namespace

ThemeLoops SunnyTheme() {
    ThemeLoops theme;
    theme.id = "1";
    theme.folder = "Theme1";
    theme.name = "Sunny Block Party";
    theme.mood = "bright, upbeat funk-pop: swung sixteenths, slap-style synth bass, electric piano and a gang of singers";
    theme.key = "D major";
    theme.progression = "D | Bm7 | Gmaj7 | A, two beats each";
    // The offset is relative to the loudness of the group, so -2.0 sets a part below its
    // neighbours and still follows the group when that level changes. The loop is taken by value
    // and moved on, which avoids copying the rendered audio.
    auto add = [&theme](std::string id, std::string name, Group group, double offset, Loop loop) {
        theme.sounds.push_back({std::move(id), std::move(name), group, GroupLoudness(group) + offset, std::move(loop)});
    };
    // The order of these calls is the order of theme.sounds. An id is also spelled out in
    // Rng::Named within parts that use randomness; the two strings are separate, so renaming one
    // does not change the other.
    add("t1_kick_clap", "Kick & Clap", Group::Beats, 0.0, KickClap());
    add("t1_hats", "Hi-Hats", Group::Beats, -2.0, Hats());
    add("t1_congas", "Congas", Group::Beats, -1.0, Congas());
    add("t1_funk_bass", "Funk Bass", Group::BassFx, 0.0, FunkBassLine());
    add("t1_zaps", "Disco Zaps", Group::BassFx, -2.0, Zaps());
    add("t1_scratch", "Record Scratch", Group::BassFx, -2.0, RecordScratch());
    add("t1_keys", "Electric Piano", Group::Melody, 0.0, Keys());
    add("t1_lead", "Synth Lead", Group::Melody, 0.0, Lead());
    add("t1_guitar", "Funk Guitar", Group::Melody, -0.5, Guitar());
    add("t1_ah_choir", "Ah Choir", Group::Voice, 0.0, AhChoir());
    add("t1_hey_chant", "Hey! Chant", Group::Voice, 0.0, HeyChant());
    add("t1_ee_oh", "Ee-Oh Singer", Group::Voice, 0.0, EeOh());
    return theme;
}

}  // namespace Tools::SoundGen
