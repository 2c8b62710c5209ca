#include "Engine/Audio/CardClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// The loop's bandwidth starts wide, to lock on within a second or two, and narrows over the
// first seconds to where a few milliseconds of callback jitter move the estimate by a tenth
// of a millisecond.
constexpr double kStartBandwidthHz = 1.0;
constexpr double kBandwidthHz = 0.1;
// A stamp this far off the estimate is the card having jumped (an underrun, a restart by the
// driver), not jitter: the loop starts over there rather than slewing for seconds.
constexpr double kJumpSeconds = 0.25;
// No sound card is off by a percent; an estimate that says so has been misled.
constexpr double kRateRange = 0.01;

}  // namespace

CardClock::CardClock(double nominalRate) : nominalRate_(nominalRate), rate_(nominalRate) {}

void CardClock::Stamp(int64_t frame, double systemSeconds) {
    const double measured = static_cast<double>(frame);
    if (!locked_ || std::fabs(measured - FrameAt(systemSeconds)) > kJumpSeconds * nominalRate_) {
        locked_ = true;
        lockedAt_ = systemSeconds;
        lastStamp_ = frame;
        frame_ = measured;
        time_ = systemSeconds;
        return;
    }
    // The time between stamps by the frames between them, which are exact: by the system
    // clock it would carry the callbacks' jitter, and a late callback (a long interval, a
    // negative error) would weigh less than an early one, biasing the estimate.
    const double elapsed = static_cast<double>(frame - lastStamp_) / rate_;
    if (elapsed <= 0.0) return;  // a repeated stamp carries no news
    lastStamp_ = frame;
    const double predicted = FrameAt(systemSeconds);
    const double error = measured - predicted;
    const double bandwidth = std::max(kBandwidthHz, kStartBandwidthHz / (1.0 + (systemSeconds - lockedAt_)));
    const double omega = std::min(0.5, 2.0 * std::numbers::pi * bandwidth * elapsed);
    frame_ = predicted + std::numbers::sqrt2 * omega * error;
    time_ = systemSeconds;
    rate_ += omega * omega / elapsed * error;
    rate_ = std::clamp(rate_, nominalRate_ * (1.0 - kRateRange), nominalRate_ * (1.0 + kRateRange));
}

}  // namespace Engine
