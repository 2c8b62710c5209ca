#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/AdsWorld.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "MainGame/Services/Utils/FPS.h"

namespace Testing {
namespace {

using MainGame::Services::PreferenceService;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::RewardedAdManager;
using MainGame::Services::AdsService::Manager::RewardedState;
using Platform::ItemKind;
using Strings = std::vector<std::string>;

class Interstitials : public ::testing::Test {
protected:
    explicit Interstitials(Platform::DeviceProfile profile = {}) : ads(std::move(profile)) {}

    InterstitialAdManager& inters() { return InterstitialAdManager::Instance(); }
    // The SDK initialised and an interstitial ready.
    void Ready() {
        ads.InitAds();
        inters().LoadInterstitial();
        ASSERT_TRUE(ads.RunUntil([&] { return ads.device->mediation().IsInterstitialReady(); })) << ads.device.JournalText();
        ads.tracking.Clear();
    }
    // A request whose completions are counted.
    void Ask(const std::string& source, bool resume = false) {
        inters().ShowInterstitial(source, [this, source] { completions.push_back(source); }, resume);
    }
    void SetLastClose(int64_t stamp) { PreferenceService::Instance()->SetLastTimeShowInters(stamp); }
    bool Showing() { return ads.Item(ItemKind::Interstitial) != nullptr; }
    void CloseAd() {
        ASSERT_TRUE(ads.Act(ItemKind::Interstitial, "close"));
        ads.Step(2);
    }

    AdsWorld ads;
    Strings completions;
};

// --- the interval -----------------------------------------------------------------------------

struct IntervalCase {
    std::string name;
    int64_t stampFromNow;  // "last_time_inters" relative to now; the interval is 30 s
    bool resume;
    bool shows;
};

class IntervalRule : public Interstitials, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalRule, DecidesFromTheLastCloseOfAFullScreenAd) {
    const auto& c = GetParam();
    Ready();
    SetLastClose(ads.Now() + c.stampFromNow);
    Ask("QuitGame", c.resume);
    ads.Advance(0.6);  // past the resume request's wait
    EXPECT_EQ(Showing(), c.shows) << ads.device.JournalText();
    if (c.shows) {
        EXPECT_TRUE(completions.empty()) << "the caller waits for the close";
        EXPECT_EQ(ads.tracking.Starting("InterCanShow"), Strings{"InterCanShow(QuitGame)"});
        CloseAd();
        EXPECT_EQ(completions, Strings{"QuitGame"});
        EXPECT_EQ(ads.tracking.Count("InterClose(QuitGame,TestNetwork)"), 1u);
    } else {
        EXPECT_EQ(completions, Strings{"QuitGame"}) << "a refusal lets the game go on at once";
        EXPECT_TRUE(ads.tracking.calls.empty()) << "a refusal reports nothing";
        EXPECT_FALSE(ads.journal().Contains("mediation.ShowInterstitial"));
    }
}

INSTANTIATE_TEST_SUITE_P(, IntervalRule,
                         ::testing::Values(IntervalCase{"ExactlyTheInterval", -30, false, false},
                                           IntervalCase{"OneSecondLater", -31, false, true},
                                           IntervalCase{"StampInTheFuture", 100, false, false},
                                           IntervalCase{"ResumeIsExempt", 0, true, true}),
                         ByName());

TEST_F(Interstitials, AStampInTheFutureRefusesUntilTheClockHasPassedItByTheInterval) {
    Ready();
    const int64_t stamp = ads.Now() + 100;
    SetLastClose(stamp);
    ads.device.world.clock().Set(static_cast<double>(stamp + 30));
    Ask("GameWin");
    EXPECT_EQ(completions, Strings{"GameWin"});
    EXPECT_FALSE(Showing());
    ads.device.world.clock().Set(static_cast<double>(stamp + 31));
    Ask("GameLose");
    ads.Step();
    EXPECT_TRUE(Showing());
}

TEST_F(Interstitials, TheIntervalCountsFromTheEndOfARewardedVideo) {
    Ready();
    RewardedAdManager::Instance().LoadRewardedAd();
    ASSERT_TRUE(ads.RunUntil([&] { return RewardedAdManager::Instance().IsAvailableRewarded(); }));
    std::vector<RewardedState> outcomes;
    RewardedAdManager::Instance().ShowRewarded([&](RewardedState s) { outcomes.push_back(s); }, "Chapter2");
    ads.Step();
    ASSERT_TRUE(ads.Act(ItemKind::RewardedVideo, "watch"));
    ASSERT_TRUE(ads.RunUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(PreferenceService::Instance()->GetLastTimeShowInters(), ads.Now()) << "stamped at the close";

    Ask("PlayGame");
    EXPECT_EQ(completions, Strings{"PlayGame"});
    EXPECT_FALSE(ads.journal().Contains("mediation.ShowInterstitial"));
}

// --- the frame-rate floor ---------------------------------------------------------------------

struct FloorCase {
    std::string name;
    int64_t minFps;
    bool shows;
};

class FrameRateFloor : public Interstitials, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FrameRateFloor, ShowsOnlyAboveTheRemoteFloor) {
    const auto& c = GetParam();
    ads.SetRemote({{"min_fps_inters", c.minFps}});
    Ready();
    Ask("QuitGame");
    ads.Step();
    EXPECT_EQ(Showing(), c.shows);
    if (!c.shows) {
        EXPECT_EQ(ads.tracking.Texts(), (Strings{"InterCanShow(QuitGame)", "InterNotReady(QuitGame,LowFPS)"}));
        EXPECT_EQ(completions, Strings{"QuitGame"});
    }
}

// Without a frame-rate meter the recorded rate is the default of 60.
INSTANTIATE_TEST_SUITE_P(, FrameRateFloor,
                         ::testing::Values(FloorCase{"FloorEqualToTheRecordedRate", 60, false},
                                           FloorCase{"FloorJustBelow", 59, true}),
                         ByName());

TEST_F(Interstitials, AFrameRateMeterInTheSceneRecordsTheRateTheFloorIsTestedAgainst) {
    ads.SetRemote({{"min_fps_inters", int64_t{30}}});
    Ready();
    Engine::GameObject::Create("FPS").AddComponent<PalloxStudio::Scripts::Tools::Log::FPS>();
    ads.device.world.StepFrames(60, 1.0 / 20.0);  // a struggling device: 20 frames a second

    Ask("QuitGame");
    EXPECT_EQ(ads.tracking.Starting("InterNotReady"), Strings{"InterNotReady(QuitGame,LowFPS)"});
    EXPECT_EQ(PreferenceService::Instance()->GetLastGameFPS(), 20);

    ads.device.world.StepFrames(120, 1.0 / 60.0);
    Ask("GameWin");
    ads.Step();
    EXPECT_TRUE(Showing());
}

// --- other full-screen ads, readiness ---------------------------------------------------------

TEST_F(Interstitials, EveryRequestIsRefusedAtOnceWhileARewardedVideoIsInProgress) {
    Ready();
    RewardedAdManager::Instance().LoadRewardedAd();
    ASSERT_TRUE(ads.RunUntil([&] { return RewardedAdManager::Instance().IsAvailableRewarded(); }));
    RewardedAdManager::Instance().ShowRewarded([](RewardedState) {}, "Chapter2");
    ads.tracking.Clear();

    Ask("QuitGame");
    Ask("Resume", true);
    EXPECT_EQ(completions, (Strings{"QuitGame", "Resume"}));
    EXPECT_FALSE(inters().IsAvailableToShow());
    ads.Advance(1);
    EXPECT_TRUE(ads.tracking.Starting("Inter").empty()) << "refusals report nothing";
    EXPECT_FALSE(ads.journal().Contains("mediation.ShowInterstitial"));
}

struct NotReadyCase {
    std::string name;
    bool online;
    std::string reason;
};

class NoInterstitialReady : public Interstitials, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(NoInterstitialReady, LetsTheGameGoOnAsksForALoadAndSaysWhy) {
    ads.device->profile().mediation.interstitial.fill = 0;
    ads.InitAds();
    ads.device.SetOnline(GetParam().online);
    const size_t loadsBefore = ads.journal().Count("mediation.LoadInterstitial");
    Ask("QuitGame");
    EXPECT_EQ(completions, Strings{"QuitGame"});
    EXPECT_EQ(ads.journal().Count("mediation.LoadInterstitial"), loadsBefore + 1);
    EXPECT_EQ(ads.tracking.Texts(), (Strings{"InterCanShow(QuitGame)", "InterNotReady(QuitGame," + GetParam().reason + ")"}));
}

INSTANTIATE_TEST_SUITE_P(, NoInterstitialReady,
                         ::testing::Values(NotReadyCase{"Online", true, "NoFills"}, NotReadyCase{"Offline", false, "NoInternet"}),
                         ByName());

TEST_F(Interstitials, AShowFailureLetsTheGameGoOnAndReloads) {
    ads.device->profile().mediation.interstitial.showFails = true;
    Ready();
    Ask("QuitGame");
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(inters().IsShowingAds());
    ads.Step(2);
    EXPECT_EQ(completions, Strings{"QuitGame"});
    EXPECT_FALSE(inters().IsShowingAds());
    EXPECT_EQ(ads.tracking.Starting("InterShowFail"), Strings{"InterShowFail(QuitGame,TestNetwork,530)"});
    EXPECT_EQ(ads.journal().Count("mediation.LoadInterstitial"), 2u) << "the first load and the reload";
}

// --- one completion per request ---------------------------------------------------------------

TEST_F(Interstitials, ARequestWhileOneIsOnScreenGoesOnAtOnceAndLeavesTheFirstItsCompletion) {
    Ready();
    Ask("QuitGame");
    ads.Step();
    ASSERT_TRUE(Showing());
    Ask("Afk");
    EXPECT_EQ(completions, Strings{"Afk"});
    CloseAd();
    EXPECT_EQ(completions, (Strings{"Afk", "QuitGame"}));
    EXPECT_EQ(ads.tracking.Starting("InterClose"), Strings{"InterClose(QuitGame,TestNetwork)"});
    EXPECT_EQ(ads.tracking.Starting("InterShow("), Strings{"InterShow(QuitGame,TestNetwork)"});
}

TEST_F(Interstitials, ARequestDuringTheResumeWaitGoesOnAtOnceAndTheResumeAdStillShows) {
    Ready();
    Ask("Resume", true);
    ads.Step();
    Ask("Afk");
    EXPECT_EQ(completions, Strings{"Afk"});
    ads.Advance(0.6);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(ads.journal().Count("mediation.ShowInterstitial"), 1u);
    CloseAd();
    EXPECT_EQ(completions, (Strings{"Afk", "Resume"}));
}

TEST_F(Interstitials, ACompletionMayStartTheNextRequestAtOnce) {
    ads.device->profile().mediation.interstitial.latency = 0.1;
    Ready();
    inters().ShowInterstitial("GameWin", [&] {
        completions.push_back("GameWin");
        Ask("Resume", true);  // waits, so its completion is still pending when this one returns
    }, false);
    ads.Step();
    CloseAd();
    EXPECT_EQ(completions, Strings{"GameWin"});
    ads.Advance(0.6);
    ASSERT_TRUE(Showing()) << "the resume request found the reloaded ad";
    CloseAd();
    EXPECT_EQ(completions, (Strings{"GameWin", "Resume"}));
}

// --- the resume interstitial ------------------------------------------------------------------

TEST_F(Interstitials, AResumeRequestWhileAnInterstitialIsOnScreenSendsAndCallsNothing) {
    Ready();
    Ask("QuitGame");
    ads.Step();
    ads.tracking.Clear();
    Ask("Resume", true);
    ads.Advance(1);
    CloseAd();
    EXPECT_EQ(completions, Strings{"QuitGame"});
    EXPECT_TRUE(ads.tracking.Starting("InterCanShow").empty());
}

TEST_F(Interstitials, AResumeRequestIsRefusedAfterItsWaitWhenARewardedVideoWasAskedForMeanwhile) {
    ads.device->profile().pausesApplication = false;  // the wait ends while the video is on screen
    Ready();
    RewardedAdManager::Instance().LoadRewardedAd();
    ASSERT_TRUE(ads.RunUntil([&] { return RewardedAdManager::Instance().IsAvailableRewarded(); }));
    ads.tracking.Clear();
    Ask("Resume", true);
    ads.Step();
    RewardedAdManager::Instance().ShowRewarded([](RewardedState) {}, "Chapter2");
    ads.Advance(0.6);
    EXPECT_EQ(completions, Strings{"Resume"}) << "the game goes on";
    EXPECT_FALSE(ads.journal().Contains("mediation.ShowInterstitial"));
    EXPECT_TRUE(ads.tracking.Starting("Inter").empty()) << "refused as before the wait: nothing reported";
    EXPECT_FALSE(inters().IsShowingAds());
    EXPECT_NE(ads.Item(ItemKind::RewardedVideo), nullptr);
}

TEST_F(Interstitials, DontShowResumeAdsDropsOnlyTheNextResumeRequestHoweverOftenItWasSaid) {
    Ready();
    ads.Facade().DontShowResumeAds();
    ads.Facade().DontShowResumeAds();
    Ask("Resume", true);
    ads.Advance(1);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(ads.tracking.calls.empty());
    EXPECT_FALSE(inters().DontShowResumeAds);

    Ask("Resume", true);
    ads.Advance(1);
    EXPECT_EQ(ads.tracking.Starting("InterCanShow"), Strings{"InterCanShow(Resume)"});
    EXPECT_TRUE(Showing());
}

struct ResumeCase {
    std::string name;
    bool intersEnabled;
    bool resumeAds;
    bool bannerClicked;
    bool shows;
    bool reportsCanShow;
};

class ResumeRequest : public Interstitials, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeRequest, FollowsItsOwnSwitchAndTheBannerClick) {
    const auto& c = GetParam();
    Ready();  // loaded while "inters_enabled" is on
    ads.SetRemote({{"inters_enabled", c.intersEnabled}, {"resume_ads", c.resumeAds}});
    AdService::isBannerClick = c.bannerClicked;
    Ask("Resume", true);
    ads.Step();
    EXPECT_EQ(completions.size(), c.resumeAds ? 0u : 1u) << "the switch is tested before the wait";
    ads.Advance(0.6);
    EXPECT_EQ(Showing(), c.shows);
    EXPECT_EQ(ads.tracking.Count("InterCanShow(Resume)"), c.reportsCanShow ? 1u : 0u);
    EXPECT_FALSE(AdService::isBannerClick) << "the click is used up by the resume it caused";
    if (c.shows) CloseAd();
    EXPECT_EQ(completions, Strings{"Resume"});
}

INSTANTIATE_TEST_SUITE_P(, ResumeRequest,
                         ::testing::Values(ResumeCase{"Shown", true, true, false, true, true},
                                           ResumeCase{"ShownWithInterstitialsSwitchedOff", false, true, false, true, true},
                                           ResumeCase{"SwitchedOff", true, false, false, false, false},
                                           ResumeCase{"AfterABannerClick", true, true, true, false, false}),
                         ByName());

// --- counted shows and load retries -----------------------------------------------------------

TEST_F(Interstitials, OnlyTheFirstTwentyShowsAreCountedForAttribution) {
    ads.SetRemote({{"ads_interval", int64_t{-1}}});
    ads.device->profile().mediation.interstitial.latency = 0;
    for (int i = 0; i < 19; ++i) PreferenceService::Instance()->IncreaseInterShow();
    Ready();
    for (int show = 20; show <= 21; ++show) {
        ASSERT_TRUE(ads.RunUntil([&] { return ads.device->mediation().IsInterstitialReady(); }));
        Ask("GameWin");
        ads.Step();
        CloseAd();
    }
    EXPECT_EQ(ads.tracking.Count("InterShow(GameWin"), 2u);
    EXPECT_EQ(ads.tracking.Starting("CountInterShow"), Strings{"CountInterShow(20)"});
    EXPECT_EQ(PreferenceService::Instance()->GetCountInterShow(), 20);
}

}  // namespace
}  // namespace Testing
