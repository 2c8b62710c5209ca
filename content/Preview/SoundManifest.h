// The manifest the sound generator writes beside the loops, read as a data asset for what the
// catalogue does not hold: each sound's name and group, each theme's name and mood.
#pragma once

#include <string>
#include <vector>

namespace Content {

struct SoundManifest {
    struct Sound {
        std::string id;
        std::string name;
        std::string group;

        template <class V>
        void Visit(V& v) {
            v("id", id);
            v("name", name);
            v("group", group);
        }
    };
    struct Theme {
        std::string id;
        std::string folder;
        std::string name;
        std::string mood;
        std::vector<Sound> sounds;

        template <class V>
        void Visit(V& v) {
            v("id", id);
            v("folder", folder);
            v("name", name);
            v("mood", mood);
            v("sounds", sounds);
        }
    };

    std::vector<Theme> themes;

    template <class V>
    void Visit(V& v) {
        v("themes", themes);
    }

    // The theme with that id, or none.
    const Theme* FindTheme(const std::string& themeId) const {
        for (const Theme& t : themes)
            if (t.id == themeId) return &t;
        return nullptr;
    }
};

}  // namespace Content
