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
void OfflineAudioDevice::Resume() { paused_ = false; }

void OfflineAudioDevice::OnFrameEnd(double frameSeconds) {
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) {
        Log::Error("Audio: offline device given a frame of " + std::to_string(frameSeconds) + " s; ignored");
    } else if (running_ && !paused_) {
        // From the running total, not per step: rounding each step would drift.
        secondsCovered_ += frameSeconds;
        const int64_t target = std::llround(secondsCovered_ * mixer_->sampleRate());
        RenderFrames(target - framesRendered_);
    }
    mixer_->EndFrame();
    if (!running_ || paused_) mixer_->Render(nullptr, 0);
}

void OfflineAudioDevice::RenderFrames(int64_t frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kBlockFrames));
        mixer_->Render(block_.data(), n);
        const std::span<const float> block(block_.data(), static_cast<size_t>(2 * n));
        if (options_.keepSamples) samples_.insert(samples_.end(), block.begin(), block.end());
        if (options_.sink) options_.sink(block);
        framesRendered_ += n;
        frames -= n;
    }
}

}  // namespace Engine
