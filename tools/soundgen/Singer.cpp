/*
 * Builds one sung syllable from a source and a filter. A saw stands in for the vocal folds and
 * filtered noise for breath; both pass through five resonators in series, tuned from a table of
 * vowels. Sing works frame by frame, with pitch and resonances refreshed at a slower rate than the
 * samples. Time is counted from the start of the vowel, so it is negative while a leading
 * consonant sounds.
 */
#include "tools/soundgen/Singer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Resonator.h"
#include "tools/soundgen/Svf.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {
namespace {

constexpr int kFormants = 5;

struct Formants {
    std::array<double, kFormants> hz;
    std::array<double, kFormants> bandwidth;
};

// Measured vowel resonances of trained singers, per voice and vowel (a, e, i, o, u).
const Formants& Table(VoiceType type, Vowel vowel) {
    static const std::array<std::array<Formants, 5>, 4> kTable{{
        {{// bass
          {{600, 1040, 2250, 2450, 2750}, {60, 70, 110, 120, 130}},
          {{400, 1620, 2400, 2800, 3100}, {40, 80, 100, 120, 120}},
          {{250, 1750, 2600, 3050, 3340}, {60, 90, 100, 120, 120}},
          {{400, 750, 2400, 2600, 2900}, {40, 80, 100, 120, 120}},
          {{350, 600, 2400, 2675, 2950}, {40, 80, 100, 120, 120}}}},
        {{// tenor
          {{650, 1080, 2650, 2900, 3250}, {80, 90, 120, 130, 140}},
          {{400, 1700, 2600, 3200, 3580}, {70, 80, 100, 120, 120}},
          {{290, 1870, 2800, 3250, 3540}, {40, 90, 100, 120, 120}},
          {{400, 800, 2600, 2800, 3000}, {40, 80, 100, 120, 120}},
          {{350, 600, 2700, 2900, 3300}, {40, 60, 100, 120, 120}}}},
        {{// alto
          {{800, 1150, 2800, 3500, 4950}, {80, 90, 120, 130, 140}},
          {{400, 1600, 2700, 3300, 4950}, {60, 80, 120, 150, 200}},
          {{350, 1700, 2700, 3700, 4950}, {50, 100, 120, 150, 200}},
          {{450, 800, 2830, 3500, 4950}, {70, 80, 100, 130, 135}},
          {{325, 700, 2530, 3500, 4950}, {50, 60, 170, 180, 200}}}},
        {{// soprano
          {{800, 1150, 2900, 3900, 4950}, {80, 90, 120, 130, 140}},
          {{350, 2000, 2800, 3600, 4950}, {60, 100, 120, 150, 200}},
          {{270, 2140, 2950, 3900, 4950}, {60, 90, 100, 120, 120}},
          {{450, 800, 2830, 3800, 4950}, {70, 80, 100, 130, 135}},
          {{325, 700, 2700, 3800, 4950}, {50, 60, 170, 180, 200}}}},
    }};
    // The enum values are used directly as indices, so VoiceType must number its voices from bass
    // to soprano and Vowel its vowels from a to u, as the table does.
    return kTable[static_cast<int>(type)][static_cast<int>(vowel)];
}

// Where the tongue starts for a "d": low first and mid second resonance.
constexpr std::array<double, kFormants> kDLocus{220, 1700, 2650, 3300, 4000};

double Lerp(double a, double b, double x) { return a + (b - a) * x; }

}  // namespace

// The gate, release and hz of the syllable are used as divisors, so they must be above zero. The
// order of the draws from rng_ is part of the result: one more or one fewer changes the noise that
// follows.
std::vector<float> Singer::Sing(const Syllable& s) {
    const double consonant = LeadIn(s);
    const double gate = consonant + s.gate;
    // Room for the tail: after 9.2 release times the exponential has fallen to about 0.0001, or 80
    // dB down.
    const int length = Frames(gate + s.release * 9.2);
    std::vector<float> out(length);

    Oscillator glottis(rng_.Uniform());
    Svf tilt(1800.0 + 5000.0 * s.brightness, 0.5);
    Svf aspiration(2200.0, 0.6);
    Svf burst(3800.0, 1.0);
    std::array<Resonator, kFormants> tract;
    // The cascade passes 0 Hz at full level; below the voice's own pitch there is only
    // breath rumble.
    Svf lowCut(std::min(90.0, s.hz * 0.6), 0.7);
    const Formants& start = Table(type_, s.vowel);
    const Formants& end = Table(type_, s.endVowel);
    const double vibratoPhase = rng_.Uniform() * kTwoPi;
    // The distance in semitones from the note to where it is approached from: 220 Hz into 440 Hz
    // gives -12. Zero means no scoop.
    const double scoopSemitones = s.glideFromHz > 0.0 ? 12.0 * Math::Log(s.glideFromHz / s.hz) / Math::kLn2 : 0.0;

    double jitter = 0.0;
    double jitterTarget = 0.0;
    double shimmer = 0.0;
    double shimmerTarget = 0.0;
    const int wanderFrames = Frames(0.025);
    double pitch = s.hz;

    for (int n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double voiced = t - consonant;  // time since the vowel began

        // A new random target every 25 ms, which the two lines below approach by 0.2 % per frame,
        // so pitch wanders within 0.45 % and level within 5 % without steps.
        if (n % wanderFrames == 0) {
            jitterTarget = rng_.Bipolar() * 0.0045;
            shimmerTarget = rng_.Bipolar() * 0.05;
        }
        jitter += (jitterTarget - jitter) * 0.002;
        shimmer += (shimmerTarget - shimmer) * 0.002;

        // Retuning costs an exponential and a cosine per resonator, so it is done every eighth
        // frame. Frame 0 is included, so the resonators are tuned before the first sample.
        if (n % 8 == 0) {
            // With glideStart 0.6 and a gate of 1 s the move to the end vowel starts at 0.6 s and
            // is given 0.4 s; the floor of 0.05 s keeps a late start from becoming a jump.
            const double glide =
                s.glideStart >= 1.0 ? 0.0 : Attack(voiced - s.glideStart * s.gate, std::max(0.05, (1.0 - s.glideStart) * s.gate));
            const double fromD = s.onset == Onset::D ? 1.0 - Attack(voiced, 0.06) : 0.0;
            for (int f = 0; f < kFormants; ++f) {
                double hz = Lerp(start.hz[f], end.hz[f], glide);
                const double bandwidth = Lerp(start.bandwidth[f], end.bandwidth[f], glide) * 1.25;
                hz = Lerp(hz, kDLocus[f], fromD);
                // For a soprano "i" sung at 440 Hz the table's 270 Hz is raised to 484 Hz.
                if (f == 0 && hz < s.hz * 1.1) {
                    hz = s.hz * 1.1;  // singers open the first resonance up to a high pitch
                }
                tract[f].Set(hz, bandwidth);
            }
        }

        if (n % 4 == 0) {
            // Pitch moves slowly (vibrato, scoops, falls); a new value every 4 frames is smooth.
            double semitones = -s.fallSemitones * std::clamp(voiced / s.gate, 0.0, 1.2);
            // During the consonant the offset stays at its full size, then shrinks to about 37 %
            // after 50 ms of the vowel.
            if (scoopSemitones != 0.0) {
                semitones += scoopSemitones * Math::Exp(-std::max(0.0, voiced) / 0.05);
            }
            if (s.vibratoDepth > 0.0) {
                semitones += s.vibratoDepth * Attack(voiced - 0.18, 0.35) *
                             Math::Sin(kTwoPi * s.vibratoHz * t + vibratoPhase);
            }
            pitch = s.hz * Math::Exp2(semitones / 12.0) * (1.0 + jitter);
        }

        // Saw also advances the phase, and the breath on the next line follows the phase after
        // that step. Breath is stronger in the first 60 % of each cycle, so the noise pulses with
        // the voice.
        const double pulse = -glottis.Saw(pitch);
        const double open = glottis.Phase() < 0.6 ? 1.0 : 0.35;

        // Stays zero before the vowel, so the saw is silent there.
        double voicing = 0.0;
        if (voiced >= 0.0) {
            voicing = Attack(voiced, s.attack);
            if (voiced > s.gate) {
                voicing *= Math::Exp(-(voiced - s.gate) / s.release);
            }
        }
        double breath = s.breath * voicing * open;
        if (s.onset == Onset::H && voiced < 0.02) {
            // The "h" is breath alone, fading into the voice.
            breath = 0.9 * Attack(t, 0.02) * (voiced < 0.0 ? 1.0 : 1.0 - voiced / 0.02);
        }
        // The noise is drawn and filtered even when breath is zero, which keeps the filter running
        // and the random stream in step.
        double source = tilt.Low(pulse) * voicing * (1.0 + shimmer) + aspiration.Band(rng_.Bipolar()) * breath * 3.0;
        if (s.onset == Onset::D && voiced >= 0.0 && voiced < 0.03) {
            // The tongue's release: a short burst of noise as the voice starts.
            source += burst.Band(rng_.Bipolar()) * 0.8 * Attack(voiced, 0.0015) * Math::Exp(-voiced / 0.004);
        }
        // Resonators and filters carry state between frames, so each sample has to pass through
        // them in order.
        double vocal = source;
        for (Resonator& formant : tract) {
            vocal = formant.Process(vocal);
        }
        out[n] = static_cast<float>(lowCut.High(vocal));
    }
    FadeOut(out);
    Normalize(out, 1.0);
    return out;
}

}  // namespace Tools::SoundGen
