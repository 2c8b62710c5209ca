/*
 * Turns each frame step into a frame count and renders that many frames through the mixer in
 * blocks on the calling thread. OnFrameEnd keeps running totals of time, publishes the commands at
 * the new total, then has RenderFrames catch up to it, so framesRendered_ equals the rounded total
 * after each counted step.
 */
#include "Engine/Audio/OfflineAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {
constexpr int kBlockFrames = 1024;
}

OfflineAudioDevice::OfflineAudioDevice(std::shared_ptr<AudioMixer> mixer, OfflineAudioOptions options)
    : mixer_(std::move(mixer)), options_(std::move(options)), block_(2 * kBlockFrames) {
    if (!mixer_) throw std::invalid_argument("OfflineAudioDevice: no mixer");
}

bool OfflineAudioDevice::Start() {
    running_ = true;
    return true;
}

void OfflineAudioDevice::Stop() { running_ = false; }
void OfflineAudioDevice::Pause() { paused_ = true; }
void OfflineAudioDevice::Resume() {
    paused_ = false;
    // Without the restart, the next step would include the time spent paused.
    frameClock_.Restart();
}

void OfflineAudioDevice::OnFrameEnd(double frameSeconds, double skippedSeconds) {
    const bool counted = running_ && !paused_;
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) {
        Log::Error("Audio: offline device given a frame of " + std::to_string(frameSeconds) + " s; ignored");
    } else if (counted) {
        // From the running totals, not per step: rounding each step would drift.
        secondsCovered_ += frameSeconds;
        if (std::isfinite(skippedSeconds) && skippedSeconds != 0.0) {
            skippedSeconds_ += skippedSeconds;
            const int64_t frames = std::llround(skippedSeconds_ * mixer_->sampleRate());
            // Only the change since the last rebase is passed on, so the rounding of repeated
            // skips does not add up.
            mixer_->Rebase(frames - skippedFrames_);
            skippedFrames_ = frames;
        }
    }
    // At 48000 Hz, steps of 1/144 s give targets 333, 667 and 1000; rounding each step would give
    // 999. Uncounted steps stamp their commands at the current position.
    const int64_t target = counted ? std::llround(secondsCovered_ * mixer_->sampleRate()) : framesRendered_;
    mixer_->EndFrame(target);
    if (counted)
        RenderFrames(target - framesRendered_);
    else
        mixer_->Render(nullptr, 0);
}

void OfflineAudioDevice::RenderFrames(int64_t frames) {
    const int lookAhead = mixer_->lookAheadFrames();
    while (frames > 0) {
        int n = static_cast<int>(std::min<int64_t>(frames, kBlockFrames));
        // The mixer reports positions as of a render's last frame only for renders at least
        // its look-ahead long; the last block of a step is kept that long where it can be.
        if (frames - n > 0 && frames - n < lookAhead) n = static_cast<int>(frames - lookAhead);
        mixer_->Render(block_.data(), n);
        const std::span<const float> block(block_.data(), static_cast<size_t>(2 * n));
        if (options_.keepSamples) samples_.insert(samples_.end(), block.begin(), block.end());
        if (options_.sink) options_.sink(block);
        framesRendered_ += n;
        frames -= n;
    }
}

}  // namespace Engine
