#include "content/Services/AudioServiceTemplate.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/Log/Log.h"
#include "MainGame/GameService/Audio/AudioService.h"

namespace Content {
namespace {

using MainGame::Services::MusicClipData;
using MainGame::Services::SoundFXData;

// The sounds the game uses have clips of their own; the effects no screen of this game plays
// share one neutral blip, so that a call for one of them still sounds like the interface.
constexpr std::string_view kNeutral = "Sounds/Interface/blip";

constexpr std::pair<SoundFXData, std::string_view> kSoundClips[] = {
    {SoundFXData::ClickSound, "Sounds/Interface/click"},
    {SoundFXData::CountDown, "Sounds/Interface/count_down"},
    {SoundFXData::LevelUp, "Sounds/Interface/level_up"},
    {SoundFXData::Win, "Sounds/Interface/win"},
    {SoundFXData::Lose, "Sounds/Interface/lose"},
    {SoundFXData::Jump, kNeutral},
    {SoundFXData::Confetti, kNeutral},
    {SoundFXData::GoldCount, "Sounds/Interface/gold_count"},
    {SoundFXData::WaterSplash, kNeutral},
    {SoundFXData::Disappear, kNeutral},
    {SoundFXData::MemoryNextLevel, kNeutral},
    {SoundFXData::Spin, kNeutral},
    {SoundFXData::CollectStar, kNeutral},
    {SoundFXData::MeteorExplosion, kNeutral},
    {SoundFXData::Scored, kNeutral},
    {SoundFXData::PurchasedItem, kNeutral},
    {SoundFXData::PopupOpen, "Sounds/Interface/popup_open"},
    {SoundFXData::PopupClose, "Sounds/Interface/popup_close"},
};
static_assert(std::size(kSoundClips) == std::size(MainGame::Services::kSoundFXMembers));

// One calm track; the game plays only the lobby's, so the other names share it rather than
// fall silent.
constexpr std::string_view kCalmTrack = "Sounds/Music/lobby";

template <class Table, class E>
constexpr bool InMemberOrder(const Table& table, const E* members) {
    for (size_t i = 0; i < std::size(table); ++i)
        if (table[i].first != members[i]) return false;
    return true;
}
static_assert(InMemberOrder(kSoundClips, MainGame::Services::kSoundFXMembers), "one entry per member, in member order");

// The clip at `path`, or none with an error naming the member: a generated sound missing from
// the build leaves that one sound silent.
template <class E>
std::shared_ptr<Engine::AudioClip> LoadClip(std::string_view path, E member) {
    auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
    if (!clip)
        Engine::Log::Error(fmt::format("AudioService template: no sound at '{}' for {}; it stays silent", path,
                                       MainGame::Services::ToString(member)));
    return clip;
}

}  // namespace

std::string_view SoundClipPath(SoundFXData member) {
    for (const auto& [m, path] : kSoundClips)
        if (m == member) return path;
    return {};
}

std::string_view MusicClipPath(MusicClipData member) {
    for (MusicClipData m : MainGame::Services::kMusicClipMembers)
        if (m == member) return kCalmTrack;
    return {};
}

void RegisterAudioServiceTemplate(Engine::Runtime& runtime) {
    runtime.resources().RegisterTemplate(kAudioServiceTemplate, [](Engine::GameObject& root) {
        auto& music = Engine::GameObject::Create("BgMusic", &root).AddComponent<Engine::AudioSource>();
        music.SetLoop(true);
        music.SetVolume(kMusicVolume);
        auto& effects = Engine::GameObject::Create("SoundFX", &root).AddComponent<Engine::AudioSource>();
        effects.SetVolume(kEffectsVolume);

        auto& service = root.AddComponent<MainGame::Services::AudioService>();
        service.bgMusic = &music;
        service.soundFX = &effects;
        for (SoundFXData member : MainGame::Services::kSoundFXMembers)
            service.soundClips.push_back(LoadClip(SoundClipPath(member), member));
        for (MusicClipData member : MainGame::Services::kMusicClipMembers)
            service.musicClips.push_back(LoadClip(MusicClipPath(member), member));
        // Held, not started: the screens with music start it.
        music.SetClip(service.musicClips[static_cast<size_t>(MusicClipData::Lobby)]);
    });
}

}  // namespace Content
