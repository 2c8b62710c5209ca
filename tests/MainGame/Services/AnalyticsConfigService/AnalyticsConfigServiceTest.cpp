// The analytics service as the platforms see it: its start-up (defaults, dependency check,
// fetch) with its failure paths, the remote values readers get at each moment, and the events
// it sends, with the conversion of their parameters.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/ServicesWorld.h"

namespace Testing {
namespace {

using MainGame::Constants::ConfigConstants;
using MainGame::Services::AnalyticsConfigService::EventParams;
using MainGame::Services::AnalyticsConfigService::EventValue;
using MainGame::Services::AnalyticsConfigService::OtherValue;
using MainGame::Services::AnalyticsConfigService::RemoteValues;
using Platform::Analytics::Parameter;
using Value = Parameter::Value;

using Expected = std::vector<std::pair<std::string, Value>>;

// Flattens a logged event into pairs. Value equality includes the type, so an integer 1 does not
// match a double 1.0.
Expected ParametersOf(const Platform::Analytics::LoggedEvent& event) {
    Expected out;
    for (const auto& p : event.parameters) out.emplace_back(p.name(), p.value());
    return out;
}

// A settings asset whose values all differ from the record's defaults, so that a reader can
// tell them apart.
nlohmann::json TestRemoteSetting(nlohmann::json gameConfig = nlohmann::json::array()) {
    // The record's defaults include a reload time of 30, a minimum of 0 FPS and an enabled banner,
    // while this asset says 12, 24 and false. A read that gives 12 therefore proves that the asset
    // was used. The optional argument fills "GameConfig", whose entries add keys beyond the
    // built-in ones.
    return {{"BannerEnabled", false},       {"CollapsibleBannerEnabled", true}, {"MRecEnabled", true},
            {"IntersEnabled", false},       {"RewardedEnabled", false},         {"ResumeAdsEnabled", false},
            {"AdsInterval", 75},            {"CollapsibleBannerReloadTime", 12}, {"MinFPSInters", 24},
            {"RatingPopup", false},         {"ShowOpenAdsAdNetwork", false},    {"ShowOpenAdsAdNetworkFirstOpen", true},
            {"EnableRemindNotification", false}, {"GameConfig", std::move(gameConfig)}};
}

// The service on a device whose events can be sent: the analytics platform is ready, the
// remote values are waiting for a fetch that takes its time.
struct Analytics : ServicesTest {
    // Brings the service to the point where events go out, which is earlier than IsAvailable
    // turning true. The assertion inside ends only this helper, so a check that never completes is
    // recorded as a failure while the calling test goes on.
    void WaitForTracking() {
        // The check answers after its latency; the routine takes it up in a later step.
        ASSERT_TRUE(services().RunUntil([&] { return services()->journal().Contains("analytics.CheckAndFixDependenciesCompleted"); }, 5));
        services().Step(2);
    }
    // The one event the platform accepted; an empty one (and a failure) when there is not one.
    Platform::Analytics::LoggedEvent OnlyEvent() {
        // A non-fatal check, because GoogleTest's ASSERT macros can only be used in functions that
        // return void.
        EXPECT_EQ(services().analyticsEvents().size(), 1u) << services().JournalText();
        // Calling back() on an empty list is undefined, so an empty event stands in and the
        // caller's own comparisons fail normally.
        return services().analyticsEvents().empty() ? Platform::Analytics::LoggedEvent{} : services().analyticsEvents().back();
    }
};

// The argument list is flat and alternates names and values. Traced through: "a", 1 becomes the
// integer 1 widened to 64 bits, "b", "t" stays text, "c", true becomes the text "True", and "d"
// disappears with its absent value. The event itself is still sent.
TEST_F(Analytics, TheDocumentedExampleSendsAnIntegerAndTwoTextsAndSkipsTheAbsentValue) {
    services().MakeServices();
    WaitForTracking();
    services().analytics().LogEvent("x", {"a", 1, "b", "t", "c", true, "d", EventValue::Absent()});
    const auto event = OnlyEvent();
    EXPECT_EQ(event.name, "x");
    EXPECT_EQ(ParametersOf(event), (Expected{{"a", Value(int64_t{1})}, {"b", Value(std::string("t"))}, {"c", Value(std::string("True"))}}));
}

// One kind of value and what the platform must receive for it, including the type it arrives with.
struct ConversionCase {
    std::string name;
    EventValue value;
    std::optional<Value> sent;  // none: the pair is skipped
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture is already a complete test class, so the parameter is added through
// WithParamInterface. This keeps WaitForTracking and OnlyEvent usable in the rows.
class Conversion : public Analytics, public ::testing::WithParamInterface<ConversionCase> {};

// Every row of the conversion: what a value of each kind becomes, with its type.
TEST_P(Conversion, EachKindOfValueBecomesItsParameterOrIsSkipped) {
    services().MakeServices();
    WaitForTracking();
    // The tested pair stands between two ordinary ones. If a skipped value took its neighbour
    // along or shifted the pairing of names and values, "before" or "after" would come out wrong.
    services().analytics().LogEvent("conversion", {"before", "b", "v", GetParam().value, "after", int64_t{2}});
    Expected expected{{"before", Value(std::string("b"))}};
    // For a skipped kind the expected list is just "before" and "after", so a parameter sent with
    // an empty or placeholder value would fail.
    if (GetParam().sent) expected.emplace_back("v", *GetParam().sent);
    expected.emplace_back("after", Value(int64_t{2}));
    EXPECT_EQ(ParametersOf(OnlyEvent()), expected);
}

// Two rows guard precision. 0.1f is not the double 0.1, so the expected value is the float
// widened, not a rounded decimal. 9'007'199'254'740'993 is 2^53 + 1, which a double cannot hold,
// so an integer that passed through a double would arrive as ...992. Empty text is a value and is
// sent, whereas an absent value and a kind without a conversion are skipped.
INSTANTIATE_TEST_SUITE_P(
    Analytics, Conversion,
    ::testing::Values(ConversionCase{"Text", EventValue("TestNetwork"), Value(std::string("TestNetwork"))},
                      ConversionCase{"EmptyText", EventValue(""), Value(std::string())},
                      ConversionCase{"Float", EventValue(0.25f), Value(0.25)},
                      ConversionCase{"FloatWidenedExactly", EventValue(0.1f), Value(static_cast<double>(0.1f))},
                      ConversionCase{"Double", EventValue(1500.0 / 1'000'000), Value(0.0015)},
                      ConversionCase{"Int64", EventValue(int64_t{9'007'199'254'740'993}), Value(int64_t{9'007'199'254'740'993})},
                      ConversionCase{"Int32", EventValue(int32_t{-7}), Value(int64_t{-7})},
                      ConversionCase{"True", EventValue(true), Value(std::string("True"))},
                      ConversionCase{"False", EventValue(false), Value(std::string("False"))},
                      ConversionCase{"Absent", EventValue::Absent(), std::nullopt},
                      ConversionCase{"OtherKind", EventValue(OtherValue{"Vector3"}), std::nullopt}),
    ByName{});

// A malformed list never costs the event, only the incomplete part. A lone name, an empty list and
// a list whose only value is absent all give an event without parameters. In {"a", 1, "b"} the
// first pair survives and the trailing name is ignored.
TEST_F(Analytics, ListsWithoutAWholePairSendTheEventWithoutParameters) {
    services().MakeServices();
    WaitForTracking();
    services().analytics().LogEvent("one", {"a"});
    services().analytics().LogEvent("none", {});
    services().analytics().LogEvent("skipped", {"d", EventValue::Absent()});
    services().analytics().LogEvent("odd", {"a", 1, "b"});
    // Fatal, since the lines below index the events up to 3.
    ASSERT_EQ(services().analyticsEvents().size(), 4u) << services().JournalText();
    // The first three events are the ones without a whole pair. The fourth, "odd", is checked
    // separately because it keeps one.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(services().analyticsEvents()[i].parameters.empty()) << services().analyticsEvents()[i].name;
    EXPECT_EQ(ParametersOf(services().analyticsEvents()[3]), (Expected{{"a", Value(int64_t{1})}}));
}

// Events are not buffered. A call made before the dependency check has answered is lost, with a
// line in the log, and the caller has to send it again.
TEST_F(Analytics, AnEventBeforeTheDependencyCheckIsDroppedAndTheSameCallLaterIsSent) {
    services().MakeServices();
    services().analytics().LogEvent("early", {"a", 1});
    EXPECT_FALSE(services()->journal().Contains("analytics.LogEvent"));
    EXPECT_TRUE(services().LogContains("AnalyticsConfigService: event 'early' dropped: the analytics platform is not ready"));
    services().Step(5);  // the check is still out: nothing is queued to go later
    EXPECT_FALSE(services()->journal().Contains("analytics.LogEvent"));

    WaitForTracking();
    EXPECT_FALSE(services()->journal().Contains("analytics.LogEvent")) << "a dropped event is not sent later";
    services().analytics().LogEvent("early", {"a", 1});
    EXPECT_EQ(OnlyEvent().name, "early");
    // Two separate conditions: sending needs only the dependency check, while IsAvailable also
    // waits for the remote values. Code that waited for IsAvailable before logging would lose
    // events needlessly.
    EXPECT_FALSE(services().analytics().IsAvailable()) << "events go out before the remote values are in";
}

// Follows the same keys through three moments of the start-up. Before the defaults are installed
// reads give 0, false or empty text, then the asset's values, and after the fetch the server's
// values where it has them. For the interval that is 0, then 75, then 45.
TEST_F(Analytics, RemoteReadsGiveNothingBeforeTheDefaultsThenTheAssetThenTheServer) {
    TempFolder assets;
    WriteAsset(assets.path, "RemoteConfigSetting", TestRemoteSetting({{{"key", "theme_of_day"}, {"value", "night"}}}));
    // The server overrides only three keys. The minimum FPS and the resume ads are left out on
    // purpose of the comparison at the end, where they must keep the asset's values.
    auto& world = Make(QuickProfile({{"ads_interval", "45"}, {"banner_enabled", "true"}, {"theme_of_day", "sunny"}}), assets.path);
    // Lambdas, because each stage has to read again. A value stored once would hide the change
    // from one stage to the next.
    auto ads = [] { return RemoteValues::GetLong(ConfigConstants::KeyAdsInterval); };
    auto banner = [] { return RemoteValues::GetBool(ConfigConstants::KeyBannerEnabled); };
    auto fps = [] { return RemoteValues::GetLong(ConfigConstants::KeyMinFPSInters); };
    auto resume = [] { return RemoteValues::GetBool(ConfigConstants::KeyResumeAdsEnabled); };
    auto theme = [] { return RemoteValues::GetString("theme_of_day"); };

    world.MakeServices();
    // Nothing is installed yet, so a reader this early gets the type's zero value and cannot tell
    // it from a configured 0 or false.
    EXPECT_EQ(ads(), 0);
    EXPECT_FALSE(banner());
    EXPECT_EQ(fps(), 0);
    EXPECT_DOUBLE_EQ(RemoteValues::GetDouble(ConfigConstants::KeyAdsInterval), 0.0);
    EXPECT_EQ(theme(), "");

    ASSERT_TRUE(world.RunUntil([&] { return world->journal().Contains("remoteConfig.SetDefaultsCompleted"); }));
    EXPECT_EQ(ads(), 75);
    // False both before and after the defaults, so this line alone does not show that they were
    // installed. The interval of 75 above does.
    EXPECT_FALSE(banner());
    EXPECT_EQ(fps(), 24);
    EXPECT_FALSE(resume());
    EXPECT_DOUBLE_EQ(RemoteValues::GetDouble(ConfigConstants::KeyAdsInterval), 75.0);
    EXPECT_EQ(theme(), "night");
    // Readers already get useful values here, yet the flag stays false until the fetched ones are
    // active.
    EXPECT_FALSE(world.analytics().IsAvailable());

    ASSERT_TRUE(world.RunUntil([&] { return world.analytics().IsAvailable(); }));
    EXPECT_EQ(ads(), 45);
    // The server sends the text "true" over the asset's false, so this shows both the override and
    // the conversion from text.
    EXPECT_TRUE(banner());
    EXPECT_EQ(theme(), "sunny");
    EXPECT_EQ(fps(), 24) << "keys the server does not set keep their default";
    EXPECT_FALSE(resume());
}

// The defaults are handed over as one map from key to text. The comparison covers the whole map,
// so a key that is missing, renamed or added fails here, and a new built-in setting has to be
// entered in this table too.
TEST_F(Analytics, EveryBuiltInKeyIsInstalledWithTheAssetsValueAndTheGameConfigAsTexts) {
    TempFolder assets;
    WriteAsset(assets.path, "RemoteConfigSetting", TestRemoteSetting({{{"key", "show_native"}, {"value", "true"}}, {{"key", "level_cap"}, {"value", "12"}}}));
    auto& world = Make(QuickProfile(), assets.path);
    world.MakeServices();
    // Searched without stepping the world first, so the call to install the defaults must already
    // happen while the services are being made. Only its completion comes later.
    const auto calls = world->journal().Find("remoteConfig.SetDefaults");
    ASSERT_EQ(calls.size(), 1u);
    // Flags become "true" or "false" and numbers their decimal digits, so 75 is sent as "75". The
    // last two keys come from GameConfig and stand beside the thirteen built-in ones without any
    // prefix.
    EXPECT_EQ(calls[0].args["defaults"], (nlohmann::json{{"banner_enabled", "false"},
                                                         {"show_collap_ad", "true"},
                                                         {"mrec_enabled", "true"},
                                                         {"inters_enabled", "false"},
                                                         {"rewarded_enabled", "false"},
                                                         {"resume_ads", "false"},
                                                         {"ads_interval", "75"},
                                                         {"collapsible_reload_time", "12"},
                                                         {"min_fps_inters", "24"},
                                                         {"rating_popup", "false"},
                                                         {"show_open_ads", "false"},
                                                         {"show_open_ads_first_open", "true"},
                                                         {"remind_notification", "false"},
                                                         {"show_native", "true"},
                                                         {"level_cap", "12"}}));
}

// An asset may be partial. The interval of 50 comes from the asset, and every other built-in value
// read here must be the record's own default, for example a reload time of 30.
TEST_F(Analytics, FieldsTheAssetLeavesOutKeepTheRecordsDefaults) {
    TempFolder assets;
    WriteAsset(assets.path, "RemoteConfigSetting", {{"AdsInterval", 50}});
    auto& world = Make(QuickProfile(), assets.path);
    world.MakeServices();
    ASSERT_TRUE(world.RunUntil([&] { return world->journal().Contains("remoteConfig.SetDefaultsCompleted"); }));
    EXPECT_EQ(RemoteValues::GetLong(ConfigConstants::KeyAdsInterval), 50);
    EXPECT_EQ(RemoteValues::GetLong(ConfigConstants::KeyCollapsibleBannerReloadTime), 30);
    EXPECT_EQ(RemoteValues::GetLong(ConfigConstants::KeyMinFPSInters), 0);
    EXPECT_TRUE(RemoteValues::GetBool(ConfigConstants::KeyBannerEnabled));
    EXPECT_FALSE(RemoteValues::GetBool(ConfigConstants::KeyCollapsibleBannerEnabled));
    EXPECT_FALSE(RemoteValues::GetBool(ConfigConstants::KeyShowOpenAdsAdNetworkFirstOpen));
    EXPECT_TRUE(RemoteValues::GetBool(ConfigConstants::KeyRemindNotificationEnabled));
    // A key that nobody defines reads as false and raises no error, so a misspelt key looks just
    // like a disabled feature.
    EXPECT_FALSE(RemoteValues::GetBool("show_native")) << "no default and no server value";
}

// A key from the asset's GameConfig can be read as soon as the defaults are in, without the
// network.
TEST_F(Analytics, ShowNativeFromTheGameConfigReadsTrueBeforeAnyFetch) {
    TempFolder assets;
    WriteAsset(assets.path, "RemoteConfigSetting", {{"GameConfig", {{{"key", "show_native"}, {"value", "true"}}}}});
    Platform::DeviceProfile profile;
    // Keeps the fetch unfinished for the length of the test, so the true value can only have come
    // from the asset.
    profile.remoteConfig.fetchLatency = 100;
    auto& world = Make(profile, assets.path);
    world.MakeServices();
    EXPECT_FALSE(RemoteValues::GetBool("show_native"));
    ASSERT_TRUE(world.RunUntil([&] { return world->journal().Contains("remoteConfig.SetDefaultsCompleted"); }));
    EXPECT_TRUE(RemoteValues::GetBool("show_native"));
    // Confirms that the fetch had not completed when the value was read.
    EXPECT_FALSE(world->journal().Contains("remoteConfig.FetchAndActivateCompleted"));
}

// A GameConfig with a duplicate key and the text that the resulting exception must contain.
struct ClashCase {
    std::string name;
    nlohmann::json gameConfig;
    // Matched as a fragment of the exception, so other text around it does not matter.
    std::string message;
    friend void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the clash rows to the Analytics fixture, in the same way as Conversion does.
class KeyClash : public Analytics, public ::testing::WithParamInterface<ClashCase> {};

// Duplicate keys are found before anything is installed, so a bad asset leaves no half-filled set
// of defaults. The failure ends the whole routine: the dependency check and the fetch never start,
// and events are dropped for the rest of the run.
TEST_P(KeyClash, EndsTheStartUpBeforeAnyDefaultIsInstalled) {
    TempFolder assets;
    WriteAsset(assets.path, "RemoteConfigSetting", TestRemoteSetting(GetParam().gameConfig));
    // The server's 45 is there to show that it never arrives: the read below gives 0, neither 45
    // nor the asset's 75.
    auto& world = Make(QuickProfile({{"ads_interval", "45"}}), assets.path);
    world.MakeServices();
    // Gives the later steps of the start-up time to run, since the absence checks below would mean
    // little straight after creation.
    world.Advance(3);
    const auto exceptions = world.world.Exceptions();
    ASSERT_EQ(exceptions.size(), 1u) << world.JournalText();
    EXPECT_NE(exceptions[0].find(GetParam().message), std::string::npos) << exceptions[0];
    // Both rows begin with a valid "level_cap" entry, and even that one is not installed.
    EXPECT_FALSE(world->journal().Contains("remoteConfig.SetDefaults"));
    EXPECT_FALSE(world->journal().Contains("analytics.CheckAndFixDependencies"));
    EXPECT_FALSE(world->journal().Contains("remoteConfig.FetchAndActivate"));
    EXPECT_FALSE(world.analytics().IsAvailable());
    EXPECT_EQ(RemoteValues::GetLong(ConfigConstants::KeyAdsInterval), 0);
    // Logging after the failed start-up must be harmless to the caller: the event is dropped and
    // nothing is sent.
    world.analytics().LogEvent("after_the_failure");
    EXPECT_TRUE(world.analyticsEvents().empty());
}

// The index in the message counts from 0, so GameConfig[1] is the second entry, the one that
// repeats a key. The message also names the earlier owner, either the built-in table or another
// entry, so that whoever edits the asset can find both.
INSTANTIATE_TEST_SUITE_P(
    Analytics, KeyClash,
    ::testing::Values(ClashCase{"BuiltInKey",
                                {{{"key", "level_cap"}, {"value", "3"}}, {{"key", "ads_interval"}, {"value", "10"}}},
                                "GameConfig[1] of \"RemoteConfigSetting\" has the key \"ads_interval\", which the built-in key table already has"},
                      ClashCase{"TwoGameConfigEntries",
                                {{{"key", "level_cap"}, {"value", "3"}}, {{"key", "level_cap"}, {"value", "4"}}},
                                "GameConfig[1] of \"RemoteConfigSetting\" has the key \"level_cap\", which GameConfig[0] of \"RemoteConfigSetting\" already has"}),
    ByName{});

TEST_F(Analytics, AMissingSettingsAssetEndsTheStartUpAndSaysWhichAsset) {
    // No content resources at all: only an empty folder of the test's own.
    TempFolder empty;
    auto& world = Make(QuickProfile(), empty.path, false);
    // Creates the analytics service alone, so the single exception expected below belongs to its
    // start-up.
    world.MakeAnalytics();
    world.Advance(1);
    const auto exceptions = world.world.Exceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    // The asset's name has to be in the message, because nothing else in the failure says which
    // file is absent.
    EXPECT_NE(exceptions[0].find("\"RemoteConfigSetting\" cannot be loaded"), std::string::npos) << exceptions[0];
    EXPECT_FALSE(world->journal().Contains("remoteConfig.SetDefaults"));
    EXPECT_FALSE(world.analytics().IsAvailable());
}

// A failed fetch affects only the remote values. The dependency check has passed by then, so
// events are still sent, and the installed defaults still answer reads.
TEST_F(Analytics, AFetchThatFailsOfflineLeavesTheValuesUnavailableWhileEventsGoOut) {
    // Set before the services are made, so the fetch in the start-up meets the missing connection.
    services().SetOnline(false);
    services().MakeServices();
    services().Advance(4);
    EXPECT_TRUE(services()->journal().Contains("remoteConfig.FetchAndActivateFailed"));
    EXPECT_FALSE(services().analytics().IsAvailable());
    const auto exceptions = services().world.Exceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("fetching the remote values failed"), std::string::npos) << exceptions[0];
    services().analytics().LogEvent("offline_event", {"n", 3});
    EXPECT_EQ(OnlyEvent().name, "offline_event");
    // 40 is neither the 75 of TestRemoteSetting nor the 0 read before the defaults are installed,
    // so the defaults did survive the failed fetch.
    EXPECT_EQ(RemoteValues::GetLong(ConfigConstants::KeyAdsInterval), 40) << "the authored asset's value";
    // More time passes to show that no second attempt follows. The values stay unavailable once
    // the one fetch has failed.
    services().Advance(3);
    EXPECT_EQ(services()->journal().Count("remoteConfig.FetchAndActivate"), 1u) << "the routine runs once";
}

// The parameter is the name of a dependency status, which the profile makes the platform report.
class Unresolved : public Analytics, public ::testing::WithParamInterface<std::string> {};

// A bad status stops the routine after the defaults but before the fetch. Reads therefore give the
// asset's values, while neither events nor server values are available later in the run.
TEST_P(Unresolved, ADependencyStatusOtherThanAvailableKeepsBothFlagsFalseForTheRun) {
    Platform::DeviceProfile profile;
    profile.analytics.status = GetParam();
    auto& world = Make(profile);
    world.MakeServices();
    ASSERT_TRUE(world.RunUntil([&] { return world->journal().Contains("analytics.CheckAndFixDependenciesCompleted"); }));
    // Time for a fetch to begin if the routine went on after the error. The check for its absence
    // below relies on this.
    world.Advance(3);
    // The complete list is compared, so the error must be logged once, with no other error beside
    // it and with the status at its end. The colour tags are part of the logged text.
    EXPECT_EQ(world.world.Errors(),
              std::vector<std::string>{"<color=red><b><size=14>GameLog:</size></b></color> Could not resolve all analytics dependencies: " + GetParam()});
    EXPECT_FALSE(world.analytics().IsAvailable());
    EXPECT_FALSE(world->journal().Contains("remoteConfig.FetchAndActivate"));
    world.analytics().LogEvent("never_sent", {"a", 1});
    EXPECT_FALSE(world->journal().Contains("analytics.LogEvent"));
    EXPECT_TRUE(world.LogContains("event 'never_sent' dropped"));
    EXPECT_EQ(RemoteValues::GetLong(ConfigConstants::KeyAdsInterval), 40) << "readers keep the installed defaults";
}

// Each status must be handled alike, so one that slipped through as available would fail its own
// row.
INSTANTIATE_TEST_SUITE_P(Analytics, Unresolved,
                         ::testing::Values("Disabled", "Invalid", "Missing", "PermissionDenied", "UpdateRequired", "Updating", "Other"));

// The editor check is separate from readiness and holds even when everything else would allow
// sending.
TEST_F(Analytics, InsideTheEditorNothingIsSentEvenWhenThePlatformIsReady) {
    // Set before the services are made, so the whole start-up runs as it would in the editor.
    services().world.runtime.app().isEditor = true;
    services().MakeServices();
    // Waits for full availability, so that a platform that is not ready cannot be the reason for
    // the dropped event. The log line checked below names the editor as the reason.
    ASSERT_TRUE(services().RunUntil([&] { return services().analytics().IsAvailable(); }));
    services().analytics().LogEvent("in_editor", {"a", 1});
    EXPECT_FALSE(services()->journal().Contains("analytics.LogEvent"));
    EXPECT_TRUE(services().LogContains("event 'in_editor' dropped: inside the editor nothing is sent"));
}

// The service is single: a second one removes its own game object and repeats no part of the
// start-up. Otherwise the defaults would be installed twice and each token handled twice.
TEST_F(Analytics, ASecondInstanceStartsNothing) {
    services().MakeServices();
    auto& second = services().MakeAnalytics();
    EXPECT_FALSE(second.gameObject().IsAlive());
    // Gives the second instance a few frames in which its start-up could have run. The counts
    // below must stay at 1.
    services().Step(3);
    EXPECT_EQ(services()->journal().Count("remoteConfig.SetDefaults"), 1u);
    EXPECT_EQ(services()->journal().Count("messaging.AddTokenReceivedHandler"), 1u);
}

// Covers the handler's whole life: added with the first frame, called when the token arrives,
// removed with the service. The token identifies the device to the messaging service, so no log
// line may contain it.
TEST_F(Analytics, TheTokenHandlerIsAddedAtTheFirstFrameAndTheTokenIsNeverShown) {
    services().MakeServices();
    EXPECT_FALSE(services()->journal().Contains("messaging.AddTokenReceivedHandler")) << "not at creation";
    services().Step();
    EXPECT_TRUE(services()->journal().Contains("messaging.AddTokenReceivedHandler"));
    ASSERT_TRUE(services().RunUntil([&] { return services()->journal().Contains("messaging.TokenReceived"); }));
    // One more frame after the token arrives, so that a log line written in response is included
    // in the search.
    services().Step();
    for (const auto& line : services().world.logSink().Lines()) EXPECT_EQ(line.text.find("test-push-token"), std::string::npos) << line.text;

    // A service that goes takes its handler with it.
    Engine::Destroy(services().world.runtime.FindByPathSuffix("AnalyticsConfigService"));
    // The removal is checked after a further frame, once the destruction has been carried out.
    services().Step();
    EXPECT_TRUE(services()->journal().Contains("messaging.RemoveTokenReceivedHandler"));
}

// The caller gets a task that is still open on return, so success or failure is known only once it
// completes. The platform's own topic list confirms that the request took effect.
TEST_F(Analytics, TopicsAreSubscribedAndUnsubscribedThroughThePlatformsTask) {
    services().MakeServices();
    auto subscribed = services().analytics().SubscribeTopic("daily_reminder");
    EXPECT_FALSE(subscribed.IsCompleted());
    ASSERT_TRUE(services().RunUntil([&] { return subscribed.IsCompleted(); }));
    EXPECT_TRUE(subscribed.IsCompletedSuccessfully());
    EXPECT_EQ(services()->messaging().topics().count("daily_reminder"), 1u);

    auto unsubscribed = services().analytics().UnSubscribeTopic("daily_reminder");
    ASSERT_TRUE(services().RunUntil([&] { return unsubscribed.IsCompleted(); }));
    EXPECT_TRUE(unsubscribed.IsCompletedSuccessfully());
    EXPECT_EQ(services()->messaging().topics().count("daily_reminder"), 0u);

    // Without a connection the task still completes, but faulted. A caller that looks only at
    // IsCompleted would take this for a success.
    services().SetOnline(false);
    auto offline = services().analytics().SubscribeTopic("daily_reminder");
    ASSERT_TRUE(services().RunUntil([&] { return offline.IsCompleted(); }));
    EXPECT_TRUE(offline.IsFaulted()) << "the platform's failure reaches the caller";
}

// The trace shows what was really sent: the event after conversion, with a type beside each value.
// A dropped event leaves no entry, so the trace cannot suggest that it reached the platform.
TEST_F(Analytics, SentEventsGoToTheTraceWithTheirTypesAndDroppedOnesDoNot) {
    std::vector<nlohmann::json> events;
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        // Other kinds of trace entries may pass through the same writer, so only events are kept
        // for the count below.
        if (kind == "event") events.push_back(std::move(fields));
    });
    services().MakeServices();
    // Logged before the dependency check has answered and therefore dropped. Only "x" may be in
    // the list.
    services().analytics().LogEvent("too_early");
    WaitForTracking();
    services().analytics().LogEvent("x", {"a", 1, "b", "t", "c", 0.5, "d", EventValue::Absent()});
    ASSERT_EQ(events.size(), 1u);
    // The 1 is traced as "integer", the 0.5 as "double", and "d" is missing because its absent
    // value was skipped before the trace was written.
    EXPECT_EQ(events[0], (nlohmann::json{{"sink", "analytics"},
                                         {"name", "x"},
                                         {"parameters",
                                          {{{"name", "a"}, {"type", "integer"}, {"value", 1}},
                                           {{"name", "b"}, {"type", "string"}, {"value", "t"}},
                                           {{"name", "c"}, {"type", "double"}, {"value", 0.5}}}}}));
}

}  // namespace
}  // namespace Testing
