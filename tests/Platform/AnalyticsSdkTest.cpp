/*
 * Checks that analytics events are accepted only after a dependency check that ends well, and that
 * an accepted event is a whole JSON line in the data folder. Most tests run the check, log events
 * and then compare three records: the file, the SDK's list of logged events and the device
 * journal. The file tests break the disk in several ways and expect an event that was not stored
 * to be reported and to leave nothing behind. The remaining tests cover refused events and
 * platforms that are unavailable or absent.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Analytics;

// A data folder of its own for each test, removed afterwards.
struct DataFolder : TempFolder {
    // Opens the file anew on each call, so it gives what is on disk at that moment. A missing file
    // gives an empty list.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

// Runs the dependency check to its end. Events logged before it are refused, so tests call it
// first. It also holds the rule that the result is never ready at once; the result is read only
// after completion.
DependencyStatus Check(DeviceWorld& device) {
    auto result = device->analytics().CheckAndFixDependencies();
    EXPECT_FALSE(result.IsCompleted());
    EXPECT_TRUE(device.RunUntil([&] { return result.IsCompleted(); }));
    return result.Result();
}

class DependencyStatuses : public ::testing::TestWithParam<std::string_view> {};

TEST_P(DependencyStatuses, TheCheckAnswersTheProfilesStatus) {
    DeviceProfile p;
    p.analytics.status = std::string(GetParam());
    DeviceWorld device(p);
    EXPECT_EQ(ToString(Check(device)), GetParam());
}

// The rows come from the list of status names itself, so a status added there is tested without a
// change here. The name also serves as the test's name.
INSTANTIATE_TEST_SUITE_P(All, DependencyStatuses, ::testing::ValuesIn(DependencyStatusNames()),
                         [](const auto& p) { return std::string(p.param); });

TEST(Analytics, AcceptedEventsAreAppendedToTheDataFoldersFileWithTypedParameters) {
    DataFolder folder;
    DeviceWorld device({}, folder.path);
    auto& sdk = device->analytics();
    // Refused and not queued: after the check the file holds only the two later events, while the
    // journal notes this one as not accepted.
    sdk.LogEvent("too_early");
    ASSERT_EQ(Check(device), DependencyStatus::Available);
    sdk.LogEvent("level_start");
    // Text, a fraction and an explicit 64-bit integer, so the checks below can see that 0.25 stays
    // a float and 3 an integer in the file.
    sdk.LogEvent("ad_impression", {{"ad_platform", "Mediator"}, {"value", 0.25}, {"level", int64_t{3}}});

    auto lines = folder.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[1]["event"], "ad_impression");
    EXPECT_EQ(lines[1]["params"]["ad_platform"], "Mediator");
    EXPECT_TRUE(lines[1]["params"]["value"].is_number_float());
    EXPECT_TRUE(lines[1]["params"]["level"].is_number_integer());
    EXPECT_EQ(sdk.loggedEvents().size(), 2u);
    EXPECT_TRUE(device->journal().Contains("analytics.LogEvent", "\"accepted\":false"));
    EXPECT_EQ(device->journal().Count("analytics.LogEvent", "\"stored\":true"), 2u);

    // A second device on the same folder appends; nothing is lost.
    device.device.reset();
    device.device = std::make_unique<Device>(device.world.runtime, DeviceProfile{}, folder.path);
    // A new device starts unchecked, whatever the one before it did. Its event then makes 2 + 1 =
    // 3 lines.
    Check(device);
    device->analytics().LogEvent("level_end");
    EXPECT_EQ(folder.Lines().size(), 3u);
}

// --- the event file failing -----------------------------------------------------------------------

namespace fs = std::filesystem;

struct FileFailure {
    const char* name;
    // Breaks the data folder in `root`; returns the folder the device writes to.
    std::function<fs::path(const fs::path& root)> arrange;
    // Mends it again.
    std::function<void(const fs::path& root)> repair;
    friend void PrintTo(const FileFailure& c, std::ostream* os) { *os << c.name; }
};

class FileFailures : public ::testing::TestWithParam<FileFailure> {};

TEST_P(FileFailures, LoseNoEventSilently) {
    DataFolder root;
    // Runs before the device exists, so the folder is already broken when the device first meets
    // it. The folder returned can lie below the root, as in UnwritableFolder.
    fs::path data = GetParam().arrange(root.path);
    DeviceWorld device({}, data);
    auto& sdk = device->analytics();
    Check(device);
    // Drops whatever was logged so far, so the single error counted below belongs to the lost
    // event.
    device.world.logSink().Clear();

    sdk.LogEvent("level_start", {{"level", 1}});
    EXPECT_TRUE(sdk.loggedEvents().empty()) << "an event that is not on disk is not accepted";
    auto calls = device->journal().Find("analytics.LogEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args["accepted"], false);
    EXPECT_EQ(calls[0].args["stored"], false);
    std::string file = (data / "analytics.jsonl").string();
    EXPECT_NE(calls[0].args["reason"].get<std::string>().find(file), std::string::npos) << calls[0].args.dump();
    // One error, naming both the file and the event, so a loss can be traced from the log alone.
    auto errors = device.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("level_start"), std::string::npos) << errors[0];

    // Once the folder is mended, the next event is kept.
    GetParam().repair(root.path);
    // The same device goes on without a restart, so one failed write must not stop later attempts.
    sdk.LogEvent("level_end");
    EXPECT_EQ(sdk.loggedEvents().size(), 1u);
    EXPECT_TRUE(device->journal().Contains("analytics.LogEvent", "\"stored\":true"));
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "level_end");
    EXPECT_FALSE(std::getline(in, line)) << "nothing of the lost event is left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileFailures,
    ::testing::Values(
        FileFailure{"UnwritableFolder",
                    [](const fs::path& root) {
                        // A path cannot lead through a plain file, so the folder below it cannot
                        // be made. Mending only removes the blocker; the data folder is then
                        // created by the SDK.
                        std::ofstream(root / "blocker") << "a file where the folder should be";
                        return root / "blocker" / "data";
                    },
                    [](const fs::path& root) { fs::remove(root / "blocker"); }},
        FileFailure{"FullDisk",
                    [](const fs::path& root) {
                        // On Linux this device opens normally and fails each write for lack of
                        // space, so the error appears on writing and not on opening. Removing the
                        // link leaves the device itself alone.
                        fs::create_symlink("/dev/full", root / "analytics.jsonl");
                        return root;
                    },
                    [](const fs::path& root) { fs::remove(root / "analytics.jsonl"); }},
        FileFailure{"FileReplacedByADirectory",
                    [](const fs::path& root) {
                        // A directory cannot be opened for writing, so this case fails on opening.
                        fs::create_directories(root / "analytics.jsonl");
                        return root;
                    },
                    [](const fs::path& root) { fs::remove(root / "analytics.jsonl"); }}),
    ByName());

// A write the file system cuts short (here by the process's file size limit) must not leave
// half a line for the next event to be glued to.
TEST(Analytics, AWriteCutShortLeavesOnlyWholeLines) {
    DataFolder folder;
    DeviceWorld device({}, folder.path);
    auto& sdk = device->analytics();
    Check(device);
    sdk.LogEvent("level_start");
    fs::path file = folder.path / "analytics.jsonl";
    // The size with one whole line, to which the file must return after the failed write.
    auto size = fs::file_size(file);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when the limit is passed. Ignored, the write returns
    // an error instead, so this must come before the limit is lowered.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Leaves room for ten more bytes, far fewer than the next event with its 80 characters of
    // text, so its line is cut in the middle.
    tight.rlim_cur = size + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    sdk.LogEvent("level_end", {{"text", std::string(80, 'x')}});
    // The limit holds for the whole process, so it is lifted before any check is made. The signal
    // handler is put back only after that.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(sdk.loggedEvents().size(), 1u);
    EXPECT_TRUE(device->journal().Contains("analytics.LogEvent", "\"stored\":false"));
    // The bytes that did get written have been taken back.
    EXPECT_EQ(fs::file_size(file), size);
    sdk.LogEvent("level_end");
    auto lines = folder.Lines();  // throws on a torn line
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "level_end");
}

struct Refused {
    const char* name;
    std::string event;
    std::vector<Parameter> parameters;
    friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class RefusedEvents : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedEvents, AreNotAcceptedAndSayWhy) {
    DeviceWorld device;
    // With the check passed, a refusal can only come from the event itself.
    Check(device);
    device->analytics().LogEvent(GetParam().event, GetParam().parameters);
    EXPECT_TRUE(device->analytics().loggedEvents().empty());
    auto calls = device->journal().Find("analytics.LogEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].args["reason"].get<std::string>().empty());
}

// Gives the parameters p0 to p(n-1), all valid and distinct, so Many(26), with p0 to p25, can be
// refused only for its number.
std::vector<Parameter> Many(int n) {
    std::vector<Parameter> ps;
    for (int i = 0; i < n; ++i) ps.emplace_back("p" + std::to_string(i), i);
    return ps;
}

// Each row breaks one rule. The parameter rows use the plain name "ok", so the event's name cannot
// be the reason.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedEvents,
                         ::testing::Values(Refused{"EmptyName", "", {}}, Refused{"NameStartsWithADigit", "1st_event", {}},
                                           Refused{"NameWithASpace", "level start", {}},
                                           Refused{"NameTooLong", std::string(41, 'a'), {}},
                                           Refused{"BadParameterName", "ok", {{"bad-name", "x"}}},
                                           Refused{"TextTooLong", "ok", {{"text", std::string(101, 'x')}}},
                                           Refused{"TooManyParameters", "ok", Many(26)}),
                         ByName());

TEST(Analytics, AnUnavailablePlatformAcceptsNothing) {
    DeviceProfile p;
    // The check still completes, but with a status other than Available, and that alone must keep
    // events out.
    p.analytics.status = "UpdateRequired";
    DeviceWorld device(p);
    Check(device);
    device->analytics().LogEvent("level_start");
    EXPECT_TRUE(device->analytics().loggedEvents().empty());
}

TEST(Analytics, TheAbsentPlatformAnswersMissing) {
    DeviceProfile p;
    // The profile sets no status here; absence by itself has to give Missing.
    p.analytics.present = false;
    DeviceWorld device(p);
    EXPECT_EQ(Check(device), DependencyStatus::Missing);
}

}  // namespace
}  // namespace Testing
