#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "MainGame/Services/AdsService/AdsWorld.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"
#include "MainGame/Services/Preference/PreferenceService.h"

namespace Testing {
namespace {

using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::RewardedAdManager;
using MainGame::Services::AdsService::Manager::RewardedState;
using Platform::ItemKind;
using Strings = std::vector<std::string>;

std::string Name(RewardedState s) { return std::string(ToString(s)); }

class Rewarded : public ::testing::Test {
protected:
    explicit Rewarded(Platform::DeviceProfile profile = {}) : ads(std::move(profile)) {}

    RewardedAdManager& rewarded() { return RewardedAdManager::Instance(); }
    // The SDK initialised and a video available.
    void Available() {
        ads.InitAds();
        rewarded().LoadRewardedAd();
        ASSERT_TRUE(ads.RunUntil([&] { return rewarded().IsAvailableRewarded(); })) << ads.device.JournalText();
        ads.tracking.Clear();
    }
    // A request whose outcomes are noted with the real time they came.
    void Ask(const std::string& type) {
        rewarded().ShowRewarded(
            [this, type](RewardedState s) {
                outcomes.push_back(type + ":" + Name(s));
                outcomeTimes.push_back(ads.device.now());
            },
            type);
    }

    AdsWorld ads;
    Strings outcomes;
    std::vector<double> outcomeTimes;
};

// --- the reward and the close -----------------------------------------------------------------

struct RewardCase {
    std::string name;
    std::string timing;  // when the SDK grants the reward
    double delay;        // afterClose: seconds after the close
    std::string action;  // what the player does: "watch" (to the end) or "close" (early)
    std::string outcome;
    double earliest;  // seconds from the close to the outcome
    double latest;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardWindow : public Rewarded, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardWindow, CountsARewardThatComesBeforeTheCloseOrWithinTwoSecondsAfterIt) {
    const auto& c = GetParam();
    ads.device->profile().mediation.reward.timing = c.timing;
    ads.device->profile().mediation.reward.delay = c.delay;
    Available();
    Ask("Chapter2");
    ads.Step();
    ASSERT_TRUE(ads.Act(ItemKind::RewardedVideo, c.action));
    const double closedAt = ads.device.now();
    ASSERT_TRUE(ads.RunUntil([&] { return !outcomes.empty(); }, 5));
    EXPECT_EQ(outcomes, Strings{"Chapter2:" + c.outcome});
    EXPECT_GE(outcomeTimes[0] - closedAt, c.earliest - TestWorld::kFrame);
    EXPECT_LE(outcomeTimes[0] - closedAt, c.latest + 2 * TestWorld::kFrame);
    EXPECT_FALSE(rewarded().IsShowingAds());
    EXPECT_EQ(ads.tracking.Count("RewardSkip(Chapter2)"), c.outcome == "Skip" ? 1u : 0u);

    ads.Advance(3);
    EXPECT_EQ(outcomes.size(), 1u) << "a late reward is reported but delivers nothing";
    const bool rewardCame = c.action == "watch" && c.timing != "never";
    EXPECT_EQ(ads.tracking.Count("RewardComplete(Chapter2,)"), rewardCame ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(, RewardWindow,
                         ::testing::Values(RewardCase{"RewardBeforeTheClose", "beforeClose", 0, "watch", "Completed", 0.1, 0.1},
                                           RewardCase{"RewardOneAndAHalfSecondsAfter", "afterClose", 1.5, "watch", "Completed", 1.5, 1.6},
                                           RewardCase{"RewardTwoAndAHalfSecondsAfter", "afterClose", 2.5, "watch", "Skip", 2.0, 2.0},
                                           RewardCase{"ClosedBeforeTheEnd", "beforeClose", 0, "close", "Skip", 2.0, 2.0},
                                           RewardCase{"NoRewardAtAll", "never", 0, "watch", "Skip", 2.0, 2.0}),
                         ByName());

TEST_F(Rewarded, AWatchedVideoIsReportedStepByStep) {
    Available();
    Ask("SkipGame");
    ads.Step();
    ASSERT_TRUE(ads.Act(ItemKind::RewardedVideo, "watch"));
    ASSERT_TRUE(ads.RunUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(ads.tracking.Starting("Reward"),
              (Strings{"RewardClickToShow(SkipGame,)", "RewardShow(SkipGame,)", "RewardComplete(SkipGame,)"}));
    EXPECT_EQ(ads.tracking.Starting("AdRevenuePaidEvent"), Strings{"AdRevenuePaidEvent(rewarded_video)"});
    EXPECT_EQ(ads.journal().Count("mediation.ShowRewarded", "\"placement\":\"SkipGame\""), 1u);
    EXPECT_EQ(ads.journal().Count("mediation.LoadRewarded"), 2u) << "the close asks for the next video";
    EXPECT_EQ(MainGame::Services::PreferenceService::Instance()->GetLastTimeShowInters(), ads.Now());
}

// --- no video ---------------------------------------------------------------------------------

TEST_F(Rewarded, OfflineTheRequestIsNotAvailableEvenWithAVideoReady) {
    Available();
    ads.device.SetOnline(false);
    Ask("Chapter2");
    EXPECT_EQ(outcomes, Strings{"Chapter2:NotAvailable"});
    EXPECT_EQ(ads.tracking.Texts(), (Strings{"RewardClickToShow(Chapter2,)", "RewardNotReady(Chapter2,NoInternet)"}));
    EXPECT_FALSE(ads.journal().Contains("mediation.ShowRewarded"));
    EXPECT_FALSE(rewarded().IsShowingAds());
}

TEST_F(Rewarded, OfflineWithoutAVideoTheRequestAsksForOne) {
    ads.InitAds();
    ads.device.SetOnline(false);
    Ask("CashBonus");
    EXPECT_EQ(outcomes, Strings{"CashBonus:NotAvailable"});
    EXPECT_EQ(ads.tracking.Texts(), (Strings{"RewardClickToShow(CashBonus,)", "RewardNotReady(CashBonus,NoInternet)"}));
    EXPECT_EQ(ads.journal().Count("mediation.LoadRewarded"), 1u);
}

TEST_F(Rewarded, OnlineWithoutAVideoTheReasonIsNoFills) {
    ads.device->profile().mediation.rewarded.fill = 0;
    ads.InitAds();
    Ask("CashBonus");
    EXPECT_EQ(outcomes, Strings{"CashBonus:NotAvailable"});
    EXPECT_EQ(ads.tracking.Starting("RewardNotReady"), Strings{"RewardNotReady(CashBonus,NoFills)"});
}

TEST_F(Rewarded, SwitchedOffTheRequestIsNotAvailableAtOnceAndNothingIsLoadedOrReported) {
    ads.SetRemote({{"rewarded_enabled", false}});
    ads.InitAds();
    rewarded().LoadRewardedAd();
    Ask("Chapter2");
    EXPECT_EQ(outcomes, Strings{"Chapter2:NotAvailable"});
    ads.Advance(1);
    EXPECT_TRUE(ads.tracking.calls.empty());
    EXPECT_FALSE(ads.journal().Contains("mediation.LoadRewarded"));
}

TEST_F(Rewarded, AvailabilityIsTheSdksWhateverTheSwitchSays) {
    Available();
    ads.SetRemote({{"rewarded_enabled", false}});
    EXPECT_TRUE(ads.Facade().IsAvailableRewarded());
}

TEST_F(Rewarded, AShowFailureIsNotAvailableAndTheInterstitialFallbackGoesOnAtOnce) {
    ads.device->profile().mediation.rewarded.showFails = true;
    Available();
    InterstitialAdManager::Instance().LoadInterstitial();
    ASSERT_TRUE(ads.RunUntil([&] { return ads.device->mediation().IsInterstitialReady(); }));
    Strings fallback;
    rewarded().ShowRewarded(
        [&](RewardedState s) {
            outcomes.push_back(Name(s));
            // As the lobby does: an interstitial instead; still refused, the video's request
            // being in progress until this callback returns.
            if (s == RewardedState::NotAvailable) ads.Facade().ShowInter("PlayGame", [&] { fallback.push_back("PlayGame"); });
        },
        "Chapter2");
    ads.Step(2);
    EXPECT_EQ(outcomes, Strings{"NotAvailable"});
    EXPECT_EQ(fallback, Strings{"PlayGame"});
    EXPECT_FALSE(ads.journal().Contains("mediation.ShowInterstitial"));
    EXPECT_EQ(ads.tracking.Starting("RewardShowFail"), Strings{"RewardShowFail(Chapter2,530)"});
    EXPECT_EQ(ads.journal().Count("mediation.LoadRewarded"), 2u) << "a failed show reloads";
}

// --- one outcome per request ------------------------------------------------------------------

TEST_F(Rewarded, ASecondRequestWhileTheFirstIsInProgressIsNotAvailableAndTheFirstKeepsItsOutcome) {
    ads.device->profile().mediation.reward.timing = "afterClose";
    ads.device->profile().mediation.reward.delay = 1.0;
    ads.device->profile().mediation.rewarded.latency = 0.1;
    Available();
    Ask("Chapter2");
    ads.Step();
    ASSERT_TRUE(ads.Act(ItemKind::RewardedVideo, "watch"));
    ads.Advance(0.5);  // closed, the reward not yet come, the next video loaded
    ASSERT_TRUE(rewarded().IsAvailableRewarded());
    Ask("CashBonus");
    EXPECT_EQ(outcomes, Strings{"CashBonus:NotAvailable"});
    ads.Advance(3);
    EXPECT_EQ(outcomes, (Strings{"CashBonus:NotAvailable", "Chapter2:Completed"}));
    EXPECT_EQ(ads.journal().Count("mediation.ShowRewarded"), 1u);
}

// The first video's reward comes 3 s after its close, too late for it, and while the next
// request is out: on screen when the device keeps the game running, in the wait after its
// close when the video pauses the game (and the SDK's timer with it).
struct LateRewardCase {
    std::string name;
    bool pausesApplication;
};
void PrintTo(const LateRewardCase& c, std::ostream* os) { *os << c.name; }

class LateReward : public Rewarded, public ::testing::WithParamInterface<LateRewardCase> {};

TEST_P(LateReward, OfOneVideoIsNotCountedForTheNextOne) {
    ads.device->profile().pausesApplication = GetParam().pausesApplication;
    ads.device->profile().mediation.reward.timing = "afterClose";
    ads.device->profile().mediation.reward.delay = 3;
    ads.device->profile().mediation.rewarded.latency = 0.1;
    Available();
    Ask("CashBonus");
    ads.Step();
    ASSERT_TRUE(ads.Act(ItemKind::RewardedVideo, "watch"));
    ads.Advance(2.5);
    ASSERT_EQ(outcomes, Strings{"CashBonus:Skip"});
    ASSERT_TRUE(rewarded().IsAvailableRewarded());

    Ask("SkipGame");
    ads.Step();
    ads.device->profile().mediation.reward.timing = "never";  // this video earns nothing of its own
    ads.Advance(1);
    ASSERT_TRUE(ads.Act(ItemKind::RewardedVideo, "close"));  // closed early
    ads.Advance(3);
    ASSERT_EQ(ads.journal().Count("mediation.RewardGranted"), 1u) << "the first video's reward came";
    EXPECT_EQ(outcomes, (Strings{"CashBonus:Skip", "SkipGame:Skip"}));
    EXPECT_EQ(ads.tracking.Count("RewardSkip(SkipGame)"), 1u);
}

INSTANTIATE_TEST_SUITE_P(, LateReward,
                         ::testing::Values(LateRewardCase{"WhileTheNextVideoIsOnScreen", false},
                                           LateRewardCase{"WhileTheNextVideoWaitsForItsReward", true}),
                         ByName());

TEST_F(Rewarded, ARequestWhileAnInterstitialIsOnScreenIsNotAvailableAtOnceAndAsksTheSdkForNothing) {
    Available();
    InterstitialAdManager::Instance().LoadInterstitial();
    ASSERT_TRUE(ads.RunUntil([&] { return ads.device->mediation().IsInterstitialReady(); }));
    InterstitialAdManager::Instance().ShowInterstitial("GameWin", [] {}, false);
    ads.tracking.Clear();
    Ask("CashBonus");  // in the same frame: the interstitial is asked for, not yet on screen
    EXPECT_EQ(outcomes, Strings{"CashBonus:NotAvailable"});
    ads.Step(2);
    EXPECT_FALSE(ads.journal().Contains("mediation.ShowRewarded"));
    EXPECT_TRUE(ads.tracking.Starting("Reward").empty()) << "a refusal reports nothing";
    EXPECT_FALSE(rewarded().IsShowingAds());

    ASSERT_TRUE(ads.Act(ItemKind::Interstitial, "close"));
    ads.Step(2);
    Ask("CashBonus");
    ads.Step();
    EXPECT_NE(ads.Item(ItemKind::RewardedVideo), nullptr) << "once the interstitial has closed the video shows";
}

struct OutcomeCase {
    std::string name;
    std::function<void(Platform::DeviceProfile&)> device;
    std::string action;  // on the video, if one shows: "watch" or "close"
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

Platform::DeviceProfile ProfileOf(const OutcomeCase& c) {
    Platform::DeviceProfile profile;
    c.device(profile);
    return profile;
}

class EveryRewardedRequest : public Rewarded, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    EveryRewardedRequest() : Rewarded(ProfileOf(GetParam())) {}
};

TEST_P(EveryRewardedRequest, GetsExactlyOneOutcome) {
    ads.Facade().InitAdService();
    rewarded().LoadRewardedAd();
    ads.Advance(1);
    for (const char* type : {"Chapter2", "SkipGame", "CashBonus"}) {
        Ask(type);
        ads.Step();
        ads.Act(ItemKind::RewardedVideo, GetParam().action);  // when one shows
        ads.Advance(4);
    }
    std::map<std::string, int> perRequest;
    for (const auto& o : outcomes) ++perRequest[o.substr(0, o.find(':'))];
    EXPECT_EQ(perRequest, (std::map<std::string, int>{{"CashBonus", 1}, {"Chapter2", 1}, {"SkipGame", 1}}))
        << ::testing::PrintToString(outcomes);
    EXPECT_FALSE(rewarded().IsShowingAds());
}

INSTANTIATE_TEST_SUITE_P(
    , EveryRewardedRequest,
    ::testing::Values(OutcomeCase{"Watched", [](Platform::DeviceProfile&) {}, "watch"},
                      OutcomeCase{"ClosedEarly", [](Platform::DeviceProfile&) {}, "close"},
                      OutcomeCase{"NoFill", [](Platform::DeviceProfile& p) { p.mediation.rewarded.fill = 0; }, "watch"},
                      OutcomeCase{"ShowFails", [](Platform::DeviceProfile& p) { p.mediation.rewarded.showFails = true; }, "watch"},
                      OutcomeCase{"LateReward",
                                  [](Platform::DeviceProfile& p) {
                                      p.mediation.reward.timing = "afterClose";
                                      p.mediation.reward.delay = 2.5;
                                  },
                                  "watch"},
                      OutcomeCase{"SdkAbsent", [](Platform::DeviceProfile& p) { p.mediation.present = false; }, "watch"}),
    ByName());

// --- load retries (both full-screen formats) --------------------------------------------------

struct RetryCase {
    std::string name;
    bool rewardedFormat;
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class LoadBackOff : public ::testing::TestWithParam<RetryCase> {};

TEST_P(LoadBackOff, WaitsLongerAfterEachFailureUpToAMinuteAndAReadyAdStartsAgain) {
    AdsWorld ads;
    auto& format = GetParam().rewardedFormat ? ads.device->profile().mediation.rewarded : ads.device->profile().mediation.interstitial;
    format.fill = 0;
    format.latency = 0;
    const std::string failed = GetParam().rewardedFormat ? "RewardedLoadFailed" : "InterLoadFailed";
    auto load = [&] {
        if (GetParam().rewardedFormat) RewardedAdManager::Instance().LoadRewardedAd();
        else InterstitialAdManager::Instance().LoadInterstitial();
    };
    ads.InitAds();
    load();
    ASSERT_TRUE(ads.RunUntil([&] { return ads.tracking.Count(failed) == 8; }, 300));
    const auto times = ads.tracking.TimesOf(failed);
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(times[i + 1] - times[i], expected[i], 3 * TestWorld::kFrame) << "after failure " << i + 1;

    // A ready ad resets the delay: the next failure waits 2 s again.
    format.fill = 1;
    ASSERT_TRUE(ads.RunUntil([&] { return ads.tracking.Count(GetParam().rewardedFormat ? "RewardReady" : "InterReady") == 1; }, 70));
    format.fill = 0;
    ads.tracking.Clear();
    if (GetParam().rewardedFormat) {
        RewardedAdManager::Instance().ShowRewarded([](RewardedState) {}, "Chapter2");
        ads.Step();
        ads.Act(ItemKind::RewardedVideo, "close");
    } else {
        InterstitialAdManager::Instance().ShowInterstitial("QuitGame", [] {}, false);
        ads.Step();
        ads.Act(ItemKind::Interstitial, "close");
    }
    ASSERT_TRUE(ads.RunUntil([&] { return ads.tracking.Count(failed) == 2; }, 10)) << ::testing::PrintToString(ads.tracking.Texts());
    const auto again = ads.tracking.TimesOf(failed);
    EXPECT_NEAR(again[1] - again[0], 2, 3 * TestWorld::kFrame);
}

INSTANTIATE_TEST_SUITE_P(, LoadBackOff,
                         ::testing::Values(RetryCase{"Interstitial", false}, RetryCase{"Rewarded", true}), ByName());

}  // namespace
}  // namespace Testing
