// mixstage_soundgen: renders the game's two themes of twelve loops each, balances their
// levels so that any seven play together without clipping, and writes them with their
// manifest under <out>/Resources/Sounds. The output depends on nothing but this code.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <exception>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "tools/soundgen/Levels.h"
#include "tools/soundgen/Output.h"
#include "tools/soundgen/Themes.h"

namespace Tools::SoundGen {
namespace {

// Each loop alone stays well below full scale...
constexpr double kLoopPeakCeilingDb = -12.0;
// ...and the stage's seven characters together keep a margin below clipping.
constexpr double kStageCeilingDb = -1.5;
constexpr int kStageCharacters = 7;

Loop MixOf(const ThemeLoops& theme) {
    Loop mix;
    for (const SoundLoop& sound : theme.sounds) {
        mix.Mix(sound.loop, 1.0);
    }
    return mix;
}

void BalanceTheme(ThemeLoops& theme) {
    std::vector<const Loop*> loops;
    for (SoundLoop& sound : theme.sounds) {
        sound.loop.RemoveOffset();
        Balance(sound.loop, sound.loudness, kLoopPeakCeilingDb);
        loops.push_back(&sound.loop);
    }
    const double worst = WorstCaseSum(loops, kStageCharacters);
    const double ceiling = DbToGain(kStageCeilingDb);
    if (worst > ceiling) {
        for (SoundLoop& sound : theme.sounds) {
            sound.loop.Scale(ceiling / worst);
        }
    }
}

void PrintLevels(const ThemeLoops& theme) {
    fmt::print("Theme {} \"{}\" ({}):\n", theme.id, theme.name, theme.key);
    std::vector<const Loop*> loops;
    for (const SoundLoop& sound : theme.sounds) {
        const LevelReport level = Measure(sound.loop);
        fmt::print("  {:<14} {:<8} peak {:6.1f} dBFS  rms {:6.1f} dBFS  loudness {:6.1f} LUFS\n", sound.id,
                   GroupKey(sound.group), level.peakDb, level.rmsDb, level.loudness);
        loops.push_back(&sound.loop);
    }
    fmt::print("  any {} together peak at most {:.1f} dBFS; all {} together peak {:.1f} dBFS\n", kStageCharacters,
               GainToDb(WorstCaseSum(loops, kStageCharacters)), loops.size(), Measure(MixOf(theme)).peakDb);
}

void Generate(const std::filesystem::path& out, const std::filesystem::path& mixDir, bool quiet) {
    // The themes share nothing, so they render side by side.
    auto night = std::async(std::launch::async, [] {
        ThemeLoops theme = NightTheme();
        BalanceTheme(theme);
        return theme;
    });
    std::vector<ThemeLoops> themes;
    themes.push_back(SunnyTheme());
    BalanceTheme(themes.back());
    themes.push_back(night.get());

    const std::filesystem::path resources = out / "Resources";
    for (const ThemeLoops& theme : themes) {
        if (!quiet) {
            PrintLevels(theme);
        }
        std::filesystem::create_directories(resources / "Sounds" / theme.folder);
        for (const SoundLoop& sound : theme.sounds) {
            WriteWav(resources / SoundPath(theme, sound), sound.loop);
        }
    }
    // Last, so that a manifest on disk always means a complete set of files.
    WriteManifest(resources / "Sounds" / "sounds.json", themes);

    if (!mixDir.empty()) {
        std::filesystem::create_directories(mixDir);
        for (const ThemeLoops& theme : themes) {
            const std::filesystem::path path = mixDir / ("mix_theme" + theme.id + ".wav");
            WriteWav(path, MixOf(theme), 2);
            if (!quiet) {
                fmt::print("Wrote {} (all twelve loops, twice)\n", path.string());
            }
        }
    }
}

}  // namespace
}  // namespace Tools::SoundGen

int main(int argc, char** argv) {
    CLI::App app{"Generates the game's sound loops and their manifest under <out>/Resources/Sounds."};
    std::string out;
    std::string mixDir;
    bool quiet = false;
    app.add_option("out", out, "Output folder (the build's generated folder)")->required();
    app.add_option("--mix", mixDir, "Also write mix_theme1.wav and mix_theme2.wav, all loops of a theme together, here");
    app.add_flag("--quiet", quiet, "Do not print the level table");
    CLI11_PARSE(app, argc, argv);

    try {
        Tools::SoundGen::Generate(out, mixDir, quiet);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("soundgen: ") + e.what());
        return 1;
    }
    return 0;
}
