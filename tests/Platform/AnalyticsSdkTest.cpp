#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Analytics;

// A data folder of its own for each test, removed afterwards.
struct DataFolder {
    DataFolder() {
        path = std::filesystem::temp_directory_path() /
               ("mixstage-platform-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path path;
};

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

INSTANTIATE_TEST_SUITE_P(All, DependencyStatuses, ::testing::ValuesIn(DependencyStatusNames()),
                         [](const auto& p) { return std::string(p.param); });

TEST(Analytics, AcceptedEventsAreAppendedToTheDataFoldersFileWithTypedParameters) {
    DataFolder folder;
    DeviceWorld device({}, folder.path);
    auto& sdk = device->analytics();
    sdk.LogEvent("too_early");
    ASSERT_EQ(Check(device), DependencyStatus::Available);
    sdk.LogEvent("level_start");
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

    // A second device on the same folder appends; nothing is lost.
    device.device.reset();
    device.device = std::make_unique<Device>(device.world.runtime, DeviceProfile{}, folder.path);
    Check(device);
    device->analytics().LogEvent("level_end");
    EXPECT_EQ(folder.Lines().size(), 3u);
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
    Check(device);
    device->analytics().LogEvent(GetParam().event, GetParam().parameters);
    EXPECT_TRUE(device->analytics().loggedEvents().empty());
    auto calls = device->journal().Find("analytics.LogEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].args["reason"].get<std::string>().empty());
}

std::vector<Parameter> Many(int n) {
    std::vector<Parameter> ps;
    for (int i = 0; i < n; ++i) ps.emplace_back("p" + std::to_string(i), i);
    return ps;
}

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
    p.analytics.status = "UpdateRequired";
    DeviceWorld device(p);
    Check(device);
    device->analytics().LogEvent("level_start");
    EXPECT_TRUE(device->analytics().loggedEvents().empty());
}

TEST(Analytics, TheAbsentPlatformAnswersMissing) {
    DeviceProfile p;
    p.analytics.present = false;
    DeviceWorld device(p);
    EXPECT_EQ(Check(device), DependencyStatus::Missing);
}

}  // namespace
}  // namespace Testing
