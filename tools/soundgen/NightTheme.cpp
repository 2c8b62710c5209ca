// Theme 2, "Midnight Drive": dark, moody synth music in C minor, straight sixteenths, over
// Cm (one bar) | Abmaj7 | Bb (two beats each), in a long hall.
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

constexpr Groove kGroove{0};

// A stretch of harmony shared by the bass, pad, arpeggio and choir. Positions and lengths are in
// sixteenth steps and pitches are MIDI notes. The entries must follow each other without gaps or
// overlaps: 0 to 16, 16 to 24 and 24 to 32.
struct Chord {
    int firstStep;
    // Must be even, because Bass walks it in twos and looks for the step at steps - 2.
    int steps;
    int bass;
    std::vector<int> pad;
    std::vector<int> arp;    // one bar of sixteenths is eight of these twice
    // Three notes, low to high: OhChoir's panning takes index 1 as the centre.
    std::vector<int> choir;
};

// Built on the first call and kept, since the vectors allocate; callers may hold the reference.
const std::array<Chord, 3>& Progression() {
    static const std::array<Chord, 3> kChords{{
        {0, 16, 36, {55, 60, 63, 67}, {60, 63, 67, 72, 75, 72, 67, 63, 60, 63, 67, 72, 75, 72, 67, 70}, {51, 55, 60}},
        {16, 8, 32, {56, 60, 63, 67}, {56, 60, 63, 68, 72, 68, 63, 60}, {51, 56, 60}},
        {24, 8, 34, {53, 58, 62, 65}, {58, 62, 65, 70, 74, 70, 65, 62}, {50, 53, 58}},
    }};
    return kChords;
}

// Turns a step position into a start frame through the groove. Seconds below is for lengths and
// takes no account of the groove.
int64_t At(double step) { return kGroove.FrameOf(step); }
double Seconds(double steps) { return steps * kStepSeconds; }

// One set of hall settings for the whole theme, so that the sounds seem to share a room; the send
// level sets how far back each sits. Each sound builds its own Reverb from it, because an effect
// keeps state from whatever it has processed.
Reverb::Settings Hall() {
    Reverb::Settings hall;
    hall.decaySeconds = 2.4;
    hall.size = 1.35;
    hall.damping = 0.45;
    hall.predelaySeconds = 0.025;
    return hall;
}

// Three sixteenths between echoes, which falls across the beat; only the feedback differs between
// sounds.
PingPongDelay::Settings DottedEighth(double feedback) { return {kStepFrames * 3, feedback, 3500.0, 300.0}; }

// The kicks go straight into the loop and stay dry. Snare and clap are gathered in a loop of their
// own, so that only they pass through the hall before the two are mixed. All hits share one
// generator, so adding or moving a hit can also alter the ones made after it.
Loop KickSnare() {
    Rng rng = Rng::Named("t2_kick_snare");
    Loop loop;
    Drums::KickSound kick;
    kick.startHz = 150.0;
    kick.endHz = 46.0;
    kick.pitchDecay = 0.05;
    kick.decay = 0.24;
    kick.click = 0.16;
    kick.drive = 2.2;
    struct Hit {
        double step;
        double velocity;
    };
    // The second bar repeats the first 16 steps later, with a soft extra kick at 29 leading back
    // to the start.
    for (const Hit hit : {Hit{0, 1.0}, Hit{10, 0.85}, Hit{16, 1.0}, Hit{26, 0.85}, Hit{29, 0.5}}) {
        loop.Add(At(hit.step), Drums::Kick(kick, hit.velocity, rng), 1.0);
    }
    Loop backbeat;
    Drums::SnareSound snare;
    snare.toneHz = 175.0;
    snare.toneDecay = 0.08;
    snare.noiseDecay = 0.17;
    snare.noiseHz = 4200.0;
    // Beats two and four of both bars, with a clap layered on each snare.
    for (const double step : {4.0, 12.0, 20.0, 28.0}) {
        backbeat.Add(At(step), Drums::Snare(snare, 1.0, rng), 0.7);
        backbeat.Add(At(step), Drums::Clap(0.8, 0.09, rng), 0.35);
    }
    Reverb hall(Hall());
    backbeat.Send(hall, 0.32);
    loop.Mix(backbeat, 1.0);
    return loop;
}

Loop Hats() {
    Rng rng = Rng::Named("t2_hats");
    Loop loop;
    // Velocities by position within the beat. The third entry is not read, because that position
    // plays the open hat.
    constexpr std::array<double, 4> kClosed{0.5, 0.26, 0.0, 0.3};
    for (int step = 0; step < kStepsPerLoop; ++step) {
        // The open hat falls halfway through each beat: steps 2, 6, 10 and so on.
        const bool open = step % 4 == 2;
        const double velocity = (open ? 0.62 : kClosed[step % 4]) * (1.0 + 0.05 * rng.Bipolar());
        loop.Add(At(step), Drums::HiHat(open ? 0.09 : 0.03, velocity, rng), 1.0, 0.2);
    }
    Reverb hall(Hall());
    loop.Send(hall, 0.1);
    return loop;
}

Loop RimToms() {
    Rng rng = Rng::Named("t2_rim_toms");
    Loop loop;
    struct Hit {
        double step;
        double velocity;
    };
    for (const Hit hit : {Hit{3, 0.7}, Hit{7, 0.45}, Hit{11, 0.7}, Hit{14, 0.4}, Hit{19, 0.7}, Hit{22, 0.45},
                          Hit{27, 0.7}}) {
        loop.Add(At(hit.step), Drums::Rim(hit.velocity, rng), 1.0, -0.25);
    }
    struct Tom {
        double step;
        int midi;
        double velocity;
    };
    for (const Tom tom : {Tom{13, 51, 0.5}, Tom{28, 55, 0.8}, Tom{30, 51, 0.8}, Tom{31, 48, 0.7}}) {
        // Lower toms sit further left: note 55 pans to 0.3, 51 to -0.1 and 48 to -0.4.
        loop.Add(At(tom.step), Drums::Tom(MidiToHz(tom.midi), tom.velocity, rng), 1.0, 0.3 - 0.1 * (55 - tom.midi));
    }
    for (int step = 0; step < kStepsPerLoop; step += 2) {
        // One shaker per eighth note, louder between the beats than on them.
        loop.Add(At(step), Drums::Shaker(step % 4 == 2 ? 0.3 : 0.18, rng), 1.0, -0.45);
    }
    Reverb hall(Hall());
    loop.Send(hall, 0.25);
    return loop;
}

// Repeats the chord's root in eighth notes. The gate of 1.6 steps is shorter than the 2 steps
// between notes, which leaves the gap that makes it pulse.
Loop Bass() {
    Loop loop;
    for (const Chord& chord : Progression()) {
        for (int step = 0; step < chord.steps; step += 2) {
            // The last eighth of each chord jumps up an octave and leads into the next: under the
            // first chord, step 14 plays 48 instead of 36.
            const bool last = step == chord.steps - 2;
            const int midi = chord.bass + (last ? 12 : 0);
            const double velocity = step % 8 == 0 ? 1.0 : 0.8;
            loop.Add(At(chord.firstStep + step), Synths::NightBass(MidiToHz(midi), Seconds(1.6), velocity), 1.0);
        }
    }
    return loop;
}

Loop Riser() {
    Rng rng = Rng::Named("t2_riser");
    Loop loop;
    // Starts at 16 with a length of 16 steps, and the cymbal at 28 with 4, so both aim at step 32.
    // That is where the loop begins again and the impact at step 0 lands.
    loop.Add(At(16), Synths::Riser(Seconds(16), MidiToHz(48), rng), 0.6);
    loop.Add(At(28), Synths::ReverseCymbal(Seconds(4), rng), 0.5, 0.2);
    loop.Add(At(0), Synths::Impact(rng), 0.9);
    Reverb hall(Hall());
    loop.Send(hall, 0.35);
    return loop;
}

Loop Sonar() {
    Loop loop;
    struct Ping {
        double step;
        int midi;
        double velocity;
    };
    for (const Ping ping : {Ping{0, 72, 1.0}, Ping{6, 79, 0.7}, Ping{16, 75, 0.9}, Ping{24, 74, 0.9}, Ping{28, 77, 0.55}}) {
        loop.Add(At(ping.step), Synths::Ping(MidiToHz(ping.midi), ping.velocity), 1.0, -0.15);
    }
    // Order matters here and in the other sounds: Send adds the effect's output to the loop, so
    // the hall also hears the echoes. The other way round, the reverb itself would be echoed.
    PingPongDelay echo(DottedEighth(0.5));
    loop.Send(echo, 0.5);
    Reverb hall(Hall());
    loop.Send(hall, 0.35);
    return loop;
}

Loop Pad() {
    Rng rng = Rng::Named("t2_pad");
    Loop loop;
    for (const Chord& chord : Progression()) {
        for (const int midi : chord.pad) {
            const int64_t start = At(chord.firstStep);
            // One voice per chord note, gated 0.05 s short of the next chord. The voice is also
            // told its start frame.
            const Synths::StereoSound voice = Synths::Pad(MidiToHz(midi), Seconds(chord.steps) - 0.05, start, rng);
            loop.AddStereo(start, voice.left, voice.right, 0.35);
        }
    }
    // Ducks on every beat, as if the kick were pushing it.
    loop.Modulate([](int frame) {
        // Time since the last beat. The loop has to be a whole number of beats, or the ducking
        // would jump at the seam.
        const double t = static_cast<double>(frame % kBeatFrames) / kSampleRate;
        // Up to 35% is taken away soon after the beat and given back exponentially. Once the
        // attack has reached 1, the gain 0.15 s into the beat is 1 - 0.35 * 0.37, about 0.87.
        const double duck = 1.0 - 0.35 * Attack(t, 0.015) * Math::Exp(-t / 0.15);
        return StereoFrame{duck, duck};
    });
    // Chorus and hall come after the ducking, so their tails are not cut by it and fill the dips.
    Chorus chorus({0.018, 0.005, 1});
    loop.Send(chorus, 0.3);
    Reverb hall(Hall());
    loop.Send(hall, 0.3);
    return loop;
}

Loop Arp() {
    Loop loop;
    for (const Chord& chord : Progression()) {
        for (int step = 0; step < chord.steps; ++step) {
            // The step counts from the chord's start, so each pattern begins with its chord. The
            // first has 16 notes and the others 8, matching their chords. Step 3 of the second
            // chord gives note 68, at step 19 of the loop.
            const int midi = chord.arp[step % chord.arp.size()];
            // The first sixteenth of each beat is accented, while the panning below alternates on
            // every step.
            const double velocity = step % 4 == 0 ? 0.9 : 0.62;
            loop.Add(At(chord.firstStep + step), Synths::Pluck(MidiToHz(midi), Seconds(0.7), velocity), 0.8,
                     step % 2 == 0 ? -0.2 : 0.2);
        }
    }
    PingPongDelay echo(DottedEighth(0.4));
    loop.Send(echo, 0.35);
    Reverb hall(Hall());
    loop.Send(hall, 0.2);
    return loop;
}

Loop Lead() {
    Loop loop;
    struct Note {
        double step;
        double steps;
        int midi;
    };
    // Each note starts where the one before it ends, filling all 32 steps.
    const std::vector<Note> melody{{0, 6, 67},  {6, 2, 63},  {8, 2, 65},  {10, 4, 67}, {14, 2, 70},
                                   {16, 6, 72}, {22, 2, 70}, {24, 4, 74}, {28, 4, 70}};
    for (size_t i = 0; i < melody.size(); ++i) {
        const Note& note = melody[i];
        // The melody is circular: the first note takes the last as its predecessor, so 67 is
        // approached from 70 just as it is when the loop comes round.
        const Note& previous = melody[(i + melody.size() - 1) % melody.size()];
        // Ends the gate 0.04 s early, a small gap before the next note.
        const Synths::LeadNote lead{MidiToHz(note.midi), MidiToHz(previous.midi), Seconds(note.steps) - 0.04, 0.9};
        loop.Add(At(note.step), Synths::DarkLead(lead), 1.0, 0.1);
    }
    PingPongDelay echo(DottedEighth(0.42));
    loop.Send(echo, 0.35);
    Reverb hall(Hall());
    loop.Send(hall, 0.35);
    return loop;
}

Loop OhChoir() {
    Rng rng = Rng::Named("t2_oh_choir");
    Loop loop;
    for (const Chord& chord : Progression()) {
        for (size_t k = 0; k < chord.choir.size(); ++k) {
            // Every chord note is sung twice, by a bass and a tenor at the same written pitch.
            // Detuned by 6 cents down and up, the two are 12 cents apart and sound like a group
            // instead of one voice.
            for (const VoiceType type : {VoiceType::Bass, VoiceType::Tenor}) {
                // Each singer gets a generator forked from the choir's. The fork and the draws for
                // vibrato and lateness happen in a fixed order, and changing that order changes
                // every later singer.
                Singer singer(type, rng.Fork());
                Syllable oh;
                oh.hz = MidiToHz(chord.choir[k]) * Cents(type == VoiceType::Bass ? -6.0 : 6.0);
                oh.gate = Seconds(chord.steps) - 0.15;
                oh.attack = 0.2;
                oh.release = 0.18;
                oh.vowel = Vowel::O;
                oh.endVowel = Vowel::O;
                oh.vibratoDepth = 0.15;
                oh.vibratoHz = rng.Range(4.6, 5.3);
                oh.breath = 0.08;
                oh.brightness = 0.25;
                // Each voice enters up to 20 ms late, so the entries are not machine-tight.
                const int64_t late = static_cast<int64_t>(rng.Range(0.0, 0.02) * kSampleRate);
                // For the tenor, the three notes pan to -0.5, 0 and 0.5. The bass is mirrored, so
                // the outer notes have one voice on either side.
                const double pan = (static_cast<double>(k) - 1.0) * 0.5 * (type == VoiceType::Bass ? -1.0 : 1.0);
                loop.Add(At(chord.firstStep) + late, singer.Sing(oh), 0.3, pan);
            }
        }
    }
    Chorus chorus({0.02, 0.005, 1});
    loop.Send(chorus, 0.3);
    Reverb hall(Hall());
    loop.Send(hall, 0.42);
    return loop;
}

Loop DooChant() {
    Rng rng = Rng::Named("t2_doo_chant");
    Loop loop;
    struct Note {
        double step;
        double steps;
        int midi;
    };
    for (const Note note : {Note{0, 1.5, 55}, Note{3, 1, 55}, Note{6, 1.5, 60}, Note{10, 1, 58}, Note{12, 1.5, 55},
                            Note{16, 1.5, 56}, Note{19, 1, 56}, Note{22, 1.5, 60}, Note{24, 1.5, 58}, Note{27, 1, 58},
                            Note{30, 1.5, 62}}) {
        // The tenor sings the written note and the bass an octave below it, so 55 is doubled by
        // 43.
        for (const VoiceType type : {VoiceType::Tenor, VoiceType::Bass}) {
            Singer singer(type, rng.Fork());
            Syllable doo;
            doo.hz = MidiToHz(note.midi - (type == VoiceType::Bass ? 12 : 0));
            doo.onset = Onset::D;
            doo.vowel = Vowel::U;
            doo.endVowel = Vowel::U;
            // Only 70% of the written length is held, which keeps the syllables short and
            // separate.
            doo.gate = Seconds(note.steps) * 0.7;
            doo.attack = 0.012;
            doo.release = 0.05;
            doo.vibratoDepth = 0.0;
            doo.breath = 0.05;
            doo.brightness = 0.35;
            loop.Add(At(note.step), singer.Sing(doo), type == VoiceType::Bass ? 0.45 : 0.55,
                     type == VoiceType::Bass ? -0.15 : 0.15);
        }
    }
    PingPongDelay echo(DottedEighth(0.3));
    loop.Send(echo, 0.2);
    Reverb hall(Hall());
    loop.Send(hall, 0.25);
    return loop;
}

Loop EeSiren() {
    Rng rng = Rng::Named("t2_ee_siren");
    Loop loop;
    struct Note {
        double step;
        double steps;
        int midi;
        bool opens;  // "ee" opening to "ah"
    };
    const std::vector<Note> line{{0, 12, 75, false}, {12, 4, 74, false}, {16, 8, 75, false}, {24, 6, 77, true},
                                 {30, 2, 74, false}};
    for (size_t i = 0; i < line.size(); ++i) {
        const Note& note = line[i];
        // As in Lead, the first note glides from the last one, so the opening 75 comes from 74 and
        // the seam is sung like any other change.
        const Note& previous = line[(i + line.size() - 1) % line.size()];
        // Two sopranos sing each note, one per side. They differ by 8 cents in pitch, in vibrato
        // rate (4.95 against 5.45 Hz) and in start, so that they do not merge into one voice.
        for (const double side : {-1.0, 1.0}) {
            Singer singer(VoiceType::Soprano, rng.Fork());
            Syllable ee;
            ee.hz = MidiToHz(note.midi) * Cents(4.0 * side);
            ee.glideFromHz = MidiToHz(previous.midi);
            ee.gate = Seconds(note.steps) - 0.08;
            ee.attack = 0.12;
            ee.release = 0.12;
            ee.vowel = Vowel::I;
            // Only the note at step 24 changes its vowel, from position 0.4 on; the others name
            // the same vowel at both ends.
            ee.endVowel = note.opens ? Vowel::A : Vowel::I;
            ee.glideStart = note.opens ? 0.4 : 1.0;
            ee.vibratoDepth = 0.32;
            ee.vibratoHz = 5.2 + 0.25 * side;
            ee.breath = 0.12;
            ee.brightness = 0.4;
            // The right voice comes 720 frames later, which is 15 ms at 48 kHz.
            loop.Add(At(note.step) + (side > 0 ? 720 : 0), singer.Sing(ee), 0.5, 0.35 * side);
        }
    }
    PingPongDelay echo(DottedEighth(0.35));
    loop.Send(echo, 0.25);
    Reverb hall(Hall());
    loop.Send(hall, 0.45);
    return loop;
}

}  // namespace

// Fills in the theme's description and renders its twelve sounds, three for each group, in the
// order in which they are listed. The builders share no random state, since those that need
// randomness name their own generator; editing one sound leaves the others as they were.
ThemeLoops NightTheme() {
    ThemeLoops theme;
    theme.id = "2";
    theme.folder = "Theme2";
    theme.name = "Midnight Drive";
    theme.mood = "dark, moody night synth: pulsing bass, breathing pads, arpeggios and distant voices in a long hall";
    theme.key = "C minor";
    theme.progression = "Cm (four beats) | Abmaj7 | Bb (two beats each)";
    // Stores each loop with a loudness figure, its group's level plus the offset in dB: the hats
    // get two below the Beats level. The loop is not scaled to it here. Strings and samples are
    // moved to avoid copying whole loops.
    auto add = [&theme](std::string id, std::string name, Group group, double offset, Loop loop) {
        theme.sounds.push_back({std::move(id), std::move(name), group, GroupLoudness(group) + offset, std::move(loop)});
    };
    add("t2_kick_snare", "Kick & Snare", Group::Beats, 0.0, KickSnare());
    add("t2_hats", "Night Hats", Group::Beats, -2.0, Hats());
    add("t2_rim_toms", "Rim & Toms", Group::Beats, -1.0, RimToms());
    add("t2_bass", "Pulse Bass", Group::BassFx, 0.0, Bass());
    add("t2_riser", "Night Riser", Group::BassFx, -2.0, Riser());
    add("t2_sonar", "Sonar Pings", Group::BassFx, -2.0, Sonar());
    add("t2_pad", "Night Pad", Group::Melody, 0.0, Pad());
    add("t2_arp", "Arpeggio", Group::Melody, -0.5, Arp());
    add("t2_lead", "Night Lead", Group::Melody, 0.0, Lead());
    add("t2_oh_choir", "Oh Choir", Group::Voice, 0.0, OhChoir());
    add("t2_doo_chant", "Doo Chant", Group::Voice, 0.0, DooChant());
    add("t2_ee_siren", "Ee Siren", Group::Voice, 0.0, EeSiren());
    return theme;
}

}  // namespace Tools::SoundGen
