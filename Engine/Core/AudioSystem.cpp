/*
 * Joins one mixer to the device that plays it and passes the runtime's frame times on in the form
 * the device takes.
 */
#include "Engine/Core/AudioSystem.h"

#include <algorithm>

#include "Engine/Audio/AudioDeviceFactory.h"
#include "Engine/Audio/CardAudioDevice.h"
#include "Engine/Core/TimeState.h"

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

double AudioSystem::FrameTime(std::chrono::steady_clock::time_point now) {
    return device_->FrameTime(CardAudioDevice::SteadySeconds(now));
}

void AudioSystem::OnFrameEnd(double deviceSeconds, double frameSeconds) {
    const double counted = std::min(frameSeconds, TimeState::kMaximumDeltaTime);
    // The second argument is sound time minus game time: positive when a long frame was clamped,
    // negative when the game counted time the sound did not, as 0 and 0.02 give -0.02.
    device_->OnFrameEnd(deviceSeconds, deviceSeconds - counted);
}

}  // namespace Engine
