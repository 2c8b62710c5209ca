// The audio service's template, for the start-up scene's SingletonLoader to list: the service
// with its music channel and effects channel (two audio sources of its own, apart from the
// stage's) and its clip tables, one entry per member, filled with the generated interface
// sounds and music (tools/soundgen, Sounds/Interface and Sounds/Music).
//
//   loader.gameSingleton.push_back(Engine::Resources::Load<const Engine::TemplateDef>(Content::kAudioServiceTemplate));
//
// The music channel holds the lobby track but does not start on its own: the screens that
// have music start it (MainGame::Services::BackgroundMusic), and the stage has none.
#pragma once

#include <string_view>

#include "Engine/Core/Runtime.h"
#include "MainGame/GameService/Audio/MusicClipData.h"
#include "MainGame/GameService/Audio/SoundFXData.h"

namespace Content {

inline constexpr const char* kAudioServiceTemplate = "Services/AudioService";

// Quiet beside the stage's loops and the effects: music is a background.
inline constexpr float kMusicVolume = 0.3f;
inline constexpr float kEffectsVolume = 0.8f;

// The resource path of the clip the template gives each member.
std::string_view SoundClipPath(MainGame::Services::SoundFXData member);
std::string_view MusicClipPath(MainGame::Services::MusicClipData member);

void RegisterAudioServiceTemplate(Engine::Runtime& runtime);

}  // namespace Content
