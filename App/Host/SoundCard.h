// The window's sound: the SDL sound card, opened with the sound libraries' own chatter kept
// off standard error. Without a card the game plays on without sound, and the device says so
// in one line.
#pragma once

#include <memory>

#include "Engine/Core/AudioSystem.h"

namespace Host {

std::unique_ptr<Engine::AudioSystem> OpenSoundCard();

}  // namespace Host
