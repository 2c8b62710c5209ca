// A tempo echo that bounces between left and right, with its repeats darkened and thinned so
// they sit behind the dry sound.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Loop.h"
#include "tools/soundgen/Svf.h"

namespace Tools::SoundGen {

class PingPongDelay {
public:
    struct Settings {
        int delayFrames = kStepFrames * 3;  // a dotted eighth
        double feedback = 0.4;
        double lowpassHz = 4500.0;
        double highpassHz = 250.0;
    };

    explicit PingPongDelay(const Settings& settings);

    // Returns the echoes only.
    StereoFrame Process(StereoFrame input, int frame);
    // Until the echoes have fallen by 90 dB.
    int64_t MemoryFrames() const;

private:
    Settings settings_;
    std::vector<float> left_;
    std::vector<float> right_;
    int position_ = 0;
    Svf lowpass_;
    Svf highpass_;
};

}  // namespace Tools::SoundGen
