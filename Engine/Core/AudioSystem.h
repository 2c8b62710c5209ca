// The runtime's sound: one mixer and the device it plays through. The runtime tells the
// device about every finished frame step; audio sources take their channels from the mixer.
#pragma once

#include <chrono>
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

    // The step to give Runtime::Step for the frame that begins at `now`. On a sound card it
    // runs on the card's clock, which is what keeps the game's clock, the loops it starts and
    // what is heard together (IAudioDevice::FrameTime); a window's loop takes its steps here.
    double FrameTime(std::chrono::steady_clock::time_point now);
    // Tells the device that a frame step has ended: `deviceSeconds` of sound were due in it,
    // while the game's clock counted `frameSeconds` of it, clamped to the engine's longest
    // step (TimeState::kMaximumDeltaTime). The looped channels make up the difference, so they
    // stay on the game's clock: back by what a long frame skipped, on by what the first frame
    // back from a pause counted while the sound held.
    void OnFrameEnd(double deviceSeconds, double frameSeconds);
    void OnFrameEnd(double frameSeconds) { OnFrameEnd(frameSeconds, frameSeconds); }
    // How far what is heard now is behind the frame's clock (IAudioDevice::latency).
    double latency() const { return device_->latency(); }

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<IAudioDevice> device_;
};

}  // namespace Engine
