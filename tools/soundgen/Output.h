// Writes the generated loops where the game loads them: 16-bit stereo WAV files at 48 kHz
// and the manifest that lists each theme's sounds in tray order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Loop.h"
#include "tools/soundgen/Themes.h"

namespace Tools::SoundGen {

// The sound's file, relative to the Resources folder ("Sounds/Theme1/t1_hats.wav").
std::string SoundPath(const ThemeLoops& theme, const SoundLoop& sound);

// Writes `repeats` passes of the loop. Throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const Loop& loop, int repeats = 1);

// Writes sounds.json. Throws std::runtime_error naming the file on failure.
void WriteManifest(const std::filesystem::path& path, const std::vector<ThemeLoops>& themes);

}  // namespace Tools::SoundGen
