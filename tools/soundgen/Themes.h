// The game's two themes as generated loops: twelve sounds each, in tray order (0-2 beats,
// 3-5 bass and effects, 6-8 melodies, 9-11 voices), all on one grid, in one key and over one
// two-bar chord progression per theme, so that any of them can play together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/Loop.h"

namespace Tools::SoundGen {

enum class Group { Beats, BassFx, Melody, Voice };

// The group's name in the manifest.
std::string_view GroupKey(Group group);
// Loudness every loop of a group is balanced to (K-weighted, in LUFS): loops of one group
// sound equally loud, and beats sit a little above the rest.
double GroupLoudness(Group group);

struct SoundLoop {
    std::string id;
    std::string name;
    Group group = Group::Beats;
    double loudness = -26.0;  // target, see GroupLoudness
    Loop loop;
};

struct ThemeLoops {
    std::string id;  // "1", "2": chapter order
    std::string folder;
    std::string name;
    std::string mood;
    std::string key;
    std::string progression;
    std::vector<SoundLoop> sounds;
};

ThemeLoops SunnyTheme();
ThemeLoops NightTheme();

}  // namespace Tools::SoundGen
