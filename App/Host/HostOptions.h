// The command line of the mixstage program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Host {

struct HostOptions {
    bool headless = false;
    int fps = 60;
    std::optional<double> seconds;
    std::string scenario;
    std::string record;
    std::string screenshots;
    std::string trace;
    std::string dataDir;
    std::string deviceProfile;
    // The registered scene to start in, in place of the game's start scene; empty: the start scene.
    std::string scene;
    bool editor = false;
    uint64_t seed = 0;
    int width = 540;
    int height = 960;
};

// The limits of the numbers the command line takes.
inline constexpr int kMaxFps = 1000;
inline constexpr double kMaxSeconds = 1000000;  // a little over 11 days of game time

// The options, or the exit code when the program should end at once (--help: 0; an error,
// already reported on standard error in a sentence naming the option: 2).
std::variant<HostOptions, int> ParseCommandLine(int argc, char** argv);

}  // namespace Host
