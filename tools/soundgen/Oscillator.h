// A band-limited oscillator (polyBLEP): saw, pulse and sine from one running phase, so that
// bright synth tones do not alias into noise at 48 kHz.
#pragma once

#include <cmath>

#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {

class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : phase_(phase - std::floor(phase)) {}

    // Each call returns the current sample and advances by one frame at `hz`.
    double Saw(double hz) {
        const double dt = Step(hz);
        const double value = 2.0 * phase_ - 1.0 - Blep(phase_, dt);
        Advance(dt);
        return value;
    }

    double Pulse(double hz, double width) {
        const double dt = Step(hz);
        double shifted = phase_ + 1.0 - width;
        shifted -= std::floor(shifted);
        // Less the pulse's mean (2 width - 1), so that a narrow pulse does not thump in at
        // every note start.
        const double value = (phase_ < width ? 1.0 : -1.0) + Blep(phase_, dt) - Blep(shifted, dt) + 1.0 - 2.0 * width;
        Advance(dt);
        return value;
    }

    double Sine(double hz) {
        const double dt = Step(hz);
        const double value = Math::Sin(kTwoPi * phase_);
        Advance(dt);
        return value;
    }

    // Sine with phase modulation, for the FM electric piano.
    double SinePm(double hz, double modulation) {
        const double dt = Step(hz);
        const double value = Math::Sin(kTwoPi * phase_ + modulation);
        Advance(dt);
        return value;
    }

    double Phase() const { return phase_; }

private:
    static double Step(double hz) {
        const double dt = hz / kSampleRate;
        return dt < 0.0 ? 0.0 : (dt > 0.45 ? 0.45 : dt);
    }

    void Advance(double dt) {
        phase_ += dt;
        if (phase_ >= 1.0) {
            phase_ -= 1.0;
        }
    }

    // Polynomial correction of the step at a wrap of the phase.
    static double Blep(double t, double dt) {
        if (dt <= 0.0) {
            return 0.0;
        }
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase_;
};

}  // namespace Tools::SoundGen
