/*
 * Checks where a remote config value comes from and how its text is read. The profile's values
 * play the server: they reach a reader once FetchAndActivate has completed, and until then a key
 * answers from the installed defaults, or with no source at all. Both SetDefaults and the fetch
 * are asynchronous, so the fixture's helpers step the device until the result is complete. The
 * parsing table needs no device and builds its ConfigValue directly.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "Engine/Core/Task.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::RemoteConfig;

struct Remote : ::testing::Test {
    explicit Remote(DeviceProfile p = {}) : device(std::move(p)) {}
    RemoteConfigSdk& sdk() { return device->remoteConfig(); }
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    void InstallDefaults(const std::map<std::string, DefaultValue>& defaults) {
        auto done = sdk().SetDefaults(defaults);
        ASSERT_TRUE(device.RunUntil([&] { return done.IsCompleted(); }));
    }
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. Whether the fetch
    // succeeded is left to the caller, so the failure cases can use this too.
    AsyncResult<bool> Fetch() {
        auto result = sdk().FetchAndActivate();
        EXPECT_TRUE(device.RunUntil([&] { return result.IsCompleted(); }));
        return result;
    }
    DeviceWorld device;
};

TEST_F(Remote, ValuesComeFromNothingThenTheDefaultsThenTheServer) {
    // The server has 45 from the start, yet the key reads 0, then 30, and 45 only after the fetch:
    // setting the profile alone changes nothing for the reader.
    device->profile().remoteConfig.values = {{"ads_interval", "45"}};
    EXPECT_EQ(sdk().GetValue("ads_interval").AsLong(), 0);
    auto done = sdk().SetDefaults({{"ads_interval", int64_t{30}}, {"banner_enabled", true}});
    EXPECT_EQ(sdk().GetValue("ads_interval").Source(), ValueSource::None) << "installing takes a step";
    ASSERT_TRUE(device.RunUntil([&] { return done.IsCompleted(); }));
    EXPECT_EQ(sdk().GetValue("ads_interval").AsLong(), 30);
    EXPECT_EQ(sdk().GetValue("ads_interval").Source(), ValueSource::Default);

    auto fetched = Fetch();
    ASSERT_TRUE(fetched.IsCompletedSuccessfully());
    EXPECT_TRUE(fetched.Result());
    EXPECT_EQ(sdk().GetValue("ads_interval").AsLong(), 45);
    EXPECT_EQ(sdk().GetValue("ads_interval").Source(), ValueSource::Server);
    EXPECT_TRUE(sdk().GetValue("banner_enabled").AsBool()) << "a default where the server has none";
    // Result() throws for a faulted fetch, so a plain false also tells that this second fetch went
    // through.
    EXPECT_FALSE(Fetch().Result()) << "nothing changed on the server";
}

TEST_F(Remote, TheFetchLatencyComesFromTheProfile) {
    device->profile().remoteConfig.fetchLatency = 4;
    auto result = sdk().FetchAndActivate();
    // The two checks stand at 3.9 s and 4.1 s, a tenth on either side of the 4 s latency, so the
    // exact frame of completion does not matter.
    device.Advance(3.9);
    EXPECT_FALSE(result.IsCompleted());
    device.Advance(0.2);
    EXPECT_TRUE(result.IsCompleted());
}

struct FetchFailure {
    const char* name;
    // Runs before the defaults are installed, so the offline case also shows that installing them
    // needs no connection.
    std::function<void(DeviceWorld&)> arrange;
    int code;
    friend void PrintTo(const FetchFailure& c, std::ostream* os) { *os << c.name; }
};

class FetchFailures : public Remote, public ::testing::WithParamInterface<FetchFailure> {};

TEST_P(FetchFailures, FaultTheResultAndLeaveTheDefaultsAnswering) {
    // The server's value is the opposite of the default: true at the end can come neither from the
    // server's "false" nor from a key without a value, which reads false as well.
    device->profile().remoteConfig.values = {{"inters_enabled", "false"}};
    GetParam().arrange(device);
    InstallDefaults({{"inters_enabled", true}});
    auto result = Fetch();
    ASSERT_TRUE(result.IsFaulted());
    EXPECT_EQ(result.Error().code, GetParam().code);
    EXPECT_THROW(result.Result(), std::logic_error);
    EXPECT_TRUE(sdk().GetValue("inters_enabled").AsBool());
}

INSTANTIATE_TEST_SUITE_P(Cases, FetchFailures,
                         ::testing::Values(FetchFailure{"ProfileSaysItFails",
                                                        [](DeviceWorld& d) { d->profile().remoteConfig.fetchFails = true; },
                                                        ErrorCode::kFetchFailed},
                                           FetchFailure{"Offline", [](DeviceWorld& d) { d.SetOnline(false); },
                                                        ErrorCode::kNoConnection}),
                         ByName());

struct Reading {
    const char* name;
    std::optional<std::string> text;  // none: the key has no value at all
    // Here and in the two fields below, none means that the Try call gives nothing; the matching
    // As call then falls back to false or 0.
    std::optional<bool> boolean;      // none: does not parse
    std::optional<int64_t> integer;
    std::optional<double> number;
    friend void PrintTo(const Reading& c, std::ostream* os) { *os << c.name; }
};

class Readings : public ::testing::TestWithParam<Reading> {};

TEST_P(Readings, FollowThePlatformsParsingRules) {
    const Reading& r = GetParam();
    ConfigValue v("key", r.text, r.text ? ValueSource::Server : ValueSource::None);
    EXPECT_EQ(v.TryBool(), r.boolean);
    EXPECT_EQ(v.TryLong(), r.integer);
    EXPECT_EQ(v.TryDouble(), r.number);
    EXPECT_EQ(v.AsBool(), r.boolean.value_or(false));
    EXPECT_EQ(v.AsLong(), r.integer.value_or(0));
    EXPECT_EQ(v.AsString(), r.text.value_or(""));
}

// A missing value and an empty one differ: with no text the numbers read as 0, while "" is false
// as a boolean but no number. Integers take no fraction or exponent, so "30.5" and "1e3" are
// numbers only. The twenty nines lie beyond the int64_t limit of about 9.2e18, so they give no
// integer but still the double 1e20. A leading space, a double sign and "inf" are refused by every
// reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, Readings,
    ::testing::Values(Reading{"NoValue", std::nullopt, false, 0, 0.0}, Reading{"Empty", "", false, std::nullopt, std::nullopt},
                      Reading{"One", "1", true, 1, 1.0}, Reading{"Zero", "0", false, 0, 0.0},
                      Reading{"TrueAnyCase", "TRUE", true, std::nullopt, std::nullopt},
                      Reading{"Yes", "yes", true, std::nullopt, std::nullopt},
                      Reading{"Off", "off", false, std::nullopt, std::nullopt},
                      Reading{"NotABoolean", "maybe", std::nullopt, std::nullopt, std::nullopt},
                      Reading{"Two", "2", std::nullopt, 2, 2.0}, Reading{"Negative", "-30", std::nullopt, -30, -30.0},
                      Reading{"Plus", "+5", std::nullopt, 5, 5.0}, Reading{"PlusMinus", "+-5", std::nullopt, std::nullopt, std::nullopt},
                      Reading{"Fraction", "30.5", std::nullopt, std::nullopt, 30.5},
                      Reading{"Scientific", "1e3", std::nullopt, std::nullopt, 1000.0},
                      Reading{"Spaces", " 30", std::nullopt, std::nullopt, std::nullopt},
                      Reading{"TooBigForALong", "99999999999999999999", std::nullopt, std::nullopt, 1e20},
                      Reading{"Infinity", "inf", std::nullopt, std::nullopt, std::nullopt}),
    ByName());

TEST_F(Remote, AServerValueThatIsNotABooleanReadsFalseAndSaysSoOnce) {
    // With a default of true, reading false shows that the server's text wins even when it does
    // not parse; there is no falling back to the default. It also shows that the unchecked fetch
    // below succeeded.
    device->profile().remoteConfig.values = {{"banner_enabled", "sometimes"}};
    InstallDefaults({{"banner_enabled", true}});
    Fetch();
    // Each turn asks the SDK for the value anew, so the single error has to hold across separate
    // GetValue calls.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(sdk().GetValue("banner_enabled").AsBool());
    auto errors = device.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("banner_enabled"), std::string::npos);
    EXPECT_NE(errors[0].find("sometimes"), std::string::npos);
}

// A value is what the key read when it was read: reading the key again after a change gives
// the new one, and the value kept from before stays as it was.
TEST_F(Remote, AValueKeepsWhatItReadAfterTheKeyChanges) {
    device->profile().remoteConfig.values = {{"interstitial_capping_seconds", "45"}};
    InstallDefaults({{"interstitial_capping_seconds", int64_t{30}}});
    const ConfigValue before = sdk().GetValue("interstitial_capping_seconds");
    // The key is a temporary string, gone before the value is looked at below.
    const ConfigValue again = sdk().GetValue(std::string("interstitial_capping_seconds"));
    Fetch();
    const ConfigValue after = sdk().GetValue("interstitial_capping_seconds");
    EXPECT_EQ(before.AsLong(), 30);
    EXPECT_EQ(before.Source(), ValueSource::Default);
    EXPECT_EQ(again.AsLong(), 30);
    EXPECT_EQ(after.AsLong(), 45);
    EXPECT_EQ(after.Source(), ValueSource::Server);
    EXPECT_EQ(after.key(), "interstitial_capping_seconds");
}

TEST_F(Remote, DefaultsKeepTheirTypesAsText) {
    // Each type is read back from its text form, and the empty error list at the end shows that
    // none of them failed to parse.
    InstallDefaults({{"b", false}, {"l", int64_t{30}}, {"d", 0.5}, {"s", std::string("text")}});
    EXPECT_FALSE(sdk().GetValue("b").AsBool());
    EXPECT_EQ(sdk().GetValue("b").AsString(), "false");
    EXPECT_EQ(sdk().GetValue("l").AsLong(), 30);
    EXPECT_DOUBLE_EQ(sdk().GetValue("d").AsDouble(), 0.5);
    EXPECT_EQ(sdk().GetValue("s").AsString(), "text");
    EXPECT_TRUE(device.world.Errors().empty());
}

TEST_F(Remote, ATaskCanAwaitTheFetch) {
    std::optional<bool> seen;
    // Captures nothing and takes references as parameters, which the coroutine's frame keeps; a
    // capture would live in the lambda object instead. What they refer to must still be there when
    // the fetch completes.
    auto body = [](RemoteConfigSdk& rc, std::optional<bool>& out) -> Engine::Task<> {
        auto result = rc.FetchAndActivate();
        co_await result;
        out = result.IsCompletedSuccessfully();
    };
    body(sdk(), seen).Forget();
    // Still empty after the call, so the body really waits at co_await. The optional tells "not
    // resumed yet" from "resumed with a failed fetch".
    EXPECT_FALSE(seen.has_value());
    ASSERT_TRUE(device.RunUntil([&] { return seen.has_value(); }));
    EXPECT_TRUE(*seen);
}

TEST(RemoteAbsent, DefaultsWorkAndEveryFetchFails) {
    // Built without the fixture, as the profile has to say that the SDK is absent before the
    // device is made.
    DeviceProfile p;
    p.remoteConfig.present = false;
    DeviceWorld device(p);
    auto done = device->remoteConfig().SetDefaults({{"resume_ads", true}});
    auto fetched = device->remoteConfig().FetchAndActivate();
    device.Advance(1);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_TRUE(fetched.IsFaulted());
    EXPECT_TRUE(device->remoteConfig().GetValue("resume_ads").AsBool());
}

}  // namespace
}  // namespace Testing
