// The attribution service as the attribution SDK sees it: started with the deployment's key,
// events as text maps once the SDK is initialised, and revenue with its mediation kind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MainGame/Services/ServicesWorld.h"

namespace Testing {
namespace {

using MainGame::Services::AnalyticsConfigService::EventValue;
using MainGame::Services::AnalyticsConfigService::OtherValue;
using MainGame::Services::AttributionService::AdRevenueSource;
using Platform::Attribution::MediationKind;
using Platform::Attribution::TextMap;

struct Attribution : ServicesTest {
    void WaitUntilInitialised() {
        ASSERT_TRUE(services().RunUntil([&] { return services().attribution().IsAvailable(); }, 5)) << services().JournalText();
    }
};

TEST_F(Attribution, StartsTheSdkWithTheDevelopersKeyAndNoApplicationId) {
    services().MakeAttribution();
    const auto init = services()->journal().Find("attribution.Init");
    ASSERT_EQ(init.size(), 1u);
    // The whole argument object is compared, so one more field in the journal entry would fail
    // here. The entry carries the key's length, not its text.
    EXPECT_EQ(init[0].args, (nlohmann::json{{"devKeyLength", 22}, {"appId", ""}}));
    EXPECT_TRUE(services()->journal().Contains("attribution.Start"));
    EXPECT_FALSE(services().attribution().IsAvailable());
    // The profile's initDelay of 1 s.
    services().Advance(0.9);
    EXPECT_FALSE(services().attribution().IsAvailable());
    // The total is now 1.1 s, just past the delay, after a check at 0.9 s just short of it. A
    // different delay in the profile needs both steps changed.
    services().Advance(0.2);
    EXPECT_TRUE(services().attribution().IsAvailable());
    EXPECT_TRUE(services().world.Errors().empty());
}

TEST_F(Attribution, EventsTravelAsTextMapsWithoutAbsentValuesOrAnOddLastElement) {
    services().MakeAttribution();
    WaitUntilInitialised();
    // Names and values alternate. Fifteen elements make seven pairs and one name left over;
    // "skipped" falls out for its absent value and "orphan" for having none, so six pairs arrive.
    services().attribution().LogEvent("level_done", {"level", 3, "mode", "night", "perfect", true, "skipped", EventValue::Absent(), "score",
                                                     0.25, "big", int64_t{1} << 40, "thing", OtherValue{"Vector3"}, "orphan"});
    ASSERT_EQ(services().attributionEvents().size(), 1u) << services().JournalText();
    const auto& event = services().attributionEvents()[0];
    EXPECT_EQ(event.name, "level_done");
    // Values arrive as text: true becomes "True" with a capital, and 1 << 40 becomes
    // 1099511627776, which would not survive a narrowing to 32 bits.
    EXPECT_EQ(event.values, (TextMap{{"level", "3"}, {"mode", "night"}, {"perfect", "True"}, {"score", "0.25"},
                                     {"big", "1099511627776"}, {"thing", "Vector3"}}));
    services().attribution().LogEvent("plain");
    ASSERT_EQ(services().attributionEvents().size(), 2u);
    EXPECT_TRUE(services().attributionEvents()[1].values.empty());
}

TEST_F(Attribution, EventsBeforeTheSdkIsInitialisedAreDroppedWithALineSayingSo) {
    services().MakeAttribution();
    services().attribution().LogEvent("too_early");
    EXPECT_FALSE(services()->journal().Contains("attribution.SendEvent")) << "the SDK is not even asked";
    EXPECT_TRUE(services().LogContains("AttributionService: event 'too_early' dropped: attribution is not initialised"));
    WaitUntilInitialised();
    EXPECT_TRUE(services().attributionEvents().empty()) << "nothing is queued";
    // The same name goes through now, so the earlier drop depended on the moment and not on the
    // event.
    services().attribution().LogEvent("too_early");
    EXPECT_EQ(services().attributionEvents().size(), 1u);
}

TEST_F(Attribution, InsideTheEditorNothingIsSent) {
    services().world.runtime.app().isEditor = true;
    services().MakeAttribution();
    // The wait has to succeed in the editor too: the SDK initialises there, and only the sending
    // is held back.
    WaitUntilInitialised();
    services().attribution().LogEvent("in_editor", {"a", "b"});
    EXPECT_FALSE(services()->journal().Contains("attribution.SendEvent"));
    EXPECT_TRUE(services().LogContains("AttributionService: event 'in_editor' dropped: inside the editor nothing is sent"));
}

TEST_F(Attribution, AnAbsentSdkIsNeverAvailable) {
    Platform::DeviceProfile profile;
    profile.attribution.present = false;
    auto& world = Make(profile);
    world.MakeAttribution();
    // A fixed stretch of time replaces WaitUntilInitialised, which would fail here, since
    // availability is not meant to come.
    world.Advance(3);
    EXPECT_FALSE(world.attribution().IsAvailable());
    world.attribution().LogEvent("nowhere");
    EXPECT_FALSE(world->journal().Contains("attribution.SendEvent"));
}

struct RevenueCase {
    std::string name;
    AdRevenueSource source;
    MediationKind kind;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of the struct's raw bytes.
    friend void PrintTo(const RevenueCase& c, std::ostream* os) { *os << c.name; }
};

class Revenue : public Attribution, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(Revenue, ReachesTheConnectorWithItsMediationKind) {
    services().MakeAttribution();
    WaitUntilInitialised();
    // Revenue logged before this call is refused by the SDK, so the order of these two calls
    // matters.
    services().attribution().StartRevenueTracking();
    services().attribution().LogAdRevenue("TestNetwork", GetParam().source, 0.0125, "USD", {{"placement", "QuitGame"}});
    ASSERT_EQ(services().revenues().size(), 1u) << services().JournalText();
    const auto& r = services().revenues()[0];
    EXPECT_EQ(r.monetizationNetwork, "TestNetwork");
    EXPECT_EQ(r.mediation, GetParam().kind);
    EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.additional, (TextMap{{"placement", "QuitGame"}}));
}

INSTANTIATE_TEST_SUITE_P(Attribution, Revenue,
                         ::testing::Values(RevenueCase{"Network", AdRevenueSource::Network, MediationKind::Direct},
                                           RevenueCase{"Mediation", AdRevenueSource::Mediation, MediationKind::Mediation},
                                           RevenueCase{"OtherMediation", AdRevenueSource::OtherMediation, MediationKind::OtherMediation},
                                           // A value outside the three, from a cast: the network's own.
                                           RevenueCase{"Unknown", static_cast<AdRevenueSource>(9), MediationKind::Direct}),
                         ByName{});

TEST_F(Attribution, RevenueBeforeTheConnectorStartsIsDroppedByTheSdk) {
    services().MakeAttribution();
    WaitUntilInitialised();
    services().attribution().LogAdRevenue("TestNetwork", AdRevenueSource::Network, 0.5, "USD", {});
    EXPECT_TRUE(services().revenues().empty());
    // The entry shows that the service passed the revenue on and the SDK refused it, whereas an
    // early event does not reach the SDK. StartRevenueTracking is the one step left out here.
    EXPECT_TRUE(services()->journal().Contains("attribution.LogRevenue", "\"accepted\":false"));
}

TEST_F(Attribution, WithoutItsSettingsAssetTheSdkIsNotStartedAndTheErrorSaysWhy) {
    TempFolder empty;
    auto& world = Make(QuickProfile(), empty.path, false);
    world.MakeAttribution();
    EXPECT_FALSE(world->journal().Contains("attribution.Init"));
    EXPECT_FALSE(world->journal().Contains("attribution.Start"));
    // One missing asset gives exactly one error line; the size is asserted first because the next
    // check indexes the list.
    ASSERT_EQ(world.world.Errors().size(), 1u);
    EXPECT_NE(world.world.Errors()[0].find("\"SDKConfigSetting\" cannot be loaded"), std::string::npos) << world.world.Errors()[0];
    world.Advance(2);
    EXPECT_FALSE(world.attribution().IsAvailable());
}

}  // namespace
}  // namespace Testing
