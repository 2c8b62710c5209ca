// Makes and starts the device the program asked for, falling back to the null device (with
// a logged line) when the sound card cannot be opened, so that the game runs silently
// rather than not at all.
#pragma once

#include <memory>

#include "Engine/Audio/IAudioDevice.h"

namespace Engine {

class AudioMixer;

// Returns a started device; its kind() says which one it turned out to be.
std::unique_ptr<IAudioDevice> CreateAudioDevice(AudioDeviceKind kind, std::shared_ptr<AudioMixer> mixer);

}  // namespace Engine
