#include "Engine/Audio/CardClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr double kBandwidthHz = 0.5;
// A stamp this far off the estimate is the card having jumped (an underrun, a restart by the
// driver), not jitter: the loop starts over there rather than slewing for seconds.
constexpr double kJumpSeconds = 0.25;
// No sound card is off by a percent; an estimate that says so has been misled.
constexpr double kRateRange = 0.01;

}  // namespace

CardClock::CardClock(double nominalRate) : nominalRate_(nominalRate), rate_(nominalRate) {}

void CardClock::Stamp(int64_t frame, double systemSeconds) {
    const double measured = static_cast<double>(frame);
    const double elapsed = systemSeconds - time_;
    if (!locked_ || std::fabs(measured - FrameAt(systemSeconds)) > kJumpSeconds * nominalRate_) {
        locked_ = true;
        frame_ = measured;
        time_ = systemSeconds;
        return;
    }
    if (elapsed <= 0.0) return;  // two stamps at one moment carry no news about the rate
    const double predicted = FrameAt(systemSeconds);
    const double error = measured - predicted;
    const double omega = std::min(0.5, 2.0 * std::numbers::pi * kBandwidthHz * elapsed);
    frame_ = predicted + std::numbers::sqrt2 * omega * error;
    time_ = systemSeconds;
    rate_ += omega * omega / elapsed * error;
    rate_ = std::clamp(rate_, nominalRate_ * (1.0 - kRateRange), nominalRate_ * (1.0 + kRateRange));
}

}  // namespace Engine
