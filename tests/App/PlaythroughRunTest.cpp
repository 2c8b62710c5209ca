// The whole game played once through the program (content/scenarios/playthrough.scn): every
// check of it passes, every screen is shown and photographed, and the recording has the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "App/Host/Host.h"
#include "tests/App/RunSupport.h"
#include "Engine/Audio/AudioClip.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;
using Testing::ContentSetup;
using Testing::TempDir;

TEST(PlaythroughRun, TheWholeGamePlaysThroughWithEveryScreenShownAndPhotographed) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/playthrough.scn";
    o.record = (dir.path / "playthrough.wav").string();
    o.screenshots = (dir.path / "shots").string();
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& r) { return Content::Register(r); };
    setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
    // The ad managers live for the process, as in the program; an earlier run in this one
    // must not lend them its device.
    MainGame::Services::AdsService::AdService::ResetForTests();
    ASSERT_EQ(Host::Run(o, setup), 0);

    for (const char* name : {"consent", "lobby", "stage_chapter1", "interstitial", "lobby_chapter2", "rewarded", "stage_chapter2",
                             "loading_wait", "resume_interstitial", "settings", "tutorial", "countdown", "lost_connection", "lobby_again"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / (std::string(name) + ".png")), 10000u) << name;

    auto clip = Engine::AudioClip::LoadFile(o.record);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 50.0);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(peak, 1.0f);

    std::ifstream trace(o.trace);
    std::string line;
    int checks = 0;
    std::set<std::string> shown;
    while (std::getline(trace, line)) {
        const auto j = nlohmann::json::parse(line);
        if (j["kind"] == "check") {
            ++checks;
            EXPECT_TRUE(j["ok"].get<bool>()) << line;
        }
        if (j["kind"] == "screen" && j["action"] == "show") shown.insert(j["screen"].get<std::string>());
    }
    EXPECT_GT(checks, 30);
    for (const char* screen : {"LobbyUI", "InGameUI", "SettingUI", "TutorialUI", "AfkUI", "LoadingWaitUI", "NetworkUI"})
        EXPECT_TRUE(shown.count(screen)) << screen;
}

}  // namespace
}  // namespace Host
