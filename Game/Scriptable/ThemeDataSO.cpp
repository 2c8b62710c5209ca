/*
 * Looks a theme up by linear scan and returns a pointer into listThemeData, so changing that
 * vector can invalidate it.
 */
#include "Game/Scriptable/ThemeDataSO.h"

#include <algorithm>

namespace Game::Scriptable {

const ThemeData* ThemeDataSO::GetThemeDataById(std::string_view id) const {
    const auto it = std::find_if(listThemeData.begin(), listThemeData.end(), [id](const ThemeData& t) { return t.id == id; });
    return it == listThemeData.end() ? nullptr : &*it;
}

}  // namespace Game::Scriptable
