// The idle and resume guards on the real ad facade: when the countdowns come, what they show,
// how they end, and when coming back to the game offers the resume interstitial.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "GuardsWorld.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"

namespace Testing::Guards {
namespace {

using MainGame::Services::AdsService::AdService;

// --- the idle countdown ------------------------------------------------------------------------

TEST(IdleCountdown, ComesAfterFifteenSecondsWithoutATouchInTheLobbyDimmedFromFive) {
    // Plays out a session in GuardsWorld with waits, touches, stage changes and trips to the
    // background, then reads the countdown screen, the loading-wait cover and the number of ads
    // shown per placement. A time limit is mostly checked from both sides, with one wait that ends
    // just short of it and a second that crosses it. An ad is followed with RunUntil until it is
    // on screen, closed with Act, then followed again until the guard lets go. The idle and the
    // stage countdown share one screen, afk, and isInterAds tells them apart.
    GuardsWorld w;
    w.Wait(14.9);
    EXPECT_FALSE(w.CountdownShown());
    // 14.9 + 0.2 = 15.1 s, just past the limit of 15.
    w.Wait(0.2);
    ASSERT_TRUE(w.CountdownShown());
    EXPECT_EQ(w.CountText(), "5");
    EXPECT_FLOAT_EQ(w.Dim(), 0.75f);
    EXPECT_FALSE(w.afk->isInterAds);
    EXPECT_TRUE(w.afk->cancelButton->activeSelf());
    EXPECT_EQ(w.afk->titleTxt->text, GuardsWorld::AfkUI::kIdleTitle);
    EXPECT_TRUE(w.Shown(w.host->Get<LobbyUI>())) << "an overlay: the lobby stays beneath it";
}

TEST(IdleCountdown, ATouchPostponesItToFifteenSecondsAfterTheTouch) {
    GuardsWorld w;
    w.Wait(14);
    w.Touch();
    // Taken after the touch, because the touch itself uses up frames.
    const double touched = w.now();
    // 28.8 s into the run, almost twice the limit, so only the touch can have held the countdown
    // back.
    w.Wait(14.8);
    EXPECT_FALSE(w.CountdownShown()) << "shown " << w.now() - touched << " s after the touch";
    w.Wait(0.3);
    EXPECT_TRUE(w.CountdownShown());
}

TEST(IdleCountdown, CountsDownAndEndsInTheAfkInterstitialAfterWhichItCloses) {
    GuardsWorld w;
    w.Wait(15.1);
    ASSERT_TRUE(w.CountdownShown());
    w.Wait(1.0);
    EXPECT_EQ(w.CountText(), "4");
    // 1.0 + 3.0 s after a countdown that began at 5: one second is left and no ad has been asked
    // for yet.
    w.Wait(3.0);
    EXPECT_EQ(w.CountText(), "1");
    EXPECT_EQ(w.Shows("Afk"), 0u);
    // Steps until the ad appears, as it comes some time after the count ends; the journal is
    // printed if it does not come within 2 s.
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.AdOnScreen(); }, 2)) << w.ads.device.JournalText();
    EXPECT_EQ(w.Shows("Afk"), 1u);
    EXPECT_EQ(w.CountText(), "0") << "while the ad is asked for";
    // The pause is checked one frame after the ad came up.
    w.Step();
    EXPECT_TRUE(w.runtime().applicationPaused()) << "the ad holds the game";

    ASSERT_TRUE(w.ads.Act(Platform::ItemKind::Interstitial, "close"));
    ASSERT_TRUE(w.ads.RunUntil([&] { return !w.CountdownShown(); }, 1));
    // The timer must be back at 0, or the next countdown would not begin afresh.
    EXPECT_EQ(w.afk->timer, 0);
    EXPECT_EQ(w.Shows("Afk"), 1u) << "one ad for one countdown";
    // The resume that the ad's close brought found the ad still showing: no second ad for it.
    w.Wait(2);
    EXPECT_EQ(w.Shows("Resume"), 0u);
    EXPECT_FALSE(w.Shown(w.host->Get<GuardsWorld::LoadingWaitUI>()));
}

TEST(IdleCountdown, WithNoInterstitialToShowItClosesAtOnceWhenItRunsOut) {
    GuardsWorld w;
    w.Wait(15.1);
    ASSERT_TRUE(w.CountdownShown());
    // The ad goes between the countdown's start and its end (another screen showed it, say).
    w.ads.SetRemote({{"inters_enabled", false}});
    // About 4.9 s of the countdown were left, so this wait passes its end.
    w.Wait(5.0);
    EXPECT_FALSE(w.CountdownShown());
    EXPECT_EQ(w.Shows("Afk"), 0u);
}

TEST(IdleCountdown, KeepPlayingClosesItWithoutAnAdAndItReturnsFifteenSecondsLater) {
    GuardsWorld w;
    w.Wait(15.1);
    ASSERT_TRUE(w.CountdownShown());
    w.Wait(2);
    w.TapObject(*w.afk->cancelButton);
    EXPECT_FALSE(w.CountdownShown());
    // 6 s after the countdown was seen, more than its whole length, so an ad that was still to
    // come would have shown by now.
    w.Wait(4);
    EXPECT_EQ(w.Shows("Afk"), 0u);
    EXPECT_FALSE(w.AdOnScreen());
    // The tap was a touch: another 15 s from it without one.
    w.Wait(10.5);
    EXPECT_FALSE(w.CountdownShown());
    // 4 + 10.5 = 14.5 s since the tap, and 15.2 s after this wait.
    w.Wait(0.7);
    EXPECT_TRUE(w.CountdownShown());
    EXPECT_EQ(w.CountText(), "5");
}

TEST(IdleCountdown, NeverComesOnTheStage) {
    GuardsWorld w;
    w.OpenStage();
    // Far past the idle limit of 15 s but short of the stage's own 120 s, so neither countdown is
    // due.
    w.Wait(100);
    EXPECT_FALSE(w.CountdownShown());
}

TEST(IdleCountdown, ASceneThatStartsLongAfterTheApplicationStillGivesFifteenSeconds) {
    // The watcher comes 40 s into the run (a slow consent answer, a reload), with an ad ready.
    GuardsWorld w({.level = 3, .interstitialReady = true, .watcherAfter = 40});
    // Confirms that the watcher did start late. Had idle time been counted from the start of the
    // run, the countdown would already be up.
    EXPECT_GT(w.now(), 40);
    EXPECT_FALSE(w.CountdownShown());
    w.Wait(14.9);
    EXPECT_FALSE(w.CountdownShown());
    w.Wait(0.2);
    EXPECT_TRUE(w.CountdownShown());
}

TEST(IdleCountdown, WaitsWhileTheRateMePromptIsUp) {
    GuardsWorld w;
    w.host->Show<Game::UI::RateMeUI::RateMeUI>();
    // Four times the idle limit, with the prompt open throughout.
    w.Wait(60);
    EXPECT_FALSE(w.CountdownShown());
    // Closed, the prompt leaves an idle player long past 15 s: the countdown comes at once.
    w.host->Get<Game::UI::RateMeUI::RateMeUI>()->HideScreen();
    w.Step();
    EXPECT_TRUE(w.CountdownShown());
}

TEST(IdleCountdown, StandsStillUnderTheLostConnectionScreen) {
    GuardsWorld w;
    w.Wait(15.1);
    ASSERT_TRUE(w.CountdownShown());
    w.Wait(1.2);
    EXPECT_EQ(w.CountText(), "4");
    w.host->Show<GuardsWorld::NetworkUI>();
    EXPECT_EQ(w.runtime().time().timeScale, 0);
    // Time goes on for the ads while the game's time scale is 0. 30 s would have ended the
    // countdown many times over, but it runs on game time and keeps its number.
    w.ads.Advance(30);
    EXPECT_TRUE(w.CountdownShown());
    EXPECT_EQ(w.CountText(), "4");
    EXPECT_EQ(w.Shows("Afk"), 0u);
}

// --- the stage's countdown --------------------------------------------------------------------

TEST(StageCountdown, ComesAfterOneHundredTwentySecondsOnTheStageWhateverTheTouches) {
    GuardsWorld w;
    w.OpenStage();
    // Eleven touches, 10 s apart, that would keep an idle countdown away; the stage's must come
    // regardless.
    for (int i = 0; i < 11; ++i) {
        w.Wait(10);
        w.Touch();
    }
    // Brings the total to 119.5 s: 110 s went by in the loop's waits, and each of the 11 touches
    // took two frames, 22 in all.
    w.Wait(119.5 - 110 - 22 * TestWorld::kFrame);
    EXPECT_FALSE(w.CountdownShown());
    // 119.5 + 0.7 = 120.2 s.
    w.Wait(0.7);
    ASSERT_TRUE(w.CountdownShown());
    EXPECT_TRUE(w.afk->isInterAds);
    EXPECT_EQ(w.CountText(), "3");
    EXPECT_FLOAT_EQ(w.Dim(), 0.0f);
    EXPECT_FALSE(w.afk->bg->raycastTarget) << "the stage stays playable under the undimmed countdown";
    EXPECT_FALSE(w.afk->cancelButton->activeSelf());
    EXPECT_EQ(w.afk->titleTxt->text, GuardsWorld::AfkUI::kInterTitle);
    EXPECT_TRUE(w.Shown(w.host->Get<GuardsWorld::InGameUI>()));

    // Called directly, because the cancel button is hidden on the stage.
    w.afk->CancelAds();
    EXPECT_TRUE(w.CountdownShown()) << "the stage's countdown cannot be cancelled";
    // The countdown starts at 3, so 3.5 s cover it and the short wait for the ad.
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.AdOnScreen(); }, 3.5));
    EXPECT_EQ(w.Shows("Afk"), 1u);
    ASSERT_TRUE(w.ads.Act(Platform::ItemKind::Interstitial, "close"));
    ASSERT_TRUE(w.ads.RunUntil([&] { return !w.CountdownShown(); }, 1));
}

TEST(StageCountdown, LeavingTheStageAt119SecondsStartsTheStretchAgain) {
    GuardsWorld w;
    w.OpenStage();
    w.Wait(119);
    w.BackToLobby();
    w.Wait(3);
    w.OpenStage();
    // If the first 119 s still counted, the countdown would come one second into this second stay.
    w.Wait(119);
    EXPECT_FALSE(w.CountdownShown());
    w.Wait(1.2);
    EXPECT_TRUE(w.CountdownShown());
    EXPECT_TRUE(w.afk->isInterAds);
}

// The stretch starts again once the next ad could show: "ads_interval" (30 s) after the close.
TEST(StageCountdown, TheNextComesAnother120SecondsAfterTheAdIntervalHasPassed) {
    GuardsWorld w;
    w.OpenStage();
    w.Wait(120.2);
    ASSERT_TRUE(w.CountdownShown());
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.AdOnScreen(); }, 3.5));
    ASSERT_TRUE(w.ads.Act(Platform::ItemKind::Interstitial, "close"));
    ASSERT_TRUE(w.ads.RunUntil([&] { return !w.CountdownShown(); }, 1));
    // The moment from which the ad interval runs.
    const double closed = w.now();
    w.LoadInterstitial();
    // Loading the next ad may have taken time, so what has passed is taken off to arrive at 149 s
    // after the close. The countdown is due at 30 + 120 = 150 s; the wait of 3 s then goes past
    // it.
    w.Wait(149 - (w.now() - closed));
    EXPECT_FALSE(w.CountdownShown());
    w.Wait(3);
    EXPECT_TRUE(w.CountdownShown());
    EXPECT_TRUE(w.afk->isInterAds);
}

// --- no countdown without an ad to follow -----------------------------------------------------

struct NoAdCase {
    std::string name;
    // The connection is cut after the world is built, so an ad may already be loaded by then.
    bool offline;
    bool ready;
};
void PrintTo(const NoAdCase& c, std::ostream* os) { *os << c.name; }

class NoCountdownWhile : public ::testing::TestWithParam<NoAdCase> {};

TEST_P(NoCountdownWhile, InTheLobbyOrOnTheStageHoweverLongThePlayerIsIdle) {
    GuardsWorld w({.level = 3, .interstitialReady = GetParam().ready});
    if (GetParam().offline) w.ads.device.SetOnline(false);
    // 200 s in the lobby exceed the 15 s limit, and the 300 s on the stage below exceed the 120 s
    // one.
    w.Wait(200);
    EXPECT_FALSE(w.CountdownShown());
    w.OpenStage();
    w.Wait(300);
    EXPECT_FALSE(w.CountdownShown());
    EXPECT_EQ(w.Shows("Afk"), 0u);
}

// Each row takes away one condition: the first has an ad but no connection, the second a
// connection but no ad. Either is enough to keep both countdowns away.
INSTANTIATE_TEST_SUITE_P(, NoCountdownWhile,
                         ::testing::Values(NoAdCase{"Offline", true, true}, NoAdCase{"NoInterstitialLoaded", false, false}), ByName());

TEST(NoCountdown, BothStartAfreshOnceAnAdCouldFollow) {
    GuardsWorld w;
    w.ads.device.SetOnline(false);
    // Idle time spent offline must not count. If it did, the countdown would come as soon as the
    // connection returned, and not 15 s later.
    w.Wait(60);
    w.ads.device.SetOnline(true);
    w.Wait(14.9);
    EXPECT_FALSE(w.CountdownShown());
    w.Wait(0.2);
    EXPECT_TRUE(w.CountdownShown());
}

// --- the resume rules -------------------------------------------------------------------------

struct ResumeCase {
    std::string name;
    // The level and the place together decide the offer; the table below pairs them.
    int level;
    bool onStage;
    bool offered;
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumeByLevel : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeByLevel, OffersTheResumeInterstitialThroughTheLoadingWaitCover) {
    const ResumeCase& c = GetParam();
    GuardsWorld w({.level = c.level});
    if (c.onStage) w.OpenStage();
    w.Wait(2);
    w.BackgroundAndBack();
    auto* cover = w.host->Get<GuardsWorld::LoadingWaitUI>();
    // The cover is due about half a second after the return: still absent at 0.45 s, and at 0.55 s
    // up only if the case is offered an ad.
    w.Wait(0.45);
    EXPECT_FALSE(w.Shown(cover));
    w.Wait(0.1);
    EXPECT_EQ(w.Shown(cover), c.offered);
    if (!c.offered) {
        // Watches for 3 s more, so that a late request would also be caught.
        w.Wait(3);
        EXPECT_EQ(w.Shows("Resume"), 0u);
        return;
    }
    // Half a second under the cover, then the resume request (which waits its own half second).
    w.Wait(0.35);
    // 0.9 s after the return the cover is still up; by 1.1 s it has gone.
    EXPECT_TRUE(w.Shown(cover));
    w.Wait(0.2);
    EXPECT_FALSE(w.Shown(cover));
    // The ad follows the cover and is never seen together with it, hence a further wait of up to
    // 1.5 s.
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.AdOnScreen(); }, 1.5)) << w.ads.device.JournalText();
    EXPECT_EQ(w.Shows("Resume"), 1u);
}

// Level 1 is offered nothing, level 2 only in the lobby, and level 3 in both places. Level 7 shows
// that the stage keeps the offer above level 3.
INSTANTIATE_TEST_SUITE_P(, ResumeByLevel,
                         ::testing::Values(ResumeCase{"Level1InTheLobby", 1, false, false}, ResumeCase{"Level1OnTheStage", 1, true, false},
                                           ResumeCase{"Level2InTheLobby", 2, false, true}, ResumeCase{"Level2OnTheStage", 2, true, false},
                                           ResumeCase{"Level3InTheLobby", 3, false, true}, ResumeCase{"Level3OnTheStage", 3, true, true},
                                           ResumeCase{"Level7OnTheStage", 7, true, true}),
                         ByName());

TEST(ResumeRule, AfterABannerClickTheMarkIsClearedAndNoAdIsOffered) {
    GuardsWorld w;
    // The banner has to be there before it can be clicked.
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.ads.Item(Platform::ItemKind::Banner) != nullptr; }, 3)) << w.ads.device.JournalText();
    // The click takes the player out of the game; the stand-in brings them back a second later.
    ASSERT_TRUE(w.ads.Act(Platform::ItemKind::Banner, "click"));
    // Waits for the pause first and then for its end; testing only for a running game would pass
    // at once, before the player had left.
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.runtime().applicationPaused(); }, 1));
    ASSERT_TRUE(w.ads.RunUntil([&] { return !w.runtime().applicationPaused(); }, 3));
    // The mark outlives the return, since the guard needs it to tell this return from others. It
    // is cleared within the next 1.5 s, so a later return is judged afresh.
    EXPECT_TRUE(AdService::instance->IsBannerClicked());
    w.Wait(1.5);
    EXPECT_FALSE(AdService::instance->IsBannerClicked());
    EXPECT_FALSE(w.Shown(w.host->Get<GuardsWorld::LoadingWaitUI>()));
    w.Wait(2);
    EXPECT_EQ(w.Shows("Resume"), 0u);
    EXPECT_FALSE(w.AdOnScreen());
}

// Coming back from a full-screen ad is no return to the game from elsewhere: the resume that
// the ad's close brings finds it still on screen.
TEST(ResumeRule, TheCloseOfARewardedVideoOffersNoResumeAd) {
    GuardsWorld w;
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.ads.device->mediation().IsRewardedAvailable(); }, 3)) << w.ads.device.JournalText();
    // Empty until the callback runs, which is how the test knows that the video has ended.
    std::optional<MainGame::Services::AdsService::Manager::RewardedState> outcome;
    AdService::instance->ShowReward("Chapter2", [&](auto state) { outcome = state; });
    ASSERT_TRUE(w.ads.RunUntil([&] { return w.ads.Item(Platform::ItemKind::RewardedVideo) != nullptr; }, 2));
    ASSERT_TRUE(w.ads.Act(Platform::ItemKind::RewardedVideo, "watch"));
    ASSERT_TRUE(w.ads.RunUntil([&] { return outcome.has_value(); }, 3));
    // Longer than the cover and the resume request take together, so a wrongly offered ad would
    // have shown.
    w.Wait(3);
    EXPECT_FALSE(w.Shown(w.host->Get<GuardsWorld::LoadingWaitUI>()));
    EXPECT_EQ(w.Shows("Resume"), 0u);
}

TEST(ResumeRule, WithResumeAdsSwitchedOffNothingIsOffered) {
    GuardsWorld w;
    w.ads.SetRemote({{"resume_ads", false}});
    w.BackgroundAndBack();
    // The rule is asked directly as well, besides watching for its effects below.
    EXPECT_FALSE(w.detect->IsResumeAd());
    w.Wait(3);
    EXPECT_FALSE(w.Shown(w.host->Get<GuardsWorld::LoadingWaitUI>()));
    EXPECT_EQ(w.Shows("Resume"), 0u);
}

TEST(ResumeRule, NeedsAnInterstitialReady) {
    // Level 3 is offered the ad in the lobby, so the missing interstitial is what makes the answer
    // false.
    GuardsWorld w({.level = 3, .interstitialReady = false});
    EXPECT_FALSE(w.detect->IsResumeAd());
    w.LoadInterstitial();
    // The rule reads the present state: it turns true once the ad is loaded, with no return to the
    // game needed.
    EXPECT_TRUE(w.detect->IsResumeAd());
}

}  // namespace
}  // namespace Testing::Guards
