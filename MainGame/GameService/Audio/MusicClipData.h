// The music tracks by name: entry k of the audio service's music table is the clip of the
// member with value k.
#pragma once

#include <cstdint>
#include <string_view>

namespace MainGame::Services {

enum class MusicClipData : int32_t {
    Lobby = 0,
    InGame1 = 1,
    InGame2 = 2,
    WaitResult = 3,
    InGameClockTick = 4,
    InGameChristmas = 5,
    LobbyNoel = 6,
    LobbyHalloween = 7,
};

// Every member, in value order.
inline constexpr MusicClipData kMusicClipMembers[] = {
    MusicClipData::Lobby,           MusicClipData::InGame1,         MusicClipData::InGame2,
    MusicClipData::WaitResult,      MusicClipData::InGameClockTick, MusicClipData::InGameChristmas,
    MusicClipData::LobbyNoel,       MusicClipData::LobbyHalloween,
};

// The member's name ("Lobby"); the empty text for a value that names no member.
std::string_view ToString(MusicClipData value);

}  // namespace MainGame::Services
