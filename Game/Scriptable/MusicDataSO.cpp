/*
 * Finds a sound by a linear search; the returned pointer points into the vector, so changing the
 * list can invalidate it.
 */
#include "Game/Scriptable/MusicDataSO.h"

#include <algorithm>

namespace Game::Scriptable {

const MusicData* MusicDataSO::GetMusicData(std::string_view idMusic) const {
    const auto it = std::find_if(listMusicData.begin(), listMusicData.end(), [idMusic](const MusicData& m) { return m.id == idMusic; });
    return it == listMusicData.end() ? nullptr : &*it;
}

}  // namespace Game::Scriptable
