// A state-variable filter in the trapezoidal (zero-delay feedback) form: it stays stable and
// smooth while its cutoff sweeps every sample, which the filter envelopes and the wah need.
#pragma once

#include <cmath>

#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {

class Svf {
public:
    struct Output {
        double low;
        double band;
        double high;
    };

    Svf() { Set(1000.0, 0.707); }
    Svf(double cutoffHz, double q) { Set(cutoffHz, q); }

    void Set(double cutoffHz, double q) {
        const double nyquistSafe = 0.45 * kSampleRate;
        const double fc = cutoffHz < 10.0 ? 10.0 : (cutoffHz > nyquistSafe ? nyquistSafe : cutoffHz);
        const double g = Math::Tan(kPi * fc / kSampleRate);
        k_ = 1.0 / (q < 0.1 ? 0.1 : q);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Output Process(double input) {
        const double v3 = input - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, input - k_ * v1 - v2};
    }

    double Low(double input) { return Process(input).low; }
    double Band(double input) { return Process(input).band; }
    double High(double input) { return Process(input).high; }

private:
    double k_ = 1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace Tools::SoundGen
