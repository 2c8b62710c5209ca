#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "MainGame/Services/ServicesWorld.h"
#include "Platform/Analytics/RemoteConfigSdk.h"
#include "Platform/DeviceFixture.h"
#include "tools/soak/FakeAdService.h"
#include "tools/soak/SoakRun.h"

namespace Testing {
namespace {

using Soak::Violation;

Soak::SoakOptions Short(double minutes, uint64_t seed) {
    Soak::SoakOptions o;
    o.minutes = minutes;
    o.seed = seed;
    return o;
}

std::string Report(const Soak::SoakResult& r, const Soak::SoakOptions& o) {
    std::ostringstream out;
    Soak::PrintSoakReport(r, o, out, 5);
    return out.str();
}

// A facade that keeps the rules goes through a soak of the troubled device clean, and the
// soak did what it says: every kind of request and answer came up.
TEST(Soak, AFacadeThatKeepsTheRulesPassesOnTheTroubledDevice) {
    std::map<std::string, int> outcomes;
    int atOnce = 0, afterShow = 0, resumes = 0, trips = 0;
    std::set<std::string> asked, changes;
    for (uint64_t seed : {1u, 2u}) {
        auto options = Short(15, seed);
        Soak::SoakResult r = Soak::SoakRun(options, FakeMaker({})).Run();
        EXPECT_TRUE(r.ok()) << Report(r, options);
        EXPECT_NEAR(r.simulatedSeconds, 900, 0.1);
        const auto& l = r.ledger;
        for (const auto& [name, n] : l.rewardOutcomes) outcomes[name] += n;
        for (const auto& [name, n] : l.requests) asked.insert(name);
        for (const auto& [name, n] : r.weather) changes.insert(name);
        atOnce += l.interAtOnce;
        afterShow += l.interAfterClose + l.interAfterShowFailed;
        resumes += l.resumeRequests;
        trips += r.player.trips;
    }
    for (const char* outcome : {"Completed", "Skip", "NotAvailable"}) EXPECT_GT(outcomes[outcome], 0) << outcome;
    EXPECT_GT(atOnce, 0);
    EXPECT_GT(afterShow, 0);
    EXPECT_GT(resumes, 0);
    EXPECT_GT(trips, 0);
    EXPECT_EQ(asked.size(), 10u) << "every placement of both formats";
    EXPECT_GE(changes.size(), 6u);
}

struct Fault {
    const char* name;
    FakeFaults faults;
    Violation expected;
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

class SoakCatches : public ::testing::TestWithParam<Fault> {};

// The test that the soak can fail: each broken rule is seen in a soak of a few minutes.
TEST_P(SoakCatches, TheBrokenRule) {
    auto options = Short(6, 3);
    Soak::SoakResult r = Soak::SoakRun(options, FakeMaker(GetParam().faults)).Run();
    EXPECT_FALSE(r.ok());
    EXPECT_GT(r.Count(GetParam().expected), 0) << Report(r, options);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SoakCatches,
    ::testing::Values(Fault{"InterCompletionTwice", {.interCompletionTwice = true}, Violation::AnsweredTwice},
                      Fault{"InterForgetsFailedShow", {.interForgetsFailedShow = true}, Violation::NeverAnswered},
                      Fault{"InterFlagStaysUp", {.interFlagStaysUp = true}, Violation::InterstitialFlagStuck},
                      Fault{"InterSilentWhenNotReady", {.interSilentWhenNotReady = true}, Violation::NeverAnswered},
                      Fault{"RewardTakesOverPending", {.rewardTakesOverPending = true}, Violation::AnsweredTwice},
                      Fault{"RewardCompletesAlways", {.rewardCompletesAlways = true}, Violation::WrongOutcome},
                      Fault{"RewardFlagStaysUp", {.rewardFlagStaysUp = true}, Violation::RewardedFlagStuck}),
    ByName{});

// The soak has no start-up: it installs the remote defaults itself, and they must be the ones
// the analytics service installs from the settings asset, key for key and value for value.
TEST(Soak, InstallsTheRemoteDefaultsTheAnalyticsServiceInstalls) {
    ServicesWorld world;
    world.MakeAnalytics();
    const auto installed = world->journal().Find("remoteConfig.SetDefaults");
    ASSERT_EQ(installed.size(), 1u) << world.JournalText();
    nlohmann::json soak = nlohmann::json::object();
    for (const auto& [key, value] : Soak::BuiltInRemoteDefaults()) soak[key] = Platform::RemoteConfig::RemoteConfigSdk::ToText(value);
    EXPECT_EQ(soak, installed[0].args["defaults"]);
}

TEST(Soak, TheSameSeedPlaysTheSameRun) {
    auto options = Short(2, 9);
    Soak::SoakResult a = Soak::SoakRun(options, FakeMaker({})).Run();
    Soak::SoakResult b = Soak::SoakRun(options, FakeMaker({})).Run();
    EXPECT_EQ(Report(a, options), Report(b, options));
}

}  // namespace
}  // namespace Testing
