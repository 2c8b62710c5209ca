// The lobby's music: calm, warm and quiet, in F major at 75 beats per minute, eight bars over
// Fmaj7 | Dm9 | Bbmaj7 | C9sus4, two bars each: a slow pad, an electric piano picking the
// chords with a soft echo, a round sine bass and a few bell notes, all in one hall. It loops
// without a seam (notes and echoes wrap round), on a tempo of its own: it never plays with the
// stage's loops.
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Interface.h"
#include "tools/soundgen/Levels.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/PingPongDelay.h"
#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Synths.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {
namespace {

constexpr int kLobbyBeatsPerMinute = 75;
constexpr int kBeat = kSampleRate * 60 / kLobbyBeatsPerMinute;
constexpr int kBars = 8;
constexpr int kFrames = kBeat * 4 * kBars;
static_assert(kBeat * kLobbyBeatsPerMinute == kSampleRate * 60, "a beat must be a whole number of frames");
constexpr double kLobbyBeatSeconds = static_cast<double>(kBeat) / kSampleRate;

struct Chord {
    int bass;                  // MIDI note of the root, low
    std::array<int, 4> pad;    // held for two bars
    std::array<int, 4> picks;  // the electric piano's notes, low to high
    int bell;                  // one bell note over the chord's second bar
};

constexpr std::array<Chord, 4> kChords{{
    {41, {53, 57, 60, 64}, {65, 69, 72, 76}, 81},  // Fmaj7
    {38, {53, 57, 60, 64}, {62, 65, 69, 76}, 77},  // Dm9 (over the same pad: F A C E)
    {46, {53, 57, 58, 62}, {65, 70, 74, 69}, 74},  // Bbmaj7
    {36, {53, 58, 62, 67}, {67, 70, 74, 72}, 79},  // C9sus4
}};

int64_t At(double beats) { return static_cast<int64_t>(std::llround(beats * kBeat)); }

std::vector<float> SineBass(double hz, double gate, double velocity) {
    const Adsr amp{0.01, 0.5, 0.6, 0.12};
    const int length = Frames(amp.Length(gate));
    std::vector<float> out(length);
    Oscillator tone;
    Oscillator warmth(0.25);
    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double body = tone.Sine(hz) + 0.12 * warmth.Sine(hz * 2.0);
        out[n] = static_cast<float>(velocity * amp.At(t, gate) * body);
    }
    FadeOut(out);
    return out;
}

}  // namespace

MusicTrack LobbyTrack() {
    Rng rng = Rng::Named("lobby");
    Loop master(kFrames);
    Loop keys(kFrames);

    // Where the piano picks within a bar, in beats, and which of the chord's notes.
    struct Pick {
        double beat;
        int note;
        double velocity;
    };
    constexpr std::array<Pick, 5> kBarPicks{{{0.0, 0, 0.42}, {1.0, 2, 0.3}, {1.5, 1, 0.26}, {2.0, 3, 0.34}, {3.0, 2, 0.28}}};

    for (size_t c = 0; c < kChords.size(); ++c) {
        const Chord& chord = kChords[c];
        const double first = 8.0 * static_cast<double>(c);
        for (const int note : chord.pad) {
            const Synths::StereoSound pad = Synths::Pad(MidiToHz(note), 8.0 * kLobbyBeatSeconds, At(first), rng, kFrames);
            master.AddStereo(At(first), pad.left, pad.right, 0.16);
        }
        for (int bar = 0; bar < 2; ++bar) {
            const double start = first + 4.0 * bar;
            // Held through the bar, so that the low end breathes with the chords instead of pulsing.
            master.Add(At(start), SineBass(MidiToHz(chord.bass), 3.6 * kLobbyBeatSeconds, 0.3), 1.0);
            master.Add(At(start + 2.5), SineBass(MidiToHz(chord.bass + 12), 0.4 * kLobbyBeatSeconds, 0.12), 1.0);
            for (const Pick& pick : kBarPicks) {
                // A touch of human unevenness, the same on every run.
                const double velocity = pick.velocity * (0.92 + 0.16 * rng.Uniform());
                const int note = chord.picks[static_cast<size_t>(pick.note)];
                const double pan = (note - 69) / 24.0;
                keys.Add(At(start + pick.beat), Synths::ElectricPiano(MidiToHz(note), 0.45, velocity), 0.55, pan);
            }
        }
        master.Add(At(first + 4.5), Synths::Ping(MidiToHz(chord.bell), 0.2), 1.0, c % 2 == 0 ? -0.3 : 0.3);
    }

    PingPongDelay echo({kBeat * 3 / 4, 0.3, 3000.0, 350.0});
    keys.Send(echo, 0.22);
    master.Mix(keys, 1.0);

    Reverb::Settings hall;
    hall.decaySeconds = 2.8;
    hall.size = 1.3;
    hall.damping = 0.5;
    hall.predelaySeconds = 0.03;
    Reverb reverb(hall);
    master.Send(reverb, 0.3);

    master.RemoveOffset();
    Balance(master, -22.0, -6.0);

    MusicTrack track;
    track.id = "lobby";
    track.name = "Calm Lobby";
    track.mood = "calm, warm, quiet";
    track.key = "F major";
    track.progression = "Fmaj7 | Dm9 | Bbmaj7 | C9sus4, two bars each";
    track.beatsPerMinute = kLobbyBeatsPerMinute;
    track.bars = kBars;
    track.loop = std::move(master);
    return track;
}

}  // namespace Tools::SoundGen
