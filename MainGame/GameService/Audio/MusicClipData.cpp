/*
 * Turns a music track value into its name through a table indexed by that value.
 */
#include "MainGame/GameService/Audio/MusicClipData.h"

#include <cstdint>
#include <iterator>

namespace MainGame::Services {

std::string_view ToString(MusicClipData value) {
    static constexpr std::string_view kNames[] = {
        "Lobby", "InGame1", "InGame2", "WaitResult", "InGameClockTick", "InGameChristmas", "LobbyNoel", "LobbyHalloween",
    };
    // Catches a member added without a name, but not names in the wrong order.
    static_assert(std::size(kNames) == std::size(kMusicClipMembers));
    const auto index = static_cast<int64_t>(value);
    return index >= 0 && index < static_cast<int64_t>(std::size(kNames)) ? kNames[index] : std::string_view();
}

}  // namespace MainGame::Services
