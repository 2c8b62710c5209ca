// What the benchmarks that run the game's own scenes set up in a runtime: the content folders
// with their loaders, and sound rendered offline as the headless runner renders it.
#pragma once

#include <filesystem>
#include <memory>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/UIAssetLoaders.h"

namespace Bench {

inline void AddGameContent(Engine::Runtime& runtime) {
    runtime.resources().AddRoot(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
    runtime.resources().AddRoot(std::filesystem::path(MIXSTAGE_GENERATED_DIR) / "Resources");
    Engine::RegisterUIAssetLoaders(runtime.resources());
    Engine::AnimatorController::RegisterLoader(runtime.resources());
}

inline void UseOfflineSound(Engine::Runtime& runtime) {
    auto mixer = std::make_shared<Engine::AudioMixer>();
    auto device = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{});
    device->Start();
    runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(device)));
}

}  // namespace Bench
