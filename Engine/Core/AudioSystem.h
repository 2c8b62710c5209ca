// The runtime's sound: one mixer and the device it plays through. The runtime tells the
// device about every finished frame step; audio sources take their channels from the mixer.
#pragma once

#include <memory>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/IAudioDevice.h"

namespace Engine {

class AudioSystem {
public:
    AudioSystem(std::shared_ptr<AudioMixer> mixer, std::unique_ptr<IAudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // A started device of that kind on a new mixer; falls back to no sound (logged).
    static std::unique_ptr<AudioSystem> Create(AudioDeviceKind kind);

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    IAudioDevice& device() { return *device_; }

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<IAudioDevice> device_;
};

}  // namespace Engine
