// The theme catalogue: the game's themes in chapter order, each with its sound catalogue.
// A data asset, read-only once loaded; chapter N is entry N - 1.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Scriptable/MusicDataSO.h"

namespace Game::Scriptable {

struct ThemeData {
    std::string id;
    // The theme's sounds, a data asset of its own named by resource path.
    std::shared_ptr<MusicDataSO> musicData;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("musicData", musicData);
    }
};

struct ThemeDataSO {
    std::vector<ThemeData> listThemeData;

    // The first entry, in list order, whose id is exactly `id` (case counts); none when no
    // entry has it. The entry lives as long as this catalogue. The game itself reaches themes
    // by chapter; the lookup is for tools and content.
    const ThemeData* GetThemeDataById(std::string_view id) const;

    template <class V>
    void Visit(V& v) {
        v("listThemeData", listThemeData);
    }
};

}  // namespace Game::Scriptable
