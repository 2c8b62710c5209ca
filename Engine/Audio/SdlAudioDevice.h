// The sound card, through SDL2's audio callback: SDL's audio thread pulls AudioMixer::Render
// in blocks of `blockFrames`. Commands published at the end of a frame start at the next
// block the callback asks for.
#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Audio/IAudioDevice.h"

namespace Engine {

class AudioMixer;

class SdlAudioDevice final : public IAudioDevice {
public:
    explicit SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, int blockFrames = 512);
    ~SdlAudioDevice() override;

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Initialises SDL's audio subsystem and opens the default output as stereo float at the
    // mixer's rate (SDL converts if the hardware wants another format).
    bool Start() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void OnFrameEnd(double frameSeconds) override;
    AudioDeviceKind kind() const override { return AudioDeviceKind::Sdl; }

    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    int blockFrames_;
    uint32_t device_ = 0;
    bool paused_ = false;
};

}  // namespace Engine
