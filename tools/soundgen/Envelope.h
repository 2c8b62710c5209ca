// Envelope shapes shared by every instrument. Each note starts from silence over a short
// raised-cosine attack and ends at silence, so no note can put a step into a loop.
#pragma once

#include <cmath>
#include <vector>

#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {

// Rises from 0 to 1 over `seconds` along a half cosine.
inline double Attack(double t, double seconds) {
    if (t >= seconds) {
        return 1.0;
    }
    return t <= 0.0 ? 0.0 : 0.5 - 0.5 * Math::Cos(kPi * t / seconds);
}

// Attack, then an exponential fall towards `sustain`, then after `gate` seconds an
// exponential release with time constant `release`.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;  // time constant
    double sustain = 0.7;
    double release = 0.08;  // time constant

    double Held(double t) const {
        if (t < attack) {
            return Attack(t, attack);
        }
        return sustain + (1.0 - sustain) * Math::Exp(-(t - attack) / decay);
    }

    double At(double t, double gate) const {
        if (t < gate) {
            return Held(t);
        }
        return Held(gate) * Math::Exp(-(t - gate) / release);
    }

    // How long a note of this gate takes to fall to -80 dB.
    double Length(double gate) const { return gate + release * 9.2; }
};

inline int Frames(double seconds) { return static_cast<int>(std::ceil(seconds * kSampleRate)); }

// Fades the last few milliseconds to exact silence, for sounds cut at their computed length.
inline void FadeOut(std::vector<float>& sound, double seconds = 0.004) {
    const int frames = Frames(seconds);
    const int size = static_cast<int>(sound.size());
    for (int i = 0; i < frames && i < size; ++i) {
        sound[size - 1 - i] = static_cast<float>(sound[size - 1 - i] * Attack(i, frames));
    }
}

inline void Normalize(std::vector<float>& sound, double peak) {
    double largest = 0.0;
    for (const float s : sound) {
        largest = std::fabs(s) > largest ? std::fabs(s) : largest;
    }
    if (largest > 0.0) {
        const double gain = peak / largest;
        for (float& s : sound) {
            s = static_cast<float>(s * gain);
        }
    }
}

}  // namespace Tools::SoundGen
