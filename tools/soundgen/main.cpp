// mixstage_soundgen: renders the game's two themes of twelve loops each, balances their
// levels so that any seven play together without clipping, renders the interface's one-shots
// and its music track, and writes them all with their manifest under <out>/Resources/Sounds.
// The output depends on nothing but this code.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <exception>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "tools/soundgen/Interface.h"
#include "tools/soundgen/Levels.h"
#include "tools/soundgen/Output.h"
#include "tools/soundgen/Themes.h"

namespace Tools::SoundGen {
namespace {

// Each loop alone stays well below full scale...
constexpr double kLoopPeakCeilingDb = -12.0;
// ...and the stage's seven characters together keep a margin below clipping.
constexpr double kStageCeilingDb = -1.5;
// Sets how many loops WorstCaseSum adds up, both when a theme is scaled and when its levels are
// printed.
constexpr int kStageCharacters = 7;

// Adds the loops at unity gain, so their balanced levels carry over unchanged. The stage ceiling
// is worked out for seven loops, so this sum of the whole theme may peak above it.
Loop MixOf(const ThemeLoops& theme) {
    Loop mix;
    for (const SoundLoop& sound : theme.sounds) {
        mix.Mix(sound.loop, 1.0);
    }
    return mix;
}

// Works in two passes: each loop is first brought to its own target, then one common gain lowers
// the whole theme if its worst seven-loop sum is too high. The common gain keeps the loudness
// differences between loops, but leaves them all below their targets. The pointers in `loops`
// refer to elements of `theme.sounds`, so that vector must not grow or shrink in between.
void BalanceTheme(ThemeLoops& theme) {
    std::vector<const Loop*> loops;
    for (SoundLoop& sound : theme.sounds) {
        // The offset goes first, as a constant shift would count towards the peak that the next
        // call has to keep under its ceiling.
        sound.loop.RemoveOffset();
        Balance(sound.loop, sound.loudness, kLoopPeakCeilingDb);
        loops.push_back(&sound.loop);
    }
    const double worst = WorstCaseSum(loops, kStageCharacters);
    const double ceiling = DbToGain(kStageCeilingDb);
    // A theme is only ever turned down. The ceiling of -1.5 dB is a gain of about 0.841, so a
    // worst sum of 1.2 scales each loop by about 0.70, or -3.1 dB.
    if (worst > ceiling) {
        for (SoundLoop& sound : theme.sounds) {
            sound.loop.Scale(ceiling / worst);
        }
    }
}

// Measures the loops as they are now, so it has to run after BalanceTheme for the table to match
// the written files.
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

void PrintInterface(const std::vector<InterfaceSound>& sounds, const MusicTrack& track) {
    fmt::print("Interface:\n");
    for (const InterfaceSound& sound : sounds) {
        // Measure takes a Loop, so the one-shot is copied at gain 1.0 into one of exactly its own
        // length, taken from the left channel.
        Loop measured(static_cast<int>(sound.sound.left.size()));
        measured.AddStereo(0, sound.sound.left, sound.sound.right, 1.0);
        fmt::print("  {:<14} {:5.3f} s  peak {:6.1f} dBFS\n", sound.id,
                   static_cast<double>(sound.sound.left.size()) / kSampleRate, Measure(measured).peakDb);
    }
    const LevelReport level = Measure(track.loop);
    fmt::print("Music \"{}\" ({} bars at {} bpm, {:.1f} s): peak {:.1f} dBFS  loudness {:.1f} LUFS\n", track.name,
               track.bars, track.beatsPerMinute, static_cast<double>(track.loop.Frames()) / kSampleRate, level.peakDb,
               level.loudness);
}

// All rendering finishes before the first folder is created, so an exception while rendering
// leaves the disk untouched. One thrown inside a task is rethrown here by its `get()`.
void Generate(const std::filesystem::path& out, const std::filesystem::path& mixDir, bool quiet) {
    // The themes and the interface share nothing, so they render side by side.
    auto night = std::async(std::launch::async, [] {
        ThemeLoops theme = NightTheme();
        BalanceTheme(theme);
        return theme;
    });
    auto interfaceSounds = std::async(std::launch::async, [] { return InterfaceSounds(); });
    auto lobby = std::async(std::launch::async, [] { return LobbyTrack(); });
    // Sunny renders on this thread and is pushed first, so the order of themes is fixed, whichever
    // task finishes first.
    std::vector<ThemeLoops> themes;
    themes.push_back(SunnyTheme());
    BalanceTheme(themes.back());
    themes.push_back(night.get());
    const std::vector<InterfaceSound> oneShots = interfaceSounds.get();
    std::vector<MusicTrack> music;
    music.push_back(lobby.get());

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
    if (!quiet) {
        PrintInterface(oneShots, music.front());
    }
    std::filesystem::create_directories(resources / "Sounds" / "Interface");
    for (const InterfaceSound& sound : oneShots) {
        WriteWav(resources / InterfacePath(sound), sound.sound);
    }
    std::filesystem::create_directories(resources / "Sounds" / "Music");
    for (const MusicTrack& track : music) {
        WriteWav(resources / MusicPath(track), track.loop);
    }
    // Last, so that a manifest on disk always means a complete set of files.
    WriteManifest(resources / "Sounds" / "sounds.json", themes, oneShots, music);

    // An empty path means no mixes were asked for. They come after the manifest and are not passed
    // to it.
    if (!mixDir.empty()) {
        std::filesystem::create_directories(mixDir);
        for (const ThemeLoops& theme : themes) {
            const std::filesystem::path path = mixDir / ("mix_theme" + theme.id + ".wav");
            // The 2 writes the mix twice in a row, so the file also contains the seam where the
            // loop restarts.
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
    // On a parse error or `--help` this macro returns from main with CLI11's exit code, before
    // anything is rendered.
    CLI11_PARSE(app, argc, argv);

    try {
        // The strings convert to paths here, and an omitted `--mix` stays empty.
        Tools::SoundGen::Generate(out, mixDir, quiet);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("soundgen: ") + e.what());
        return 1;
    }
    return 0;
}
