/*
 * Runs the whole program inside the test process through Host::Run and judges it by what it leaves
 * behind: the exit code, stderr, the trace, the screenshots and the recording. Each test fills a
 * HostOptions whose output paths lie in a TempDir made for that test, then reads the files back
 * after the run. Some tests play scenarios from the content folder, while others write a few lines
 * of their own through RunScenarioText or RunWithSeconds, which also capture stderr. Between them
 * they pin the exit codes: 0 for a good run, 1 for a failed check, 2 for a scenario or folder that
 * cannot be used, and 3 for a scenario cut short by the time limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <unistd.h>

#include "App/Host/Host.h"
#include "tests/App/RunSupport.h"
#include "Engine/Audio/AudioClip.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;
using Testing::ContentSetup;
using Testing::TempDir;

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
    EXPECT_GT(clip->length(), 45.0) << "about a minute to listen to";
    float peak = 0;
    // Takes the largest distance from zero on either side. A clip with no samples, or with nothing
    // but zeros, leaves the peak at 0 and fails the bound below.
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.01f) << "the recording is silent";
    // file_size throws when the file is missing, so a shot that was never taken fails the test
    // just as a nearly empty one does.
    for (const char* name : {"start.png", "dropped.png", "final.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 1000u) << name;

    std::ifstream trace(o.trace);
    std::string line, lastLine;
    int checks = 0, failed = 0;
    while (std::getline(trace, line)) {
        // The getline that meets the end of the file empties `line` before it fails, so the last
        // line has to be kept apart for the exit checks below.
        lastLine = line;
        auto j = nlohmann::json::parse(line);
        for (const char* field : {"frame", "time", "realtime", "kind"}) ASSERT_TRUE(j.contains(field)) << line;
        if (j["kind"] == "check") {
            ++checks;
            if (!j["ok"].get<bool>()) ++failed;
        }
    }
    EXPECT_GT(checks, 5);
    EXPECT_EQ(failed, 0);
    // The last line says how the run ended and the most memory it held.
    auto last = nlohmann::json::parse(lastLine);
    EXPECT_EQ(last["kind"], "exit");
    EXPECT_EQ(last["code"], 0);
    EXPECT_GT(last["peakRssKb"].get<long>(), 1000) << lastLine;
}

TEST(PlatformRun, TheStandInScenarioPassesAndItsTraceHoldsTheJournalAndTheTestAds) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scene = "Demo";  // the stand-ins by themselves, without start-up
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

// The device services' preview on a phone that asks for the permission: the scenario's checks
// pass, the lobby track and the interface sounds are in the recording, and the shots show the
// download notice, the prompt and the heads-up notification.
TEST(ServicesRun, TheServicesScenarioPassesWithMusicEffectsAndTheStandInsScreens) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.deviceProfile = std::string(MIXSTAGE_SOURCE_DIR) + "/content/profiles/services.json";
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/services.scn";
    o.record = (dir.path / "services.wav").string();
    o.screenshots = (dir.path / "shots").string();
    o.dataDir = (dir.path / "data").string();
    // This run writes no trace to look through. The scenario's checks are covered by the exit
    // code, since a failed one makes Run return 1.
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);
    auto clip = Engine::AudioClip::LoadFile(o.record);
    ASSERT_TRUE(clip);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    // The peak has to lie between the two bounds. One of 0.02 would satisfy the demo's bound of
    // 0.01 but fails here, and so does one of 0.6.
    EXPECT_GT(peak, 0.05f) << "music and effects are heard";
    EXPECT_LT(peak, 0.5f) << "and stay soft";
    for (const char* name : {"download.png", "permission.png", "notification.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 1000u) << name;
}

// The ad facade through the program: every format it routes, driven by the scenario's ads
// steps, with the outcomes checked in the scenario and seen here in the trace.
TEST(AdsRun, TheAdScenarioShowsEveryFormatThroughTheFacade) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/ads.scn";
    o.deviceProfile = std::string(MIXSTAGE_SOURCE_DIR) + "/content/profiles/ads.json";
    o.screenshots = (dir.path / "shots").string();
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);
    for (const char* name : {"ads-banner.png", "ads-interstitial.png", "ads-rewarded.png", "ads-mrec.png", "ads-collapsible.png"})
        EXPECT_GT(fs::file_size(dir.path / "shots" / name), 1000u) << name;
    std::ifstream trace(o.trace);
    std::string line;
    // Sets drop repeats, so they show which calls and outcomes occurred but not how often. An
    // answer is kept with its call, as in "ShowReward Skip", so the same word from two formats
    // stays apart.
    std::set<std::string> calls, answers;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] != "ads") continue;
        calls.insert(j["call"].get<std::string>());
        if (j.contains("answer")) answers.insert(j["call"].get<std::string>() + " " + j["answer"].get<std::string>());
        EXPECT_FALSE(j.contains("again")) << line;
    }
    // These calls must be among those made, and others may be there too. The answers below are
    // compared as a whole set, so an outcome that is not listed fails the test.
    for (const char* call : {"InitAdService", "LoadAds", "ShowInter", "ShowReward", "DisplayMRec", "HideMRec", "DisplayBanner", "HideBanner"})
        EXPECT_TRUE(calls.count(call)) << call;
    EXPECT_EQ(answers, (std::set<std::string>{"ShowInter done", "ShowReward Completed", "ShowReward Skip"}));
}

// Runs `text` as bad.scn headless in `dir`; returns the exit code and what went to stderr.
std::pair<int, std::string> RunScenarioText(const TempDir& dir, const std::string& text) {
    fs::path scenario = dir.path / "bad.scn";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the run opens it.
    std::ofstream(scenario) << text;
    HostOptions o;
    o.headless = true;
    o.scenario = scenario.string();
    o.dataDir = (dir.path / "data").string();
    // Googletest allows one stderr capture at a time, so this must be paired with
    // GetCapturedStderr before another capture starts.
    testing::internal::CaptureStderr();
    int code = Host::Run(o, ContentSetup());
    return {code, testing::internal::GetCapturedStderr()};
}

TEST(DemoRun, AFailedCheckEndsWithCodeOneNamingTheLine) {
    TempDir dir;
    auto [code, err] = RunScenarioText(dir, "wait 0.2\nexpect text Title \"Something else\"\nwait 5\n");
    EXPECT_EQ(code, 1);
    // Only part of the output is looked for, because the scenario's path begins with the test's
    // own folder.
    EXPECT_NE(err.find("bad.scn:2: check failed"), std::string::npos) << err;
}

TEST(DemoRun, ABadScenarioLineStopsBeforeAnythingRuns) {
    TempDir dir;
    // The first line is a good one and the second lacks what `tap` needs. Since not even the first
    // may have run, the scenario has to be read to its end before it is played.
    auto [code, err] = RunScenarioText(dir, "wait 1\ntap\n");
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("bad.scn:2:"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path / "data" / "prefs.sqlite")) << "nothing ran";
}

TEST(DemoRun, SecondsLimitsARunWithoutScenario) {
    TempDir dir;
    HostOptions o;
    o.headless = true;
    // With no scenario there is nothing to cut short, so reaching the limit is the normal end and
    // gives 0, not 3.
    o.seconds = 0.5;
    o.record = (dir.path / "short.wav").string();
    o.dataDir = (dir.path / "data").string();
    ASSERT_EQ(Host::Run(o, ContentSetup()), 0);
    auto clip = Engine::AudioClip::LoadFile(o.record);
    ASSERT_TRUE(clip);
    // Lengths from 0.48 to 0.52 pass. At 60 frames a second, one frame more or less (about 0.017)
    // is allowed, but two (about 0.033) are not.
    EXPECT_NEAR(clip->length(), 0.5, 0.02);
}

// Runs `text` as cut.scn headless with `seconds` and a trace; returns the code and what was said.
struct CutRun {
    int code;
    std::string err;
    // The trace's last line, parsed, or null when the trace has no lines. Null is not equal to
    // "exit", so the caller's check then fails.
    nlohmann::json exit;
};
CutRun RunWithSeconds(const TempDir& dir, const std::string& text, double seconds) {
    fs::path scenario = dir.path / "cut.scn";
    std::ofstream(scenario) << text;
    HostOptions o;
    o.headless = true;
    o.scenario = scenario.string();
    o.seconds = seconds;
    o.trace = (dir.path / "trace.jsonl").string();
    o.dataDir = (dir.path / "data").string();
    testing::internal::CaptureStderr();
    int code = Host::Run(o, ContentSetup());
    std::string err = testing::internal::GetCapturedStderr();
    std::ifstream trace(o.trace);
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    // Parsing an empty text would throw, and the test would lose the message with the code and
    // stderr in it.
    return {code, err, last.empty() ? nlohmann::json() : nlohmann::json::parse(last)};
}

struct SecondsCase {
    const char* scenario;
    double seconds;
    int code;
    const char* says;  // part of what is said; empty: nothing about --seconds
};

class SecondsLimit : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsLimit, CuttingAScenarioShortIsNotASuccess) {
    TempDir dir;
    auto run = RunWithSeconds(dir, GetParam().scenario, GetParam().seconds);
    EXPECT_EQ(run.code, GetParam().code) << run.err;
    // The first character of an empty C string is the terminating zero, so this asks whether any
    // message is expected. When none is, the option must not be mentioned at all.
    if (*GetParam().says) EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    else EXPECT_EQ(run.err.find("--seconds"), std::string::npos) << run.err;
    // The trace has to close with an exit line for cut and failed runs as well, carrying the same
    // code that Run returned.
    EXPECT_EQ(run.exit["kind"], "exit");
    EXPECT_EQ(run.exit["code"], GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Headless, SecondsLimit,
    ::testing::Values(
        SecondsCase{"wait 1\nwait 5\nexpect text Title \"MixStage\"\n", 2, 3,
                    "cut.scn:2: --seconds 2 ended the run during 'wait 5'; the scenario was cut short (1 more step did not run)"},
        SecondsCase{"wait 3\n", 2, 3, "cut.scn:1: --seconds 2 ended the run during 'wait 3'"},
        // The start frame and the steps' frames fill the limit exactly: nothing is cut.
        SecondsCase{"wait 1\nframes 59\n", 2, 0, ""},
        SecondsCase{"wait 0.5\nexpect text Title \"MixStage\"\n", 2, 0, ""},
        // A check that fails before the limit is a failed check, not a cut.
        SecondsCase{"wait 0.5\nexpect text Title \"Other\"\nwait 5\n", 2, 1, ""}));

struct FolderCase {
    const char* option;  // "--data-dir" or "--screenshots"
    const char* name;
    // A function and not a ready path, because the cases are built before any test has its folder.
    // The test calls it with that folder just before the run.
    std::function<fs::path(const fs::path& dir)> make;  // makes what is in the way; returns the path given
    const char* reason;  // how the reason begins; "{dir}" stands for the test's folder
};

class UnusableFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UnusableFolders, EndTheRunBeforeAnythingRunsWithCodeTwo) {
    TempDir dir;
    fs::path given = GetParam().make(dir.path);
    HostOptions o;
    o.headless = true;
    o.seconds = 1;
    o.dataDir = (dir.path / "data").string();
    o.trace = (dir.path / "trace.jsonl").string();
    // The option under test replaces a usable path or fills an unset one, so the given folder is
    // the only thing that can stop the run.
    if (std::string(GetParam().option) == "--data-dir") o.dataDir = given.string();
    else o.screenshots = given.string();
    testing::internal::CaptureStderr();
    int code = Host::Run(o, ContentSetup());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    std::string reason = GetParam().reason;
    // Five is the length of "{dir}". Only its first occurrence is replaced, and a reason without
    // it stays as it is.
    if (auto at = reason.find("{dir}"); at != std::string::npos) reason.replace(at, 5, dir.path.string());
    std::string said = std::string("mixstage: ") + GetParam().option + " \"" + given.string() + "\" cannot be used: " + reason;
    // rfind from position 0 can only match at the very start, so this asks whether the output
    // begins with the expected text. What follows is left open, since some reasons go on with
    // details in brackets.
    EXPECT_EQ(err.rfind(said, 0), 0u) << err;
    // Exactly one line end also means that no second message follows the first.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
    EXPECT_FALSE(fs::exists(dir.path / "data" / "prefs.sqlite")) << "nothing ran";
    EXPECT_FALSE(fs::exists(o.trace)) << "nothing ran";
}

fs::path FileInTheWay(const fs::path& dir) {
    std::ofstream(dir / "taken") << "x";
    return dir / "taken";
}
// Here the parent of the given path is the file, so the expected reason names "{dir}/taken" and
// not the path that was given.
fs::path UnderAFile(const fs::path& dir) { return FileInTheWay(dir) / "sub"; }
// The kernel's /proc file system lets nobody create entries, not even root. A folder closed off by
// its permissions would not stop a test run as root.
fs::path NotCreatable(const fs::path&) { return "/proc/mixstage-cannot-be-made"; }
// This one exists and is a folder, so the run gets past those questions and fails only when it
// tries to write a file there.
fs::path NotWritable(const fs::path&) { return "/proc/self"; }

// The character after the two dashes tells the options apart: 'd' for --data-dir, otherwise
// --screenshots. Each case name is used once with each option, so the prefix makes the test names
// unique, as in DataDirUnderAFile. Googletest also wants them free of dashes.
std::string FolderCaseName(const ::testing::TestParamInfo<FolderCase>& info) {
    return std::string(info.param.option[2] == 'd' ? "DataDir" : "Screenshots") + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Headless, UnusableFolders,
    ::testing::Values(FolderCase{"--data-dir", "FileInTheWay", FileInTheWay, "a file is in the way"},
                      FolderCase{"--screenshots", "FileInTheWay", FileInTheWay, "a file is in the way"},
                      FolderCase{"--data-dir", "UnderAFile", UnderAFile, "\"{dir}/taken\" is a file, not a folder"},
                      FolderCase{"--screenshots", "UnderAFile", UnderAFile, "\"{dir}/taken\" is a file, not a folder"},
                      FolderCase{"--data-dir", "NotCreatable", NotCreatable, "it cannot be made ("},
                      FolderCase{"--screenshots", "NotCreatable", NotCreatable, "it cannot be made ("},
                      FolderCase{"--data-dir", "NotWritable", NotWritable, "files cannot be written in it ("},
                      FolderCase{"--screenshots", "NotWritable", NotWritable, "files cannot be written in it ("}),
    FolderCaseName);

// Headless there is no display to miss: whatever DISPLAY says, nothing is said about one.
class HeadlessDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessDisplay, NothingIsSaidAboutTheMissingDisplay) {
    TempDir dir;
    // The value is copied because the pointer from getenv may no longer hold after setenv or
    // unsetenv. The optional keeps "not set" apart from "set to an empty text", so that either can
    // be put back.
    std::optional<std::string> old;
    if (const char* d = std::getenv("DISPLAY")) old = d;
    // The empty parameter stands for a DISPLAY that is not set at all.
    if (*GetParam()) ::setenv("DISPLAY", GetParam(), 1);
    else ::unsetenv("DISPLAY");
    HostOptions o;
    o.headless = true;
    o.seconds = 0.2;
    o.screenshots = (dir.path / "shots").string();
    o.dataDir = (dir.path / "data").string();
    testing::internal::CaptureStderr();
    int code = Host::Run(o, ContentSetup());
    std::string err = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so the old value goes back before later tests
    // run.
    if (old) ::setenv("DISPLAY", old->c_str(), 1);
    else ::unsetenv("DISPLAY");
    EXPECT_EQ(code, 0);
    // The whole of stderr is compared, so any further line, about a display or anything else,
    // fails the test. The one screenshot comes without a scenario asking for it.
    EXPECT_EQ(err, "mixstage: 1 screenshot(s) in " + o.screenshots + "\n");
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessDisplay, ::testing::Values("", ":77"));

}  // namespace
}  // namespace Host
