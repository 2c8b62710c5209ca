#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "App/Host/Host.h"
#include "Engine/Audio/AudioClip.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("mixstage-app-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

GameSetup ContentSetup() {
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& r) { return Content::Register(r); };
    setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
    return setup;
}

TEST(DemoRun, PlaysTheDemoHeadlessWithSoundScreenshotsAndTrace) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/demo.scn";
    o.record = (dir.path / "demo.wav").string();
    o.screenshots = (dir.path / "shots").string();
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);

    auto clip = Engine::AudioClip::LoadFile(o.record);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 4.0);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.01f) << "the recording is silent";
    for (const char* name : {"start.png", "dropped.png", "final.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 1000u) << name;

    std::ifstream trace(o.trace);
    std::string line;
    int checks = 0, failed = 0;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        for (const char* field : {"frame", "time", "realtime", "kind"}) ASSERT_TRUE(j.contains(field)) << line;
        if (j["kind"] == "check") {
            ++checks;
            if (!j["ok"].get<bool>()) ++failed;
        }
    }
    EXPECT_GT(checks, 5);
    EXPECT_EQ(failed, 0);
}

TEST(PlatformRun, TheStandInScenarioPassesAndItsTraceHoldsTheJournalAndTheTestAds) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/platform.scn";
    o.screenshots = (dir.path / "shots").string();
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);
    std::ifstream trace(o.trace);
    std::string line;
    std::set<std::string> sdks;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "sdk") sdks.insert(j["sdk"].get<std::string>());
    }
    EXPECT_GE(sdks.size(), 10u) << "every stand-in shows in the trace";
    for (const char* name : {"interstitial.png", "rewarded.png", "banner.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 1000u) << name;
}

// Runs `text` as bad.scn headless in `dir`; returns the exit code and what went to stderr.
std::pair<int, std::string> RunScenarioText(const TempDir& dir, const std::string& text) {
    fs::path scenario = dir.path / "bad.scn";
    std::ofstream(scenario) << text;
    HostOptions o;
    o.headless = true;
    o.scenario = scenario.string();
    o.dataDir = (dir.path / "data").string();
    testing::internal::CaptureStderr();
    int code = Host::Run(o, ContentSetup());
    return {code, testing::internal::GetCapturedStderr()};
}

TEST(DemoRun, AFailedCheckEndsWithCodeOneNamingTheLine) {
    TempDir dir;
    auto [code, err] = RunScenarioText(dir, "wait 0.2\nexpect text Title \"Something else\"\nwait 5\n");
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("bad.scn:2: check failed"), std::string::npos) << err;
}

TEST(DemoRun, ABadScenarioLineStopsBeforeAnythingRuns) {
    TempDir dir;
    auto [code, err] = RunScenarioText(dir, "wait 1\ntap\n");
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("bad.scn:2:"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path / "data" / "prefs.sqlite")) << "nothing ran";
}

TEST(DemoRun, SecondsLimitsARunWithoutScenario) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.seconds = 0.5;
    o.record = (dir.path / "short.wav").string();
    o.dataDir = (dir.path / "data").string();
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);
    auto clip = Engine::AudioClip::LoadFile(o.record);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5, 0.02);
}

}  // namespace
}  // namespace Host
