// The sound card, through SDL2's audio callback: SDL's audio thread pulls AudioMixer::Render
// in blocks of `blockFrames`, and the game's clock follows the card's (CardAudioDevice). SDL
// does not say how long a block takes from the callback to the speaker; the latency counts one
// block for it.
#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Audio/CardAudioDevice.h"

namespace Engine {

class AudioMixer;

class SdlAudioDevice final : public CardAudioDevice {
public:
    explicit SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, int blockFrames = 512);
    ~SdlAudioDevice() override;

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    AudioDeviceKind kind() const override { return AudioDeviceKind::Sdl; }

protected:
    // Initialises SDL's audio subsystem and opens the default output as stereo float at the
    // mixer's rate (SDL converts if the hardware wants another format).
    bool OpenOutput() override;
    void CloseOutput() override;
    void PauseOutput(bool paused) override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
};

}  // namespace Engine
