// Cold start to the lobby: the headless program started as a fresh process, on a fresh data
// folder and an empty picture cache, with every platform stand-in answering at once, until its
// trace says that the lobby is shown (the screen host's first frame of the menu scene, under
// the loading screen's last 0.3 s of game time). The figure is real time from the process's
// start: loading the program, registering the content, start-up with its consent step and
// waits (game time, stepped as fast as the machine goes), and building the menu scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLobbyShown = R"("kind":"screen","action":"show","screen":"LobbyUI")";

// Milliseconds from starting the program until the lobby's line comes; -1 when it never does.
double ColdStartMs(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command = "MIXSTAGE_PICTURE_CACHE=" + (folder / "pictures").string() + " " MIXSTAGE_EXE
                                " --headless --scenario " MIXSTAGE_SOURCE_DIR "/bench/coldstart.scn --device-profile " MIXSTAGE_SOURCE_DIR
                                "/content/profiles/instant.json --data-dir " +
                                (folder / "data").string() + " --trace /dev/stdout 2>/dev/null";
    const auto start = Clock::now();
    FILE* trace = ::popen(command.c_str(), "r");
    if (!trace) return -1;
    double ms = -1;
    char line[8192];
    while (std::fgets(line, sizeof line, trace)) {
        if (ms < 0 && std::string_view(line).find(kLobbyShown) != std::string_view::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const int status = ::pclose(trace);
    return status == 0 ? ms : -1;
}

void BM_ColdStartToLobby(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("mixstage-coldstart-" + std::to_string(::getpid()));
    double worst = 0, total = 0;
    for (auto _ : state) {
        const double ms = ColdStartMs(folder);
        if (ms < 0) {
            state.SkipWithError("the program did not reach the lobby (run bench/coldstart.scn by hand to see why)");
            break;
        }
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        total += ms;
    }
    fs::remove_all(folder);
    if (state.iterations() > 0) {
        state.counters["to_lobby_ms"] = total / static_cast<double>(state.iterations());
        state.counters["worst_ms"] = worst;
    }
}
BENCHMARK(BM_ColdStartToLobby)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
