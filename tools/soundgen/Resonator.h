// One formant of the voice: a two-pole resonator with unity gain at 0 Hz, so that a cascade
// of five of them gives a vowel its natural spectral shape without hand-set formant levels.
#pragma once

#include <cmath>

#include "tools/soundgen/PortableMath.h"
#include "tools/soundgen/Timing.h"

namespace Tools::SoundGen {

class Resonator {
public:
    void Set(double frequencyHz, double bandwidthHz) {
        const double r = Math::Exp(-kPi * bandwidthHz / kSampleRate);
        c_ = -r * r;
        b_ = 2.0 * r * Math::Cos(kTwoPi * frequencyHz / kSampleRate);
        a_ = 1.0 - b_ - c_;
    }

    double Process(double input) {
        const double output = a_ * input + b_ * y1_ + c_ * y2_;
        y2_ = y1_;
        y1_ = output;
        return output;
    }

private:
    double a_ = 1.0;
    double b_ = 0.0;
    double c_ = 0.0;
    double y1_ = 0.0;
    double y2_ = 0.0;
};

}  // namespace Tools::SoundGen
