// The frame's template screens through the program: their scenario passes with its
// screenshots, and the command line starts the program in their scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "App/Host/Host.h"
#include "tests/App/RunSupport.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;
using Testing::ContentSetup;
using Testing::TempDir;

TEST(TemplatesRun, TheTemplateScreensScenarioPassesWithItsScreenshots) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/templates.scn";
    o.deviceProfile = std::string(MIXSTAGE_SOURCE_DIR) + "/content/profiles/templates.json";
    o.screenshots = (dir.path / "shots").string();
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    // Ends the test on failure, since the pictures and the trace read below come from this run.
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);
    // A missing picture makes file_size throw, which also fails the test. The lower bound on the
    // size catches files that exist but hold next to nothing.
    for (const char* name : {"templates-lobby.png", "templates-win.png", "templates-rating.png", "templates-lose.png", "templates-skipped.png",
                             "templates-shop.png", "templates-settings.png", "templates-settings-off.png", "templates-popup.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 10000u) << name;
    // Every library screen it went through was shown and hidden through the manager.
    std::set<std::string> shown;
    std::ifstream trace(o.trace);
    std::string line;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        // Library screens have a trace kind of their own, apart from the "screen" lines the stage
        // test reads. Only "show" entries are collected.
        if (j["kind"] == "libraryScreen" && j["action"] == "show") shown.insert(j["screen"].get<std::string>());
    }
    // Equality holds the run to exactly these seven names. The order in which they were shown, and
    // how often, does not matter.
    EXPECT_EQ(shown, (std::set<std::string>{"LobbyScreen", "GameWinScreen", "GameLoseScreen", "ShopScreen", "RateMeDialog", "SettingDialog",
                                            "SimplePopup"}));
}

TEST(TemplatesRun, TheCommandLineStartsInTheTemplateScene) {
    TempDir dir;
    const fs::path scenario = dir.path / "lobby.scn";
    // The scenario names no scene itself, so the lobby's texts can be found only if the scene
    // option took effect. The temporary stream closes here, before the run opens the file.
    std::ofstream(scenario) << "wait 0.5\nexpect text LobbyScreen/Counter/Value \"5\"\nexpect text LobbyScreen/TopBar/Level \"LEVEL 0\"\n";
    HostOptions o;
    o.headless = true;
    o.scene = "TemplateScreens";
    o.scenario = scenario.string();
    o.dataDir = (dir.path / "data").string();
    EXPECT_EQ(Host::Run(o, ContentSetup()), 0);
}

}  // namespace
}  // namespace Host
