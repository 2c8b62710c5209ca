// Renders on the calling thread exactly the audio that each frame step covers, for tests,
// headless runs and recordings. Deterministic: after frame steps totalling T seconds,
// llround(T × rate) frames have been rendered in all, whatever the steps' lengths.
//
// Timing: OnFrameEnd publishes the step's commands stamped with output frame llround(T × rate),
// then renders the step's frames, so what the game did while its clock read T starts at output
// frame llround(T × rate), bit-exact. That is what keeps loops started from one clock in phase
// to the sample. The mix runs the master stage's look-ahead (AudioMixer::lookAheadFrames) past
// what has been rendered: commands of a frame that follows the previous one by less than that
// are applied as soon as the mix gets to them, still in phase (AudioVoice), without their
// first frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "Engine/Audio/IAudioDevice.h"
#include "Engine/Audio/SystemFrameClock.h"

namespace Engine {

class AudioMixer;

// Receives every rendered block (interleaved stereo), e.g. a WavWriter.
using AudioBlockSink = std::function<void(std::span<const float> interleavedStereo)>;

struct OfflineAudioOptions {
    AudioBlockSink sink;
    bool keepSamples = false;  // keep everything rendered, for samples()
};

class OfflineAudioDevice final : public IAudioDevice {
public:
    explicit OfflineAudioDevice(std::shared_ptr<AudioMixer> mixer, OfflineAudioOptions options = {});

    bool Start() override;
    void Stop() override;
    // While paused or not started, OnFrameEnd still publishes commands but renders nothing,
    // and that time is not counted.
    void Pause() override;
    void Resume() override;
    double FrameTime(double systemSeconds) override { return frameClock_.Step(systemSeconds); }
    using IAudioDevice::OnFrameEnd;
    void OnFrameEnd(double frameSeconds, double skippedSeconds) override;
    double latency() const override { return 0.0; }
    AudioDeviceKind kind() const override { return AudioDeviceKind::Offline; }

    void SetSink(AudioBlockSink sink) { options_.sink = std::move(sink); }

    int64_t framesRendered() const { return framesRendered_; }
    double secondsCovered() const { return secondsCovered_; }
    // Everything rendered so far (interleaved stereo), when keepSamples is on.
    const std::vector<float>& samples() const { return samples_; }

private:
    void RenderFrames(int64_t frames);

    std::shared_ptr<AudioMixer> mixer_;
    OfflineAudioOptions options_;
    SystemFrameClock frameClock_;
    bool running_ = false;
    bool paused_ = false;
    double secondsCovered_ = 0.0;
    double skippedSeconds_ = 0.0;
    int64_t skippedFrames_ = 0;
    int64_t framesRendered_ = 0;
    std::vector<float> block_;
    std::vector<float> samples_;
};

}  // namespace Engine
