#include "Engine/Core/AudioSystem.h"

#include "Engine/Audio/AudioDeviceFactory.h"

namespace Engine {

AudioSystem::AudioSystem(std::shared_ptr<AudioMixer> mixer, std::unique_ptr<IAudioDevice> device)
    : mixer_(std::move(mixer)), device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    if (device_) device_->Stop();
}

std::unique_ptr<AudioSystem> AudioSystem::Create(AudioDeviceKind kind) {
    auto mixer = std::make_shared<AudioMixer>();
    auto device = CreateAudioDevice(kind, mixer);
    return std::make_unique<AudioSystem>(std::move(mixer), std::move(device));
}

}  // namespace Engine
