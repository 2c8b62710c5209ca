// The interface's one-shot sounds (clicks, popups, the count-down, level-up, win and lose, a
// coin, and a neutral blip for effects the game does not use) and its one music track. They
// play on the audio service's own channels, never on the stage's: each one-shot starts and
// ends at silence, and the track is a seamless loop on a tempo of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Loop.h"
#include "tools/soundgen/Synths.h"

namespace Tools::SoundGen {

struct InterfaceSound {
    std::string id;    // the file's stem: "click"
    std::string name;  // for people: "Soft click"
    Synths::StereoSound sound;
};

struct MusicTrack {
    std::string id;
    std::string name;
    std::string mood;
    std::string key;
    std::string progression;
    int beatsPerMinute = 0;
    int bars = 0;
    Loop loop;
};

std::vector<InterfaceSound> InterfaceSounds();
MusicTrack LobbyTrack();

}  // namespace Tools::SoundGen
