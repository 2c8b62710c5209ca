// The win and lose screens as the player meets them: the reward paid at the first frame, the
// doubling and the skip by rewarded video, the toasts when a video is skipped or missing, and
// the reload that ends every result, with or without the interstitial step.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Random.h"
#include "MainGame/UI/TemplateWorld.h"

namespace Testing {
namespace {

using MainGame::UI::GameLoseScreen;
using MainGame::UI::GameWinScreen;

struct Results : ::testing::Test {
    TemplateWorld world;

    // Stores the player's state before Start, since the game reads it there. The first frame has
    // run on return, so the reward is already paid: cash() is storedCash plus currentReward, and
    // the level is one higher.
    GameWinScreen& Win(int storedCash = 0, int storedLevel = 0) {
        world.store().SetInt("user_cash", storedCash);
        world.store().SetInt("user_level", storedLevel);
        world.Start();
        world.Open<GameWinScreen>();
        world.Step();  // its first frame
        return *world.Shown<GameWinScreen>();
    }
    GameLoseScreen& Lose(int storedLevel = 0) {
        world.store().SetInt("user_level", storedLevel);
        world.Start();
        world.Open<GameLoseScreen>();
        world.Step();
        return *world.Shown<GameLoseScreen>();
    }
    // The default of -1 tells a key that was never written from a stored 0.
    int cash() { return world.store().GetInt("user_cash", -1); }
    int level() { return world.store().GetInt("user_level", -1); }
    // Frames until the scene is built again, at most `seconds` of game time.
    bool ReloadsWithin(double seconds) {
        // Counts scene builds, and stops at the first new one. A call that returns false has used
        // up its time, so consecutive calls add up.
        const int before = world.builds;
        // The small margin in the loop's comparison keeps rounding in the summed frame times from
        // letting one frame too many through.
        const double end = world.runtime.time().time + seconds;
        while (world.builds == before && world.runtime.time().time < end - 1e-9) world.Step();
        return world.builds > before;
    }
};

TEST(WinScreen, ShowsTheOldCashAndPaysARewardFrom150To299AtOnce) {
    for (uint64_t seed : {0u, 1u, 2u, 7u, 42u, 1000u}) {
        SCOPED_TRACE(seed);
        // The generator is seeded before the world is built, which makes the drawn reward the same
        // in every run of a seed.
        Engine::Random::InitState(seed);
        TemplateWorld fresh;
        fresh.store().SetInt("user_cash", 40);
        fresh.store().SetInt("user_level", 3);
        fresh.Start();
        fresh.Open<GameWinScreen>();
        fresh.Step();
        GameWinScreen& win = *fresh.Shown<GameWinScreen>();
        EXPECT_GE(win.currentReward, 150);
        EXPECT_LE(win.currentReward, 299);
        // The label still shows the 40 from before the win while the store already holds the sum;
        // a reward of 150 would make that 190.
        EXPECT_EQ(win.cashTotal->text, "40");
        EXPECT_EQ(win.cashBonus->text, std::to_string(win.currentReward));
        EXPECT_EQ(fresh.store().GetInt("user_cash", -1), 40 + win.currentReward) << "paid before anything is pressed";
        EXPECT_EQ(fresh.store().GetInt("user_level", -1), 4);
        EXPECT_EQ(fresh.ads->Count("DisplayMRec"), 1);
    }
}

TEST_F(Results, ACompletedDoublingPaysTheRewardAgainAndReloadsWithoutAnInterstitial) {
    GameWinScreen& win = Win(100);
    // Copied, because the last check comes after the reload, when the screen that win refers to
    // belongs to the old scene.
    const int reward = win.currentReward;
    Engine::Button& twice = world.ButtonAt("GameWinScreen/Double");
    win.DoubleRewarded(twice);
    EXPECT_FALSE(twice.interactable) << "one video at a time";
    EXPECT_EQ(world.ads->Count("ShowReward CashBonus"), 1);
    world.StepFrames(30);
    world.ads->AnswerReward(RewardedState::Completed);
    // The reward counts twice, once from the first frame and once from the video: with 200 the
    // cash goes from 100 to 300 and then to 500.
    EXPECT_EQ(cash(), 100 + 2 * reward);
    EXPECT_EQ(win.cashTotal->text, std::to_string(100 + 2 * reward));
    EXPECT_FALSE(twice.gameObject().activeSelf());
    // This call and the next bracket the delay: no reload up to 0.05 s before it, and one by 0.05
    // s after it.
    EXPECT_FALSE(ReloadsWithin(GameWinScreen::kReloadDelaySeconds - 0.05));
    EXPECT_TRUE(ReloadsWithin(0.1));
    EXPECT_EQ(world.ads->calls.back(), "DisplayBanner") << "the banner comes back before the reload";
    EXPECT_EQ(world.ads->Count("ShowInter GameWin"), 0);
    EXPECT_EQ(world.game().GetCash(), 100 + 2 * reward) << "the new scene reads it back";
}

TEST_F(Results, NextGameShowsTheCashAndReloadsOnceTheInterstitialStepIsOver) {
    GameWinScreen& win = Win(100);
    // Overwritten so that the check below can tell a label refreshed by NextGame from one that was
    // right already.
    win.cashTotal->text = "stale";
    Engine::Button& next = world.ButtonAt("GameWinScreen/Next");
    win.NextGame(next);
    EXPECT_EQ(win.cashTotal->text, std::to_string(100 + win.currentReward));
    EXPECT_FALSE(next.gameObject().activeSelf());
    // The interstitial is asked for after the delay and not at the press, so just before its end
    // there is no request yet.
    world.AdvanceScaled(GameWinScreen::kReloadDelaySeconds - 0.05);
    EXPECT_EQ(world.ads->Count("ShowInter GameWin"), 0);
    world.AdvanceScaled(0.1);
    ASSERT_EQ(world.ads->Count("ShowInter GameWin"), 1);
    EXPECT_FALSE(ReloadsWithin(2)) << "the game waits behind the interstitial";
    // The reload hangs on the interstitial's completion, which the test gives by hand here.
    world.ads->CloseInter();
    EXPECT_TRUE(ReloadsWithin(0.1));
    EXPECT_EQ(world.ads->calls.back(), "DisplayBanner");
}

// A way for a rewarded video to end without a reward, with the toast it must bring; both the win
// and the lose screen are run against it.
struct Unwatched {
    const char* name;
    RewardedState state;
    const char* toast;
};

// Takes the world and helpers from Results and adds the parameter, so the cases can use Win and
// Lose directly.
class RewardNotEarned : public Results, public ::testing::WithParamInterface<Unwatched> {};

TEST_P(RewardNotEarned, LeavesTheScreenAsItWasWithTheButtonUsableAndAToast) {
    GameWinScreen& win = Win(100);
    Engine::Button& twice = world.ButtonAt("GameWinScreen/Double");
    win.DoubleRewarded(twice);
    world.ads->AnswerReward(GetParam().state);
    EXPECT_TRUE(twice.interactable);
    EXPECT_TRUE(twice.gameObject().activeSelf());
    EXPECT_EQ(world.Toast(), GetParam().toast);
    // The first frame's reward stays; what an unearned video withholds is the second payment.
    EXPECT_EQ(cash(), 100 + win.currentReward);
    EXPECT_FALSE(ReloadsWithin(2));
}

INSTANTIATE_TEST_SUITE_P(Results, RewardNotEarned,
                         ::testing::Values(Unwatched{"Skip", RewardedState::Skip, "You have skipped the reward video"},
                                           Unwatched{"NotAvailable", RewardedState::NotAvailable, "No video available"}),
                         ByName());

class SkipNotEarned : public Results, public ::testing::WithParamInterface<Unwatched> {};

TEST_P(SkipNotEarned, LeavesTheLoseScreenAsItWasWithTheButtonUsableAndAToast) {
    GameLoseScreen& lose = Lose(2);
    Engine::Button& skip = world.ButtonAt("GameLoseScreen/Skip");
    lose.SkipGame(skip);
    EXPECT_FALSE(skip.interactable);
    world.ads->AnswerReward(GetParam().state);
    EXPECT_TRUE(skip.interactable);
    EXPECT_EQ(world.Toast(), GetParam().toast);
    // The level stays at 2, where a completed skip would have raised it to 3.
    EXPECT_EQ(level(), 2);
    EXPECT_FALSE(ReloadsWithin(3));
}

INSTANTIATE_TEST_SUITE_P(Results, SkipNotEarned,
                         ::testing::Values(Unwatched{"Skip", RewardedState::Skip, "You have skipped the reward video"},
                                           Unwatched{"NotAvailable", RewardedState::NotAvailable, "No video available"}),
                         ByName());

TEST_F(Results, TheLoseScreenShowsTheMRecAndACompletedSkipRaisesTheLevelAndReloads1500MsLater) {
    GameLoseScreen& lose = Lose(2);
    EXPECT_EQ(world.ads->Count("DisplayMRec"), 1);
    Engine::Button& skip = world.ButtonAt("GameLoseScreen/Skip");
    lose.SkipGame(skip);
    EXPECT_EQ(world.ads->Count("ShowReward SkipGame"), 1);
    world.ads->AnswerReward(RewardedState::Completed);
    EXPECT_EQ(level(), 3);
    EXPECT_FALSE(skip.gameObject().activeSelf());
    // The skip has a reload delay of its own, bracketed here in the same way as the win screen's.
    EXPECT_FALSE(ReloadsWithin(GameLoseScreen::kSkipReloadDelaySeconds - 0.05));
    EXPECT_TRUE(ReloadsWithin(0.1));
    // Checked after the reload, so it covers the whole path: a watched video spares the player the
    // interstitial.
    EXPECT_EQ(world.ads->Count("ShowInter GameLose"), 0);
}

TEST_F(Results, RetryReloadsOnceTheInterstitialStepIsOver) {
    GameLoseScreen& lose = Lose();
    lose.RetryGame();
    // Asked for during the RetryGame call itself, with no delay before it as on the win screen;
    // CloseInter below needs it to be open.
    ASSERT_EQ(world.ads->Count("ShowInter GameLose"), 1);
    EXPECT_FALSE(ReloadsWithin(1));
    world.ads->CloseInter();
    EXPECT_TRUE(ReloadsWithin(0.1));
}

TEST(ResultsWithoutAds, GoOnAsIfNoVideoAndNoInterstitialWereThere) {
    // The argument leaves the world without its ad fake, so this test reads the toast and the
    // build count and doesn't touch world.ads.
    TemplateWorld world(false);
    world.Start();
    world.Open<GameLoseScreen>();
    world.Step();
    auto* lose = world.Shown<GameLoseScreen>();
    Engine::Button& skip = world.ButtonAt("GameLoseScreen/Skip");
    lose->SkipGame(skip);
    // The refusal comes within the SkipGame call, so the button is usable again without a frame
    // having passed.
    EXPECT_TRUE(skip.interactable);
    EXPECT_EQ(world.Toast(), "No video available");
    lose->RetryGame();
    world.Step();
    world.Step();
    // One build from Start and one from the reload, which two steps are enough to reach.
    EXPECT_EQ(world.builds, 2) << "the interstitial step is over at once";
    EXPECT_FALSE(world.Errors().empty());
}

}  // namespace
}  // namespace Testing
