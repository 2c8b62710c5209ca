// Writes the generated sounds where the game loads them: 16-bit stereo WAV files at 48 kHz
// and the manifest that lists each theme's sounds in tray order, the interface's one-shots
// and its music.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Interface.h"
#include "tools/soundgen/Loop.h"
#include "tools/soundgen/Themes.h"

namespace Tools::SoundGen {

// The sound's file, relative to the Resources folder ("Sounds/Theme1/t1_hats.wav").
std::string SoundPath(const ThemeLoops& theme, const SoundLoop& sound);

// Relative to the Resources folder: "Sounds/Interface/click.wav", "Sounds/Music/lobby.wav".
std::string InterfacePath(const InterfaceSound& sound);
std::string MusicPath(const MusicTrack& track);

// Writes `repeats` passes of the loop. Throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const Loop& loop, int repeats = 1);
// Writes a one-shot once, as long as it is.
void WriteWav(const std::filesystem::path& path, const Synths::StereoSound& sound);

// Writes sounds.json. Throws std::runtime_error naming the file on failure.
void WriteManifest(const std::filesystem::path& path, const std::vector<ThemeLoops>& themes,
                   const std::vector<InterfaceSound>& interfaceSounds, const std::vector<MusicTrack>& music);

}  // namespace Tools::SoundGen
