// The interface sounds by name: entry k of the audio service's effect table is the clip of the
// member with value k.
#pragma once

#include <cstdint>
#include <string_view>

namespace MainGame::Services {

enum class SoundFXData : int32_t {
    ClickSound = 0,
    CountDown = 1,
    LevelUp = 2,
    Win = 3,
    Lose = 4,
    Jump = 5,
    Confetti = 6,
    GoldCount = 7,
    WaterSplash = 8,
    Disappear = 9,
    MemoryNextLevel = 10,
    Spin = 11,
    CollectStar = 12,
    MeteorExplosion = 13,
    Scored = 14,
    PurchasedItem = 15,
    PopupOpen = 16,
    PopupClose = 17,
};

// Every member, in value order: a table authored from it has one entry per member.
inline constexpr SoundFXData kSoundFXMembers[] = {
    SoundFXData::ClickSound,  SoundFXData::CountDown,       SoundFXData::LevelUp,     SoundFXData::Win,
    SoundFXData::Lose,        SoundFXData::Jump,            SoundFXData::Confetti,    SoundFXData::GoldCount,
    SoundFXData::WaterSplash, SoundFXData::Disappear,       SoundFXData::MemoryNextLevel, SoundFXData::Spin,
    SoundFXData::CollectStar, SoundFXData::MeteorExplosion, SoundFXData::Scored,      SoundFXData::PurchasedItem,
    SoundFXData::PopupOpen,   SoundFXData::PopupClose,
};

// The member's name ("ClickSound"); the empty text for a value that names no member.
std::string_view ToString(SoundFXData value);

}  // namespace MainGame::Services
