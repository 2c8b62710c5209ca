// A stereo chorus: two slowly swept short delays, one per side, in opposite phase. The sweep
// runs a whole number of cycles per loop, so it is at the same point every time the loop
// starts.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Loop.h"

namespace Tools::SoundGen {

class Chorus {
public:
    struct Settings {
        double delaySeconds = 0.014;
        double depthSeconds = 0.004;
        int cyclesPerLoop = 2;
    };

    explicit Chorus(const Settings& settings);

    // Returns the swept copies only; the sweep follows the frame within the loop.
    StereoFrame Process(StereoFrame input, int frame);
    int64_t MemoryFrames() const { return static_cast<int64_t>(left_.size()); }

private:
    double Read(const std::vector<float>& line, double delayFrames) const;

    Settings settings_;
    std::vector<float> left_;
    std::vector<float> right_;
    int position_ = 0;
};

}  // namespace Tools::SoundGen
