// The stage scenario as the program plays it, and the program started in a named scene.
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
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;
using Testing::ContentSetup;
using Testing::TempDir;

// The loudness of each whole second of a stereo recording.
std::vector<double> RmsPerSecond(const Engine::AudioClip& clip) {
    // Samples lie interleaved, so a second is sample rate times channel count values: 48000 Hz in
    // stereo gives 96000. Only full seconds count, and a shorter rest at the end is dropped, so a
    // clip of 35.4 s yields 35 entries and one under a second yields none.
    std::vector<double> out;
    const auto s = clip.samples();
    const size_t second = static_cast<size_t>(clip.sampleRate() * clip.channels());
    for (size_t at = 0; at + second <= s.size(); at += second) {
        double sum = 0;
        for (size_t i = at; i < at + second; ++i) sum += static_cast<double>(s[i]) * s[i];
        out.push_back(std::sqrt(sum / static_cast<double>(second)));
    }
    return out;
}

// Every output goes under the temporary directory, and the checks read only what the finished run
// left there: its exit code, its log text, the pictures, the recording and the trace.
TEST(StageRun, TheStageScenarioPassesWithItsScreenshotsAndARecordingOfAllOfIt) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/stage.scn";
    o.record = (dir.path / "stage.wav").string();
    o.screenshots = (dir.path / "shots").string();
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    testing::internal::CaptureStderr();
    const int code = Host::Run(o, ContentSetup());
    const std::string err = testing::internal::GetCapturedStderr();
    // An assertion that ends the test, because the files read below are there to judge only if the
    // run succeeded.
    ASSERT_EQ(code, 0) << err;
    // Nothing went wrong on the way, nor when the program ended with the stage open.
    EXPECT_EQ(err.find("[Error]"), std::string::npos) << err;
    EXPECT_EQ(err.find("[Exception]"), std::string::npos) << err;

    for (const char* name : {"stage_empty.png", "stage_playing.png", "stage_volume.png", "stage_chapter2.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 10000u) << name;

    auto clip = Engine::AudioClip::LoadFile(o.record);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 35.0);
    const auto rms = RmsPerSecond(*clip);
    // Sound from the first drop on; the second chapter starts silent, a moment, and fills again.
    EXPECT_GT(rms.at(2), 0.01);
    EXPECT_GT(*std::max_element(rms.begin(), rms.begin() + 24), 1.5 * rms.at(2)) << "seven characters are louder than one";
    // The search skips the first two seconds, which may be silent before any drop and would
    // otherwise satisfy the check without a chapter switch. The windows sit on whole seconds, so
    // the silence must fill one of them: if half a window still sounds at 0.01, its value is about
    // 0.007, well above the limit.
    const auto quietest = std::min_element(rms.begin() + 2, rms.end());
    EXPECT_LT(*quietest, 0.001) << "the switch to chapter 2 empties the stage";
    EXPECT_GT(rms.back(), 0.01);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 1.0f);

    // Every check of it passed, and the stage was the screen shown.
    std::ifstream trace(o.trace);
    std::string line;
    int checks = 0;
    // A set, so showing the same screen again changes nothing, while the comparison at the end
    // fails on a missing screen as well as on an additional one.
    std::set<std::string> shown;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        // Indexing a non-const object with an absent key yields null, so trace lines of other
        // kinds, without an action or screen field, simply compare unequal.
        if (j["kind"] == "check") {
            ++checks;
            EXPECT_TRUE(j["ok"].get<bool>()) << line;
        }
        if (j["kind"] == "screen" && j["action"] == "show") shown.insert(j["screen"].get<std::string>());
    }
    // Without this count a trace that is empty or could not be opened would pass, since the loop
    // above would never check anything.
    EXPECT_GT(checks, 40);
    EXPECT_EQ(shown, std::set<std::string>{"InGameUI"});
}

TEST(StageRun, TheProgramStartsInTheSceneNamedOnItsCommandLine) {
    TempDir dir;
    fs::path scenario = dir.path / "second.scn";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the run reads it. It has no scene line: the second theme's sprites must come from the scene
    // option.
    std::ofstream(scenario) << "wait 0.6\nexpect active InGameUI\nexpect sprite InGameUI/Bg Stage/Theme2/background\n"
                               "expect sprite CharacterSlot0/Image Characters/Theme2/empty\n";
    HostOptions o;
    o.headless = true;
    o.scene = "StagePreview2";
    o.scenario = scenario.string();
    o.dataDir = (dir.path / "data").string();
    EXPECT_EQ(Host::Run(o, ContentSetup()), 0);
}

TEST(StageRun, AnUnknownSceneOnTheCommandLineEndsWithCodeTwoBeforeAnyFrame) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scene = "Nowhere";
    o.dataDir = (dir.path / "data").string();
    testing::internal::CaptureStderr();
    const int code = Host::Run(o, ContentSetup());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    // The message may stand anywhere in the captured text, so other lines around it do not fail
    // the test.
    EXPECT_NE(err.find("mixstage: --scene \"Nowhere\": no scene is registered under that name"), std::string::npos) << err;
}

}  // namespace
}  // namespace Host
