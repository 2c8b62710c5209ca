// A test world that sees the game's content as the program does: the authored resources
// (content/Resources) and the generated ones (the sound loops and their manifest), with the
// loaders for pictures and animator controllers, on a portrait screen of the reference size.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Resources.h"
#include "Engine/UI/UIAssetLoaders.h"
#include "Support/TestWorld.h"

namespace Testing {

inline std::filesystem::path AuthoredResources() { return std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources"; }
inline std::filesystem::path GeneratedResources() { return std::filesystem::path(MIXSTAGE_GENERATED_DIR) / "Resources"; }

// The generated loops' manifest, read as plain JSON: the reference the catalogue must match.
inline nlohmann::json SoundManifestJson() { return Engine::ReadJsonFile(GeneratedResources() / "Sounds" / "sounds.json"); }

class ContentWorld : public TestWorld {
public:
    // `withAuthored` false leaves the authored resources out, as a damaged install would.
    explicit ContentWorld(bool withAuthored = true) {
        runtime.app().screenWidth = 1080;
        runtime.app().screenHeight = 1920;
        if (withAuthored) runtime.resources().AddRoot(AuthoredResources());
        runtime.resources().AddRoot(GeneratedResources());
        Engine::RegisterUIAssetLoaders(runtime.resources());
        Engine::AnimatorController::RegisterLoader(runtime.resources());
    }

    // Sound rendered offline and kept, so that tests can read what was mixed.
    Engine::OfflineAudioDevice& RenderAudio() {
        auto mixer = std::make_shared<Engine::AudioMixer>();
        auto device = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
        device->Start();
        Engine::OfflineAudioDevice& d = *device;
        runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(device)));
        return d;
    }
};

}  // namespace Testing
