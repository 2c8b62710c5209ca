// The game's event vocabulary on the wire: each level and stage event with its number format
// and range, which sink gets it and in which order, the first start, and the native ad's.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/ServicesWorld.h"

namespace Testing {
namespace {

using MainGame::GameService::Tracking::GameTrackingService;
using MainGame::GameService::Tracking::IGameTrackingService;
using Names = std::vector<std::string>;

// One row of the event table: a call on the tracking service and the names each sink must receive
// for it, in order. An empty list is an expectation too, that this sink gets nothing, so a row
// with two empty lists describes a number that is out of range for both sinks.
struct GameEventCase {
    std::string name;
    std::function<void(IGameTrackingService&)> call;
    Names analytics;    // in order
    Names attribution;  // in order
    // googletest finds this by argument-dependent lookup and prints the row's name in a failure
    // message; without it the struct would appear as raw bytes.
    friend void PrintTo(const GameEventCase& c, std::ostream* os) { *os << c.name; }
};

// Both sinks' calls, in the order the journal has them: "analytics:NAME", "attribution:NAME".
Names SinkCalls(const Platform::Journal& journal, size_t from) {
    Names calls;
    // Starting at `from` leaves out what the journal held before the call under test.
    for (size_t i = from; i < journal.entries().size(); ++i) {
        const auto& e = journal.entries()[i];
        // The journal is shared by all the SDKs, so an entry counts only if both its SDK and its
        // call name match; anything else in it is passed over without disturbing the order.
        if (e.sdk == "analytics" && e.name == "LogEvent") calls.push_back("analytics:" + e.args["name"].get<std::string>());
        if (e.sdk == "attribution" && e.name == "SendEvent") calls.push_back("attribution:" + e.args["name"].get<std::string>());
    }
    return calls;
}

class GameEvents : public ::testing::TestWithParam<GameEventCase> {};

TEST_P(GameEvents, GoToTheirSinksWithTheirNumbersInTheirRanges) {
    ServicesWorld services;
    services.MakeServicesAndWaitUntilReady();
    // A fatal assertion inside the helper ends only the helper, so the test has to look for the
    // failure and leave by itself; going on would test sinks that never became ready.
    if (HasFatalFailure()) return;
    // Taken after the services are ready and before the call, so that SinkCalls sees only the
    // journal entries this event adds.
    const size_t mark = services->journal().entries().size();
    GetParam().call(GameTrackingService::Instance());

    Names analytics, attribution;
    for (const auto& e : services.analyticsEvents()) {
        analytics.push_back(e.name);
        EXPECT_TRUE(e.parameters.empty()) << e.name << " is sent without parameters";
    }
    for (const auto& e : services.attributionEvents()) {
        attribution.push_back(e.name);
        EXPECT_TRUE(e.values.empty()) << e.name;
    }
    EXPECT_EQ(analytics, GetParam().analytics) << services.JournalText();
    EXPECT_EQ(attribution, GetParam().attribution) << services.JournalText();
    // Analytics first, then attribution.
    Names expectedOrder;
    // The two lists compared above cannot show how the sinks interleave, so the order is checked
    // on the journal. For WinLevel(1) it must read "analytics:win_level_1", then
    // "attribution:completed_level_1".
    for (const auto& n : GetParam().analytics) expectedOrder.push_back("analytics:" + n);
    for (const auto& n : GetParam().attribution) expectedOrder.push_back("attribution:" + n);
    EXPECT_EQ(SinkCalls(services->journal(), mark), expectedOrder);
}

using G = IGameTrackingService;

// The rows sit on both sides of each limit. StartLevel reports levels 1 to 100. WinLevel has a
// different range per sink, 1 to 100 for analytics and 1 to 200 for attribution, so level 150
// reaches attribution alone and 201 reaches neither. Retry and skip have no such limit: 1234 and 0
// are still sent. TimeStage puts the stage before the minutes, so (2, 3) gives
// "start_stage_2_3min".
INSTANTIATE_TEST_SUITE_P(
    GameTracking, GameEvents,
    ::testing::Values(GameEventCase{"StartLevelZero", [](G& g) { g.StartLevel(0); }, {}, {}},
                      GameEventCase{"StartLevelOne", [](G& g) { g.StartLevel(1); }, {"start_level_1"}, {}},
                      GameEventCase{"StartLevelHundred", [](G& g) { g.StartLevel(100); }, {"start_level_100"}, {}},
                      GameEventCase{"StartLevelHundredAndOne", [](G& g) { g.StartLevel(101); }, {}, {}},
                      GameEventCase{"StartLevelNegative", [](G& g) { g.StartLevel(-4); }, {}, {}},
                      GameEventCase{"WinLevelZero", [](G& g) { g.WinLevel(0); }, {}, {}},
                      GameEventCase{"WinLevelOne", [](G& g) { g.WinLevel(1); }, {"win_level_1"}, {"completed_level_1"}},
                      GameEventCase{"WinLevelHundred", [](G& g) { g.WinLevel(100); }, {"win_level_100"}, {"completed_level_100"}},
                      GameEventCase{"WinLevelHundredAndOne", [](G& g) { g.WinLevel(101); }, {}, {"completed_level_101"}},
                      GameEventCase{"WinLevelHundredFifty", [](G& g) { g.WinLevel(150); }, {}, {"completed_level_150"}},
                      GameEventCase{"WinLevelTwoHundred", [](G& g) { g.WinLevel(200); }, {}, {"completed_level_200"}},
                      GameEventCase{"WinLevelTwoHundredAndOne", [](G& g) { g.WinLevel(201); }, {}, {}},
                      GameEventCase{"RetryLevel", [](G& g) { g.RetryLevel(7); }, {"retry_lv_7"}, {}},
                      GameEventCase{"RetryLevelBeyondTheLevelRange", [](G& g) { g.RetryLevel(1234); }, {"retry_lv_1234"}, {}},
                      GameEventCase{"SkipLevel", [](G& g) { g.SkipLevel(0); }, {"skip_lv_0"}, {}},
                      GameEventCase{"LoseLevel", [](G& g) { g.LoseLevel(2); }, {"lose_lv_2"}, {}},
                      GameEventCase{"StartStage", [](G& g) { g.StartStage(2); }, {"start_stage_2"}, {}},
                      GameEventCase{"TimeStage", [](G& g) { g.TimeStage(2, 3); }, {"start_stage_2_3min"}, {}},
                      GameEventCase{"TimeStageTenMinutes", [](G& g) { g.TimeStage(1, 10); }, {"start_stage_1_10min"}, {}},
                      GameEventCase{"CompleteStage", [](G& g) { g.CompleteStage(1); }, {"complete_stage_1"}, {"completed_stage_1"}},
                      GameEventCase{"FirstOpen", [](G& g) { g.FirstOpen(); }, {}, {"first_open", "f_open_game"}}),
    ByName{});

// The network goes into a parameter and not into the event name, unlike the level and stage
// numbers, and attribution hears nothing of it.
TEST(GameTracking, NativeLoadedNamesTheNetwork) {
    ServicesWorld services;
    services.MakeServicesAndWaitUntilReady();
    if (::testing::Test::HasFatalFailure()) return;
    GameTrackingService::Instance().NativeLoaded("testnetwork");
    // Fatal on purpose: the lines below index element 0, which must not be read from an empty
    // list. The same holds for the parameter count.
    ASSERT_EQ(services.analyticsEvents().size(), 1u);
    EXPECT_EQ(services.analyticsEvents()[0].name, "native_loaded");
    ASSERT_EQ(services.analyticsEvents()[0].parameters.size(), 1u);
    EXPECT_EQ(services.analyticsEvents()[0].parameters[0].name(), "ads_network");
    EXPECT_EQ(services.analyticsEvents()[0].parameters[0].value(), Platform::Analytics::Parameter::Value(std::string("testnetwork")));
    EXPECT_TRUE(services.attributionEvents().empty());
}

// A negative number keeps its sign in the name; the analytics platform does not take a "-" in
// an event name, so such an event is sent and refused there, as the journal says.
TEST(GameTracking, ANegativeNumberIsWrittenWithItsSign) {
    ServicesWorld services;
    services.MakeServicesAndWaitUntilReady();
    if (::testing::Test::HasFatalFailure()) return;
    GameTrackingService::Instance().LoseLevel(-3);
    // The two checks belong together: the journal entry shows that the call was made, and the
    // empty event list shows that the platform did not accept it. The second alone would also pass
    // if nothing had been sent.
    EXPECT_TRUE(services->journal().Contains("analytics.LogEvent", "\"name\":\"lose_lv_-3\""));
    EXPECT_TRUE(services.analyticsEvents().empty());
}

// The services are made but not waited for, so both sinks exist and neither is ready. The journal
// checks give no event name and so cover all four names the two calls would send; the log checks
// pick one name per sink, "complete_stage_1" for analytics and "f_open_game" for attribution.
TEST(GameTracking, EventsBeforeTheSinksAreReadyAreDropped) {
    ServicesWorld services;
    services.MakeServices();
    GameTrackingService::Instance().CompleteStage(1);
    GameTrackingService::Instance().FirstOpen();
    EXPECT_FALSE(services->journal().Contains("analytics.LogEvent"));
    EXPECT_FALSE(services->journal().Contains("attribution.SendEvent"));
    EXPECT_TRUE(services.LogContains("event 'complete_stage_1' dropped"));
    EXPECT_TRUE(services.LogContains("event 'f_open_game' dropped"));
}

// Only the device exists here, with no services on it. StartStage goes to analytics alone and
// FirstOpen to attribution alone, so each line shows that the missing sink is named correctly.
TEST(GameTracking, WithoutTheServicesAnEventIsDroppedWithALineSayingSo) {
    DeviceWorld device;
    GameTrackingService::Instance().StartStage(1);
    GameTrackingService::Instance().FirstOpen();
    EXPECT_TRUE(device.world.logSink().Contains("Tracking: event 'start_stage_1' dropped: there is no analytics service"));
    EXPECT_TRUE(device.world.logSink().Contains("Tracking: event 'first_open' dropped: there is no attribution service"));
}

}  // namespace
}  // namespace Testing
