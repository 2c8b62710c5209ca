#include "Engine/Audio/MasterLimiter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Engine {
namespace {

constexpr double kLookAheadSeconds = 0.0015;
constexpr double kHoldSeconds = 0.050;
constexpr double kReleaseSeconds = 0.150;

// Whether no sample is above the threshold (nor infinite or NaN). On the bits: with the sign
// cleared, floats compare as their bits do, and infinity and NaN have the highest bits of all;
// a comparison of integers, unlike one of floats, is folded eight at a time.
bool Quiet(const float* samples, size_t count) {
    constexpr std::uint32_t kLimit = std::bit_cast<std::uint32_t>(MasterLimiter::kThreshold);
    std::uint32_t over = 0;
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, samples + i, sizeof bits);
        over |= static_cast<std::uint32_t>((bits & 0x7FFFFFFFu) > kLimit);
    }
    return over == 0;
}

}  // namespace

int MasterLimiter::LookAheadFrames(int sampleRate) {
    return std::max(1, static_cast<int>(std::lround(kLookAheadSeconds * sampleRate)));
}

MasterLimiter::MasterLimiter(int sampleRate)
    : lookAhead_(LookAheadFrames(sampleRate)),
      window_(static_cast<int>(std::lround(kHoldSeconds * sampleRate)) + lookAhead_ + 1),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))),
      delay_(static_cast<size_t>(2 * lookAhead_), 0.0f),
      spare_(delay_.size()),
      needs_(static_cast<size_t>(window_)),
      holds_(static_cast<size_t>(lookAhead_ + 1), 1.0f),
      holdSum_(lookAhead_ + 1) {}

void MasterLimiter::PushNeed(int64_t frame, float need) {
    // A newer need at or below older ones makes them irrelevant: they leave the window first.
    while (needsSize_ > 0 && needs_[(needsFront_ + needsSize_ - 1) % needs_.size()].gain >= need) --needsSize_;
    needs_[(needsFront_ + needsSize_) % needs_.size()] = Need{frame, need};
    ++needsSize_;
}

float MasterLimiter::LeastNeed(int64_t frame) {
    while (needsSize_ > 0 && needs_[needsFront_].frame <= frame - window_) {
        needsFront_ = (needsFront_ + 1) % needs_.size();
        --needsSize_;
    }
    return needsSize_ > 0 ? needs_[needsFront_].gain : 1.0f;
}

void MasterLimiter::Process(float* io, int frames) {
    if (frames <= 0) return;
    // With every recent hold at 1 no need is left within reach (a need stays in the holds of
    // the look-ahead after it as long as it is in reach at all).
    if (reduction_ != 0.0f || holdsBelowOne_ != 0) return ProcessLimiting(io, frames);
    if (!Quiet(io, 2 * static_cast<size_t>(frames))) return ProcessLimiting(io, frames);

    // Nothing within reach passes the threshold: the gain stays 1 and the frames only pass
    // through the delay, which is kept in order (oldest first) for the copies.
    frame_ += frames;
    const auto length = static_cast<size_t>(lookAhead_);
    if (delayAt_ != 0) {
        std::rotate(delay_.begin(), delay_.begin() + static_cast<std::ptrdiff_t>(2 * delayAt_), delay_.end());
        delayAt_ = 0;
    }
    const auto n = static_cast<size_t>(frames);
    if (n < length) {
        for (size_t i = 0; i < n; ++i) {
            std::swap(io[2 * i], delay_[2 * delayAt_]);
            std::swap(io[2 * i + 1], delay_[2 * delayAt_ + 1]);
            ++delayAt_;
        }
        if (delayAt_ == length) delayAt_ = 0;
        return;
    }
    std::copy(io + 2 * (n - length), io + 2 * n, spare_.begin());
    std::copy_backward(io, io + 2 * (n - length), io + 2 * n);
    std::copy(delay_.begin(), delay_.end(), io);
    delay_.swap(spare_);
}

void MasterLimiter::ProcessLimiting(float* io, int frames) {
    const size_t window = holds_.size();
    const size_t length = delay_.size() / 2;
    for (int i = 0; i < frames; ++i, ++frame_) {
        float l = io[2 * i];
        float r = io[2 * i + 1];
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;

        // What the newest frame needs, and the least need from the hold time before the frame
        // that leaves now to the end of its look-ahead: averaged over the look-ahead, that
        // gives a gain that falls in a straight line and is at or below every need in reach
        // when its frame leaves.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak > kThreshold) PushNeed(frame_, kThreshold / peak);
        const float hold = LeastNeed(frame_);

        holdsBelowOne_ += (hold < 1.0f) - (holds_[holdAt_] < 1.0f);
        holdSum_ += static_cast<double>(hold) - holds_[holdAt_];
        holds_[holdAt_] = hold;
        if (++holdAt_ == window) holdAt_ = 0;
        if (holdsBelowOne_ == 0) holdSum_ = static_cast<double>(window);  // no drift once clear
        const float target = holdsBelowOne_ > 0 ? static_cast<float>(holdSum_ / static_cast<double>(window)) : 1.0f;

        // Down at once (the average already made it gradual), up slowly. Tracked as the
        // reduction 1 - gain, which keeps its precision near 0: a gain tracked directly stalls
        // just below 1, where float steps are coarser than the release steps. Quiet audio
        // after a loud passage becomes bit-exact again once the gain is within -100 dB of 1.
        const float wanted = 1.0f - target;
        if (wanted > reduction_)
            reduction_ = wanted;
        else
            reduction_ += (wanted - reduction_) * release_;
        if (wanted == 0.0f && reduction_ < 1e-5f) reduction_ = 0.0f;
        const float gain = 1.0f - reduction_;

        float outL = delay_[2 * delayAt_];
        float outR = delay_[2 * delayAt_ + 1];
        delay_[2 * delayAt_] = l;
        delay_[2 * delayAt_ + 1] = r;
        if (++delayAt_ == length) delayAt_ = 0;
        if (reduction_ != 0.0f) {
            outL *= gain;
            outR *= gain;
        }
        // Rounding in the average may leave a frame a few parts in a million over.
        io[2 * i] = std::clamp(outL, -kThreshold, kThreshold);
        io[2 * i + 1] = std::clamp(outR, -kThreshold, kThreshold);
    }
}

}  // namespace Engine
