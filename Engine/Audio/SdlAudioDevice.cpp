#include "Engine/Audio/SdlAudioDevice.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Log/Log.h"

namespace Engine {

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, int blockFrames)
    : mixer_(std::move(mixer)), blockFrames_(blockFrames) {
    if (!mixer_) throw std::invalid_argument("SdlAudioDevice: no mixer");
    if (blockFrames_ < 64 || blockFrames_ > 8192)
        throw std::invalid_argument("SdlAudioDevice: block of " + std::to_string(blockFrames_) + " frames");
}

SdlAudioDevice::~SdlAudioDevice() { Stop(); }

// SDL's audio thread.
void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioDevice::Start() {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound card could be opened (") + SDL_GetError() + "); playing without sound");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(blockFrames_);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("Audio: no sound card could be opened (") + SDL_GetError() + "); playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Log::Debug(std::string("Audio: SDL output '") + SDL_GetCurrentAudioDriver() + "' at " +
               std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) + " frames per block");
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void SdlAudioDevice::Stop() {
    if (device_ == 0) return;
    // Returns once the callback has finished; the mixer is not touched after this.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pause() {
    paused_ = true;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudioDevice::Resume() {
    paused_ = false;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::OnFrameEnd(double) { mixer_->EndFrame(); }

}  // namespace Engine
