// The ad event catalogue on the wire: every operation, sent through the real analytics and
// attribution services, as the platforms accepted it (event names, parameters in order with
// their types, the attribution event), and the paid impressions reported to both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/ServicesWorld.h"

namespace Testing {
namespace {

using MainGame::Services::AdsService::Manager::AdsFailReason;
using MainGame::Services::AdsService::Tracking::AdTrackingService;
using MainGame::Services::AdsService::Tracking::IAdTrackingService;
using Platform::Analytics::Parameter;
using Platform::Attribution::MediationKind;
using Value = Parameter::Value;
using Params = std::vector<std::pair<std::string, Value>>;

// The literal goes through std::string first, so the Value holds text by construction, whatever a
// bare character pointer would convert to.
Value Text(const char* s) { return Value(std::string(s)); }

// An event as a test expects it. The parameters are a vector of name and value pairs, so comparing
// two of them checks count, order, names and value types at once.
struct AnalyticsEvent {
    std::string name;
    Params parameters;
};

// What one operation puts on the wire.
struct CatalogueCase {
    // Printed for the case by PrintTo, and the text to look for when a row fails.
    std::string name;
    // The service comes in as an argument because the rows are built before a ServicesWorld
    // exists. The test passes the instance that belongs to its own world.
    std::function<void(IAdTrackingService&)> call;
    // An empty optional means that no analytics event may be sent at all, as for CountInterShow.
    // An event with an empty parameter list, as for InterReady, must still be sent.
    std::optional<AnalyticsEvent> analytics;
    // The bare event name, since the test requires every attribution event of the catalogue to
    // have no values. Left empty, it asserts that none is sent.
    std::optional<std::string> attribution;
    // GoogleTest finds this overload through the argument's type. Without it a failing row would
    // be printed as the raw bytes of the struct.
    friend void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }
};

// Turns the platform's parameter objects into plain pairs, in the order they were logged, so that
// EXPECT_EQ can compare the whole list with the expected one.
Params ParametersOf(const Platform::Analytics::LoggedEvent& event) {
    Params out;
    for (const auto& p : event.parameters) out.emplace_back(p.name(), p.value());
    return out;
}

// The index of the first journal entry of `call` from `from` on, or the journal's size.
size_t IndexOf(const Platform::Journal& journal, std::string_view call, size_t from) {
    const auto& entries = journal.entries();
    // An entry matches on its SDK and call name joined by a dot, so "analytics.LogEvent" is an
    // entry with sdk "analytics" and name "LogEvent".
    for (size_t i = from; i < entries.size(); ++i)
        if (entries[i].sdk + "." + entries[i].name == call) return i;
    // No index exceeds the size, so when the call expected first is absent, a check that it comes
    // before another call fails.
    return entries.size();
}

// No state is shared between the rows: each test body builds its own ServicesWorld, so the events
// counted there come from one operation.
class Catalogue : public ::testing::TestWithParam<CatalogueCase> {};

// Runs one row against started services, then checks three things: the analytics event, the
// attribution event and, when the row has both, their order in the journal. An expectation left
// empty is checked as well, so an operation that begins to send something extra fails its row.
TEST_P(Catalogue, EachOperationSendsItsAnalyticsEventThenItsAttributionEvent) {
    ServicesWorld services;
    services.MakeServicesAndWaitUntilReady();
    // A fatal assertion inside the helper returns only from the helper. Without this check the
    // test would go on with services that never became ready.
    if (HasFatalFailure()) return;
    // Taken after the start-up, so that the order check below looks only at journal entries made
    // by the operation itself.
    const size_t journalMark = services->journal().entries().size();

    GetParam().call(AdTrackingService::Instance());

    const auto& sent = services.analyticsEvents();
    if (const auto& expected = GetParam().analytics) {
        // This has to be a fatal assertion: the next lines read element 0, which does not exist
        // when nothing was sent.
        ASSERT_EQ(sent.size(), 1u) << services.JournalText();
        EXPECT_EQ(sent[0].name, expected->name);
        EXPECT_EQ(ParametersOf(sent[0]), expected->parameters);
    } else {
        // The row expects silence here, for instance CountInterShow, which reports to attribution
        // alone.
        EXPECT_TRUE(sent.empty()) << services.JournalText();
    }
    const auto& attributed = services.attributionEvents();
    if (const auto& expected = GetParam().attribution) {
        ASSERT_EQ(attributed.size(), 1u) << services.JournalText();
        EXPECT_EQ(attributed[0].name, *expected);
        EXPECT_TRUE(attributed[0].values.empty()) << "attribution events of the catalogue carry no parameters";
    } else {
        EXPECT_TRUE(attributed.empty()) << services.JournalText();
    }
    // With only one of the two events there is no order to check, and the search for the other
    // would just give the journal's size.
    if (GetParam().analytics && GetParam().attribution) {
        EXPECT_LT(IndexOf(services->journal(), "analytics.LogEvent", journalMark),
                  IndexOf(services->journal(), "attribution.SendEvent", journalMark));
    }
}

using S = IAdTrackingService;

// Each row gives the call, then what must arrive, and the two do not always match one to one.
// RewardShow("Chapter2", "TestNetwork") sends only the type, RewardShowFail only the error, while
// RewardClickToShow with an empty network still sends "ads_network" as empty text. CountInterShow
// puts its number into the event name: 3 gives "af_inters_displayed_3_times". The load failures of
// the banner and the MRec arrive as "banner_show_fail" and "mrec_show_fail". A change to any of
// these strings changes what the platforms receive.
INSTANTIATE_TEST_SUITE_P(
    AdTracking, Catalogue,
    ::testing::Values(
        CatalogueCase{"BannerShow", [](S& s) { s.BannerShow("TestNetwork"); }, AnalyticsEvent{"banner_show", {{"ads_network", Text("TestNetwork")}}}, {}},
        CatalogueCase{"BannerClick", [](S& s) { s.BannerClick("TestNetwork"); }, AnalyticsEvent{"banner_click", {{"ads_network", Text("TestNetwork")}}}, {}},
        CatalogueCase{"BannerLoadFail", [](S& s) { s.BannerLoadFail("509"); }, AnalyticsEvent{"banner_show_fail", {{"error", Text("509")}}}, {}},
        CatalogueCase{"InterReady", [](S& s) { s.InterReady(); }, AnalyticsEvent{"inters_ready", {}}, "af_inters_api_called"},
        CatalogueCase{"InterCanShow", [](S& s) { s.InterCanShow("QuitGame"); }, AnalyticsEvent{"inters_can_show", {{"source", Text("QuitGame")}}},
                      "af_inters_ad_eligible"},
        CatalogueCase{"InterNotReadyNoFills", [](S& s) { s.InterNotReady("PlayGame", AdsFailReason::NoFills); },
                      AnalyticsEvent{"inters_not_ready", {{"source", Text("PlayGame")}, {"reason", Text("NoFills")}}}, {}},
        CatalogueCase{"InterNotReadyNoInternet", [](S& s) { s.InterNotReady("Resume", AdsFailReason::NoInternet); },
                      AnalyticsEvent{"inters_not_ready", {{"source", Text("Resume")}, {"reason", Text("NoInternet")}}}, {}},
        CatalogueCase{"InterNotReadyLowFPS", [](S& s) { s.InterNotReady("QuitGame", AdsFailReason::LowFPS); },
                      AnalyticsEvent{"inters_not_ready", {{"source", Text("QuitGame")}, {"reason", Text("LowFPS")}}}, {}},
        CatalogueCase{"InterLoadFailed", [](S& s) { s.InterLoadFailed("509", "No fill"); },
                      AnalyticsEvent{"inters_load_fail", {{"error_code", Text("509")}, {"message", Text("No fill")}}}, {}},
        CatalogueCase{"InterShowFail", [](S& s) { s.InterShowFail("GameWin", "TestNetwork", "530"); },
                      AnalyticsEvent{"inters_show_fail", {{"source", Text("GameWin")}, {"ads_network", Text("TestNetwork")}, {"error", Text("530")}}}, {}},
        CatalogueCase{"InterShow", [](S& s) { s.InterShow("QuitGame", "TestNetwork"); },
                      AnalyticsEvent{"inters_show", {{"source", Text("QuitGame")}, {"ads_network", Text("TestNetwork")}}}, "af_inters_displayed"},
        CatalogueCase{"InterClose", [](S& s) { s.InterClose("QuitGame", "TestNetwork"); },
                      AnalyticsEvent{"inters_close", {{"source", Text("QuitGame")}, {"ads_network", Text("TestNetwork")}}}, {}},
        CatalogueCase{"InterClick", [](S& s) { s.InterClick("QuitGame", "TestNetwork"); },
                      AnalyticsEvent{"inters_click", {{"source", Text("QuitGame")}, {"ads_network", Text("TestNetwork")}}}, {}},
        CatalogueCase{"CountInterShow", [](S& s) { s.CountInterShow(3); }, {}, "af_inters_displayed_3_times"},
        CatalogueCase{"CountInterShowTwenty", [](S& s) { s.CountInterShow(20); }, {}, "af_inters_displayed_20_times"},
        CatalogueCase{"InterClickToShow", [](S& s) { s.InterClickToShow("PlayGame"); },
                      AnalyticsEvent{"inters_click_to_show", {{"source", Text("PlayGame")}}}, {}},
        CatalogueCase{"RewardReady", [](S& s) { s.RewardReady(); }, AnalyticsEvent{"rewarded_ready", {}}, "af_rewarded_api_called"},
        CatalogueCase{"RewardedLoadFailed", [](S& s) { s.RewardedLoadFailed("520", "No connection"); },
                      AnalyticsEvent{"rewarded_load_fail", {{"error_code", Text("520")}, {"message", Text("No connection")}}}, {}},
        CatalogueCase{"RewardClickToShow", [](S& s) { s.RewardClickToShow("Chapter2", ""); },
                      AnalyticsEvent{"rewarded_click_to_show", {{"type", Text("Chapter2")}, {"ads_network", Text("")}}}, "af_rewarded_ad_eligible"},
        CatalogueCase{"RewardNotReady", [](S& s) { s.RewardNotReady("CashBonus", AdsFailReason::NoInternet); },
                      AnalyticsEvent{"rewarded_not_ready", {{"type", Text("CashBonus")}, {"reason", Text("NoInternet")}}}, {}},
        CatalogueCase{"RewardShow", [](S& s) { s.RewardShow("Chapter2", "TestNetwork"); }, AnalyticsEvent{"rewarded_show", {{"type", Text("Chapter2")}}},
                      "af_rewarded_ad_displayed"},
        CatalogueCase{"RewardShowFail", [](S& s) { s.RewardShowFail("Chapter2", "530"); }, AnalyticsEvent{"rewarded_show_fail", {{"error", Text("530")}}}, {}},
        CatalogueCase{"RewardClick", [](S& s) { s.RewardClick("Chapter2", "TestNetwork"); }, AnalyticsEvent{"rewarded_click", {{"type", Text("Chapter2")}}}, {}},
        CatalogueCase{"RewardComplete", [](S& s) { s.RewardComplete("Chapter2", "TestNetwork"); },
                      AnalyticsEvent{"rewarded_complete", {{"type", Text("Chapter2")}}}, {}},
        CatalogueCase{"RewardSkip", [](S& s) { s.RewardSkip("SkipGame"); }, AnalyticsEvent{"rewarded_skip", {{"type", Text("SkipGame")}}}, {}},
        CatalogueCase{"MRecShow", [](S& s) { s.MRecShow("testnetwork"); }, AnalyticsEvent{"mrec_show", {{"ads_network", Text("testnetwork")}}}, {}},
        CatalogueCase{"MRecClick", [](S& s) { s.MRecClick("testnetwork"); }, AnalyticsEvent{"mrec_click", {{"ads_network", Text("testnetwork")}}}, {}},
        CatalogueCase{"MRecLoadFail", [](S& s) { s.MRecLoadFail("3"); }, AnalyticsEvent{"mrec_show_fail", {{"error", Text("3")}}}, {}}),
    ByName{});

// --- paid impressions ---------------------------------------------------------------------------

Platform::AdNetwork::AdValue Micros(int64_t micros) {
    // The value's own currency code is not what is reported.
    return {micros, Platform::AdNetwork::Precision::Exact, "EUR"};
}

// One paid impression and its two reports: the analytics event with all its parameters, and the
// revenue record for attribution.
struct PaidCase {
    std::string name;
    // Takes no service, unlike the catalogue's calls, because one row goes through
    // GameTrackingService instead of AdTrackingService.
    std::function<void()> call;
    Params impression;  // "ad_impression" as sent
    std::string monetizationNetwork;
    // Direct for the ads reported with an AdValue, Mediation for those reported with a mediation
    // impression record.
    MediationKind kind;
    // Compared with EXPECT_EQ, so exactly and without tolerance. Small amounts are written as the
    // division 1500 / 1'000'000.0 to give the very same double.
    double revenue;
    friend void PrintTo(const PaidCase& c, std::ostream* os) { *os << c.name; }
};

// The six parameters in the order they must be sent. The currency is fixed to "USD" and the value
// is a double, so an amount sent as an integer or as text would not compare equal.
Params Impression(const char* platform, const char* source, const char* unit, const char* format, double value) {
    return {{"ad_platform", Text(platform)}, {"ad_source", Text(source)}, {"ad_unit_name", Text(unit)},
            {"ad_format", Text(format)},     {"currency", Text("USD")},   {"value", Value(value)}};
}

class Paid : public ::testing::TestWithParam<PaidCase> {};

// One call must give exactly one "ad_impression" event and exactly one revenue record. The amount
// is checked in both, so the two platforms cannot drift apart unnoticed.
TEST_P(Paid, AnImpressionGoesToAnalyticsAndItsRevenueToAttribution) {
    ServicesWorld services;
    services.MakeServicesAndWaitUntilReady();
    if (HasFatalFailure()) return;
    GetParam().call();
    // Guards the reads of element 0 below, as does the same check on the revenues.
    ASSERT_EQ(services.analyticsEvents().size(), 1u) << services.JournalText();
    EXPECT_EQ(services.analyticsEvents()[0].name, "ad_impression");
    EXPECT_EQ(ParametersOf(services.analyticsEvents()[0]), GetParam().impression);
    ASSERT_EQ(services.revenues().size(), 1u) << services.JournalText();
    const auto& r = services.revenues()[0];
    EXPECT_EQ(r.monetizationNetwork, GetParam().monetizationNetwork);
    EXPECT_EQ(r.mediation, GetParam().kind);
    EXPECT_EQ(r.revenue, GetParam().revenue);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_TRUE(r.additional.empty());
    EXPECT_TRUE(services.attributionEvents().empty()) << "revenue is not an attribution event";
}

// The first three texts come back in the expected event as source, unit name and format.
// "QuitGame" and "auction-1" appear in none of the expected parameters. The revenue is optional
// because a record can come without one.
Platform::Mediation::Impression Mediated(std::optional<double> revenue) {
    return {"TestNetwork", "test_instance", "interstitial", "QuitGame", "auction-1", revenue};
}

// For the direct ads, platform and source are both the network, and unit name and format share one
// text. The mediated rows differ: "TestMediation" is the platform, "TestNetwork" the source and
// "test_instance" the unit. A mediated record without revenue is still reported to both sides,
// with an amount of 0.0.
INSTANTIATE_TEST_SUITE_P(
    AdTracking, Paid,
    ::testing::Values(
        PaidCase{"MRecOneDollar", [] { auto v = Micros(1'000'000); AdTrackingService::Instance().MRecAdPaidEvent(&v); },
                 Impression("TestNetwork", "TestNetwork", "MRec", "MRec", 1.0), "TestNetwork", MediationKind::Direct, 1.0},
        PaidCase{"OpenAdsQuarter", [] { auto v = Micros(250'000); AdTrackingService::Instance().OpenAdPaidEvent(&v); },
                 Impression("TestNetwork", "TestNetwork", "Open Ads", "Open Ads", 0.25), "TestNetwork", MediationKind::Direct, 0.25},
        PaidCase{"CollapsibleBanner", [] { auto v = Micros(1'500); AdTrackingService::Instance().CollapsibleBannerAdPaidEvent(&v); },
                 Impression("TestNetwork", "TestNetwork", "Collapsible Banner", "Collapsible Banner", 1500 / 1'000'000.0), "TestNetwork",
                 MediationKind::Direct, 1500 / 1'000'000.0},
        PaidCase{"NativeThroughTheGameTwin", [] {
                     // The same kind of report reached through the game's own tracking service,
                     // where the caller supplies the format text. "Native Ads" therefore has to
                     // come back as both unit name and format.
                     auto v = Micros(1'500);
                     MainGame::GameService::Tracking::GameTrackingService::Instance().TrackingNetworkAdPaidEvent("Native Ads", &v);
                 },
                 Impression("TestNetwork", "TestNetwork", "Native Ads", "Native Ads", 1500 / 1'000'000.0), "TestNetwork", MediationKind::Direct,
                 1500 / 1'000'000.0},
        PaidCase{"Mediated", [] { auto i = Mediated(0.0123); AdTrackingService::Instance().AdRevenuePaidEvent(&i); },
                 Impression("TestMediation", "TestNetwork", "test_instance", "interstitial", 0.0123), "TestNetwork", MediationKind::Mediation, 0.0123},
        PaidCase{"MediatedWithoutRevenue", [] { auto i = Mediated(std::nullopt); AdTrackingService::Instance().AdRevenuePaidEvent(&i); },
                 Impression("TestMediation", "TestNetwork", "test_instance", "interstitial", 0.0), "TestNetwork", MediationKind::Mediation, 0.0}),
    ByName{});

// A null pointer must end each paid operation before either report is made. This covers the
// AdValue and the mediation paths as well as the game's twin.
TEST(AdTrackingPaid, NoValueOrRecordSendsNothing) {
    ServicesWorld services;
    services.MakeServicesAndWaitUntilReady();
    if (::testing::Test::HasFatalFailure()) return;
    auto& tracking = AdTrackingService::Instance();
    tracking.MRecAdPaidEvent(nullptr);
    tracking.OpenAdPaidEvent(nullptr);
    tracking.CollapsibleBannerAdPaidEvent(nullptr);
    tracking.AdRevenuePaidEvent(nullptr);
    MainGame::GameService::Tracking::GameTrackingService::Instance().TrackingNetworkAdPaidEvent("Native Ads", nullptr);
    // The whole journal is searched, start-up included, so this also requires that starting the
    // services logs no analytics event and no revenue.
    EXPECT_FALSE(services->journal().Contains("analytics.LogEvent"));
    EXPECT_FALSE(services->journal().Contains("attribution.LogRevenue"));
}

// The two reports do not depend on each other: while attribution is still initialising, the
// impression reaches analytics and the revenue is left out.
TEST(AdTrackingPaid, RevenueBeforeAttributionIsReadyReachesAnalyticsOnly) {
    Platform::DeviceProfile profile;
    // Long enough that attribution is still initialising when analytics becomes available, which
    // is the gap this test needs.
    profile.attribution.initDelay = 100;
    ServicesWorld services(profile);
    services.MakeServices();
    // Tracking is asked for before attribution is ready, so the missing revenue below cannot be
    // put down to a request that was never made.
    services.attribution().StartRevenueTracking();
    // Waits for analytics alone. The helper that waits until everything is ready would also wait
    // out the attribution delay.
    ASSERT_TRUE(services.RunUntil([&] { return services.analytics().IsAvailable(); }));
    auto value = Micros(1'000'000);
    AdTrackingService::Instance().OpenAdPaidEvent(&value);
    auto impression = Mediated(0.5);
    AdTrackingService::Instance().AdRevenuePaidEvent(&impression);
    // One event from the direct ad and one from the mediated impression, so both paths are
    // covered.
    EXPECT_EQ(services.analyticsEvents().size(), 2u);
    EXPECT_FALSE(services->journal().Contains("attribution.LogRevenue")) << "not even offered to the SDK";
}

// The names the reports carry are the names the stand-ins give the network: its ads' source,
// and the network the mediation SDK says served an ad.
TEST(AdTrackingNames, TheNetworksNameIsTheOneTheAdSdksReportAndItsShortNameIsItInLowerCase) {
    EXPECT_EQ(AdTrackingService::AdNetworkName, Platform::AdFormatProfile{}.network);
    std::string lower(AdTrackingService::AdNetworkName);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(AdTrackingService::AdNetworkShortName, lower);
    // Mediated impressions carry the mediation's name as platform and the network's as source.
    // With equal names the two could not be told apart in a report.
    EXPECT_NE(AdTrackingService::MediationName, AdTrackingService::AdNetworkName);
}

}  // namespace
}  // namespace Testing
