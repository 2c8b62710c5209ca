/*
 * Turns an interface sound value into its name by position, with a bounds check for values cast
 * from outside the enum.
 */
#include "MainGame/GameService/Audio/SoundFXData.h"

#include <cstdint>
#include <iterator>

namespace MainGame::Services {

std::string_view ToString(SoundFXData value) {
    static constexpr std::string_view kNames[] = {
        "ClickSound", "CountDown", "LevelUp",     "Win",         "Lose",            "Jump",
        "Confetti",   "GoldCount", "WaterSplash", "Disappear",   "MemoryNextLevel", "Spin",
        "CollectStar", "MeteorExplosion", "Scored", "PurchasedItem", "PopupOpen",     "PopupClose",
    };
    static_assert(std::size(kNames) == std::size(kSoundFXMembers));
    const auto index = static_cast<int64_t>(value);
    // Value 17 gives "PopupClose"; 18 and -1 both fail the check and give the empty text.
    return index >= 0 && index < static_cast<int64_t>(std::size(kNames)) ? kNames[index] : std::string_view();
}

}  // namespace MainGame::Services
