/*
 * Connects the card logic of the base class to an SDL output: opening reports the block size SDL
 * granted, and from then on SDL's audio thread pulls stereo float blocks, each stamped with the
 * steady clock. A failed open is logged and leaves nothing to close.
 */
#include "Engine/Audio/SdlAudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

int CheckedBlock(int blockFrames) {
    // Runs while the base class's arguments are built, so a bad size throws before any of the
    // device exists.
    if (blockFrames < 64 || blockFrames > 8192)
        throw std::invalid_argument("SdlAudioDevice: block of " + std::to_string(blockFrames) + " frames");
    return blockFrames;
}

double SteadyNow() { return CardAudioDevice::SteadySeconds(std::chrono::steady_clock::now()); }

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, int blockFrames)
    : CardAudioDevice(mixer, CheckedBlock(blockFrames), mixer ? static_cast<double>(blockFrames) / mixer->sampleRate() : 0.0,
                      &SteadyNow) {}

// Once a base destructor runs, virtual calls no longer reach this class's overrides, so stopping
// has to happen here.
SdlAudioDevice::~SdlAudioDevice() { Stop(); }

// SDL's audio thread.
void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo float frame is 8 bytes, so 4096 bytes make 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->Pull_audio_thread(reinterpret_cast<float*>(stream), frames, SteadyNow());
}

bool SdlAudioDevice::OpenOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound card could be opened (") + SDL_GetError() + "); playing without sound");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer().sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(blockFrames());
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to the format asked for, which the callback's cast and
    // frame size depend on. The device opens paused.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning(std::string("Audio: no sound card could be opened (") + SDL_GetError() + "); playing without sound");
        // SDL counts subsystem initialisations, so each successful one needs its own quit, here or
        // in CloseOutput.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // One block of 512 frames at 48000 Hz lasts about 10.7 ms.
    SetOutputShape(have.samples, static_cast<double>(have.samples) / have.freq);
    Log::Debug(std::string("Audio: SDL output '") + SDL_GetCurrentAudioDriver() + "' at " +
               std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) + " frames per block");
    return true;
}

void SdlAudioDevice::CloseOutput() {
    // Makes a second close harmless and keeps the subsystem's quit from running twice.
    if (device_ == 0) return;
    // Returns once the callback has finished; the mixer is not touched after this.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::PauseOutput(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace Engine
