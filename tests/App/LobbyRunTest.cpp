// The lobby scenario as the test suite plays it: start-up onto the lobby, chapter 1 and back,
// chapter 2 through its rewarded video, the tutorial and the settings, each of its checks
// passing, with its screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Host/Host.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

TEST(LobbyRun, GoesFromStartUpThroughTheLobbyToBothChaptersAndTheSideScreens) {
    const fs::path dir = fs::temp_directory_path() / ("mixstage-lobby-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/lobby.scn";
    o.deviceProfile = std::string(MIXSTAGE_SOURCE_DIR) + "/content/profiles/ads.json";
    o.screenshots = (dir / "shots").string();
    o.trace = (dir / "trace.jsonl").string();
    o.dataDir = (dir / "data").string();
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& r) { return Content::Register(r); };
    setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
    testing::internal::CaptureStderr();
    const int code = Host::Run(o, setup);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0) << err;
    // Nothing went wrong on the way, nor when the program ended with the lobby open.
    EXPECT_EQ(err.find("[Error]"), std::string::npos) << err;
    EXPECT_EQ(err.find("[Exception]"), std::string::npos) << err;

    for (const char* name : {"lobby.png", "stage_chapter1.png", "lobby_chapter2.png", "rewarded.png", "stage_chapter2.png", "tutorial.png",
                             "settings.png", "share.png", "lobby_again.png"})
        EXPECT_GT(fs::file_size(dir / "shots" / name), 10000u) << name;
    std::ifstream trace(o.trace);
    std::string line;
    int checks = 0, failed = 0;
    std::vector<std::string> shown;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "check") {
            ++checks;
            if (!j["ok"].get<bool>()) ++failed;
        }
        if (j["kind"] == "screen" && j["action"] == "show") shown.push_back(j["screen"].get<std::string>());
    }
    EXPECT_GT(checks, 30);
    EXPECT_EQ(failed, 0);
    // The lobby first, then each chapter from it and back, then the two side screens above it,
    // and over the settings the resume cover after the store page and after the share sheet.
    EXPECT_EQ(shown, (std::vector<std::string>{"LobbyUI", "InGameUI", "LobbyUI", "InGameUI", "LobbyUI", "TutorialUI", "SettingUI",
                                               "LoadingWaitUI", "LoadingWaitUI"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Host
