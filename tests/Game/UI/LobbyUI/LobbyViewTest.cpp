// The lobby's view: the banner while the lobby is up, the music, the first-launch report, the
// rate-me prompt every five minutes (waiting for the idle countdown), and the collapsible
// banner's reload at its remote interval.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/Game/UI/LobbyUI/LobbyWorld.h"

namespace Testing::Lobby {
namespace {

using Game::UI::MasterUI;

constexpr double kTransit = 2 * MasterUI::kTransitFadeSeconds + 0.05;
// Long stretches run at four frames a second.
constexpr double kCoarseFrame = 0.25;

// Runs coarse frames until `seconds` of game time since the view's first frame, calling `each`
// after every frame with that time.
void RunUntil(LobbyWorld& world, double seconds, const std::function<void(double)>& each = {}) {
    const double start = world.view->timeRateMe;
    while (world.runtime.time().time - start < seconds) {
        world.Step(kCoarseFrame);
        if (each) each(world.runtime.time().time - start);
    }
}

TEST(LobbyView, ShowsTheBannerWhileTheLobbyIsTheMainScreenAndBuildingItSwapsNothing) {
    LobbyWorld world;
    // The holder's load, then the lobby's first show: nothing from building the screens hidden.
    EXPECT_EQ(world.TakeAdCalls(), (std::vector<std::string>{"LoadAds", "DisplayBanner"}));
    world.lobby->StartGame(1);
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(world.TakeAdCalls(), std::vector<std::string>{"HideBanner"});
    world.stage->GoBack();
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(world.TakeAdCalls(), (std::vector<std::string>{"ShowInter:QuitGame", "DisplayBanner"}));
}

TEST(LobbyView, TheMusicPlaysInTheLobbyPausesOnTheStageAndGoesOnBackInTheLobby) {
    LobbyWorld world;
    EXPECT_EQ(world.audio->calls, std::vector<std::string>{"PlayMusic:Lobby"}) << "once, at the first show";
    world.lobby->OpenTutorial();
    world.tutorial->HideScreen();
    EXPECT_EQ(world.audio->calls.size(), 1u) << "an overlay leaves it playing";
    world.lobby->StartGame(1);
    world.AdvanceScaled(kTransit);
    world.stage->GoBack();
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(world.audio->calls, (std::vector<std::string>{"PlayMusic:Lobby", "PauseMusic", "PlayMusic"}));
}

TEST(LobbyView, TheFirstLaunchIsReportedOnceHalfASecondAfterTheFirstFrame) {
    LobbyWorld world;
    EXPECT_FALSE(world.prefs->FirstTimeOpen());
    world.AdvanceScaled(0.4);
    EXPECT_EQ(world.attribution->Count("first_open"), 0);
    world.AdvanceScaled(0.2);
    EXPECT_EQ(world.attribution->Count("first_open"), 1);
    EXPECT_EQ(world.attribution->Count("f_open_game"), 1);
    EXPECT_TRUE(world.prefs->FirstTimeOpen());
    // A new menu scene of the same installation says nothing.
    world.BuildHost();
    world.AdvanceScaled(2);
    EXPECT_EQ(world.attribution->Count("first_open"), 1);
}

// --- the rate-me prompt ------------------------------------------------------------------------

struct RateMeCase {
    const char* name;
    bool rating;              // "rating_popup" at the view's first frame
    double countdownFrom = -1;  // the idle countdown is up from this time to the next
    double countdownTo = -1;
    bool ratingLater = false;  // "rating_popup" turned on after the view's first frame
    size_t prompts = 0;           // how many come up in 700 s
    double first = 0;             // when the first comes, within two frames after (the
                                  // countdown goes at the end of a frame, the prompt comes in the next)
};

class RateMePrompt : public ::testing::TestWithParam<RateMeCase> {};

TEST_P(RateMePrompt, ComesEveryFiveMinutesOfGameTimeAndWaitsForTheIdleCountdown) {
    const RateMeCase& c = GetParam();
    LobbyWorld world({.remote = {{"rating_popup", c.ratingLater ? false : c.rating}}});
    if (c.ratingLater) {
        world.SetRemoteDefaults({{"rating_popup", true}});
    }
    std::vector<double> seen;
    RunUntil(world, 700, [&](double t) {
        if (t >= c.countdownFrom && t < c.countdownTo && !world.Shown(world.afk)) world.host->Show<AfkUI>();
        if (t >= c.countdownTo && world.Shown(world.afk)) world.afk->HideScreen();
        if (world.Shown(world.rateMe)) {
            EXPECT_FALSE(t > c.countdownFrom && t < c.countdownTo + kCoarseFrame) << "came over the countdown at " << t;
            seen.push_back(t);
            world.rateMe->HideScreen();
        }
    });
    ASSERT_EQ(seen.size(), c.prompts) << ::testing::PrintToString(seen);
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each later one 300 s after the one before, to the frame.
        const double due = i == 0 ? c.first : seen[i - 1] + Game::LobbyView::kRateMeSeconds;
        EXPECT_GE(seen[i], due - 1e-6) << i;
        EXPECT_LE(seen[i], due + (i == 0 ? 2 : 1) * kCoarseFrame + 1e-6) << i;
    }
    EXPECT_TRUE(world.Shown(world.lobby)) << "an overlay above the lobby";
}

INSTANTIATE_TEST_SUITE_P(Lobby, RateMePrompt,
                         ::testing::Values(RateMeCase{"On", true, -1, -1, false, 2, 300},
                                           RateMeCase{"Off", false, -1, -1, false, 0},
                                           RateMeCase{"OnlyReadAtTheFirstFrame", false, -1, -1, true, 0},
                                           RateMeCase{"AfterTheCountdown", true, 250, 350, false, 2, 350},
                                           RateMeCase{"CountdownBeforeItIsDue", true, 100, 200, false, 2, 300}),
                         [](const ::testing::TestParamInfo<RateMeCase>& c) { return std::string(c.param.name); });

TEST(LobbyView, TheRateMeClockRunsOnWhileTheStageIsShownAndThePromptComesInTheFirstFrameBack) {
    LobbyWorld world({.remote = {{"rating_popup", true}}});
    RunUntil(world, 100);
    world.lobby->StartGame(1);
    RunUntil(world, 450, [&](double t) { EXPECT_FALSE(world.Shown(world.rateMe)) << "on the stage at " << t; });
    world.stage->GoBack();
    // The switch happens under the cover, 0.3 s after the request; the prompt comes with it.
    world.AdvanceScaled(MasterUI::kTransitFadeSeconds - 0.02);
    EXPECT_FALSE(world.Shown(world.rateMe));
    world.AdvanceScaled(0.04);
    ASSERT_TRUE(world.Shown(world.lobby));
    EXPECT_TRUE(world.Shown(world.rateMe));
}

// --- the collapsible banner --------------------------------------------------------------------

struct CollapsibleCase {
    const char* name;
    bool enabled;              // "show_collap_ad"
    int64_t interval;          // "collapsible_reload_time"
    std::vector<double> loads;  // when the lobby reloads it, within a frame after
};

class CollapsibleReload : public ::testing::TestWithParam<CollapsibleCase> {};

TEST_P(CollapsibleReload, ReloadsOnTheFirstFrameMoreThanTheIntervalAfterTheLastReload) {
    const CollapsibleCase& c = GetParam();
    LobbyWorld world({.remote = {{"show_collap_ad", c.enabled}, {"collapsible_reload_time", c.interval}}});
    std::vector<double> seen;
    size_t counted = 0;
    RunUntil(world, 100, [&](double t) {
        const size_t now = world.device->journal().Count("adNetwork.BannerView.LoadAd", "\"collapsible\":\"bottom\"");
        if (now > counted) seen.push_back(t);
        counted = now;
    });
    ASSERT_EQ(seen.size(), c.loads.size()) << ::testing::PrintToString(seen);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], c.loads[i]) << i;
        EXPECT_LE(seen[i], c.loads[i] + kCoarseFrame + 1e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lobby, CollapsibleReload,
                         ::testing::Values(CollapsibleCase{"Off", false, 30, {}},
                                           // Each reload counts from the frame it was made in.
                                           CollapsibleCase{"Every30Seconds", true, 30, {30, 60.25, 90.5}},
                                           CollapsibleCase{"Every45Seconds", true, 45, {45, 90.25}}),
                         [](const ::testing::TestParamInfo<CollapsibleCase>& c) { return std::string(c.param.name); });

TEST(LobbyView, TheCollapsibleBannerIsNotReloadedWhileTheStageIsShown) {
    LobbyWorld world({.remote = {{"show_collap_ad", true}, {"collapsible_reload_time", int64_t{30}}}});
    auto loads = [&] { return world.device->journal().Count("adNetwork.BannerView.LoadAd"); };
    RunUntil(world, 10);
    world.lobby->StartGame(1);
    RunUntil(world, 100);
    EXPECT_EQ(loads(), 0u);
    world.stage->GoBack();
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(loads(), 1u) << "back in the lobby, more than 30 s after the last reload";
}

}  // namespace
}  // namespace Testing::Lobby
