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
    bool editor = false;
    uint64_t seed = 0;
    int width = 540;
    int height = 960;
};

// The options, or the exit code when the program should end at once (--help: 0; an error,
// already reported naming the bad option: 2).
std::variant<HostOptions, int> ParseCommandLine(int argc, char** argv);

}  // namespace Host
