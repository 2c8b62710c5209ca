/*
 * Runs two equally long ring buffers from one shared position, each feeding the other, so a sound
 * returns first on the left and one buffer length later on the right.
 */
#include "tools/soundgen/PingPongDelay.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/PortableMath.h"

namespace Tools::SoundGen {

PingPongDelay::PingPongDelay(const Settings& settings)
    : settings_(settings),
      left_(settings.delayFrames > 1 ? settings.delayFrames : 1, 0.0f),
      right_(settings.delayFrames > 1 ? settings.delayFrames : 1, 0.0f),
      lowpass_(settings.lowpassHz, 0.7),
      highpass_(settings.highpassHz, 0.7) {}

int64_t PingPongDelay::MemoryFrames() const {
    // The clamp keeps the logarithm below from reaching zero, as it would at feedback 1. At 0.4
    // the result is 12 + 1 = 13 repeats, each counted as two line lengths.
    const double feedback = std::clamp(settings_.feedback, 0.01, 0.95);
    const double repeats = std::ceil(Math::Log(DbToGain(-90.0)) / Math::Log(feedback)) + 1.0;
    return static_cast<int64_t>(repeats) * static_cast<int64_t>(left_.size()) * 2;
}

StereoFrame PingPongDelay::Process(StereoFrame input, int /*frame*/) {
    const double outLeft = left_[position_];
    const double outRight = right_[position_];
    const double mono = 0.5 * (input.left + input.right);
    // The input enters on the left only; the right line hears the left's echo, and so on.
    const double returned = highpass_.High(lowpass_.Low(outRight));
    // Both slots were read above before being overwritten, which makes the delay exactly one
    // buffer length.
    left_[position_] = static_cast<float>(mono + settings_.feedback * returned);
    right_[position_] = static_cast<float>(settings_.feedback * outLeft);
    if (++position_ == static_cast<int>(left_.size())) {
        position_ = 0;
    }
    return {outLeft, outRight};
}

}  // namespace Tools::SoundGen
