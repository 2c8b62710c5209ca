// The device without output: nothing is rendered and no voice advances, but the mixer keeps
// taking commands, at once, so channels still report what was set on them. Used headless
// without a recording, and when the sound card cannot be opened; frame steps then come from
// the system clock.
#pragma once

#include <memory>

#include "Engine/Audio/IAudioDevice.h"
#include "Engine/Audio/SystemFrameClock.h"

namespace Engine {

class AudioMixer;

class NullAudioDevice final : public IAudioDevice {
public:
    explicit NullAudioDevice(std::shared_ptr<AudioMixer> mixer);

    bool Start() override { return true; }
    void Stop() override {}
    void Pause() override {}
    void Resume() override { frameClock_.Restart(); }
    double FrameTime(double systemSeconds) override { return frameClock_.Step(systemSeconds); }
    using IAudioDevice::OnFrameEnd;
    void OnFrameEnd(double frameSeconds, double skippedSeconds) override;
    double latency() const override { return 0.0; }
    AudioDeviceKind kind() const override { return AudioDeviceKind::None; }

private:
    std::shared_ptr<AudioMixer> mixer_;
    SystemFrameClock frameClock_;
};

}  // namespace Engine
