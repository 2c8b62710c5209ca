// The device without output: nothing is rendered and no voice advances, but the mixer keeps
// taking commands, so channels still report what was set on them. Used headless without a
// recording, and when the sound card cannot be opened.
#pragma once

#include <memory>

#include "Engine/Audio/IAudioDevice.h"

namespace Engine {

class AudioMixer;

class NullAudioDevice final : public IAudioDevice {
public:
    explicit NullAudioDevice(std::shared_ptr<AudioMixer> mixer);

    bool Start() override { return true; }
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void OnFrameEnd(double frameSeconds) override;
    AudioDeviceKind kind() const override { return AudioDeviceKind::None; }

private:
    std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace Engine
