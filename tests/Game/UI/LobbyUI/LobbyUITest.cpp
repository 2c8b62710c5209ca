// The lobby's chapter starts: which ad each asks for, what comes of each outcome, and what the
// stage is given when it opens (its theme, the chapter, the level counter and the reports), on
// the lobby as the game lays it out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Game/UI/ButtonSound.h"
#include "tests/Game/UI/LobbyUI/LobbyWorld.h"

namespace Testing::Lobby {
namespace {

using Game::UI::MasterUI;
using Stage::RewardedState;

// A whole transition in scaled seconds: the cover fades in, the screens switch, the cover fades
// out, and 0.05 s more puts the checks after its end rather than on it.
constexpr double kTransit = 2 * MasterUI::kTransitFadeSeconds + 0.05;

// The full-screen ad requests among the facade's calls.
std::vector<std::string> AdRequests(const std::vector<std::string>& calls) {
    // The order of the calls is kept, since a case may expect two requests in sequence. Banner and
    // MRec calls are dropped, so they can come and go without touching these tests.
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind("ShowInter:", 0) == 0 || c.rfind("ShowReward:", 0) == 0) out.push_back(c);
    return out;
}

class LobbyStartTest : public ::testing::Test {
protected:
    // A chapter-1 start and the way back, as a player who has played once in this menu scene.
    void PlayOnceAndComeBack() {
        // In a fresh world this start asks for no ad and so opens by itself. It leaves the play
        // count at 1 and the level one higher, which is why tests read their starting values after
        // calling this.
        world.lobby->StartGame(1);
        world.AdvanceScaled(kTransit);
        world.stage->GoBack();
        world.AdvanceScaled(kTransit);
        ASSERT_TRUE(world.Shown(world.lobby));
    }

    // Built anew for each test, so play count, level and recorded calls do not carry over from one
    // test to the next.
    LobbyWorld world;
};

// One row of the table below: the state before the start, the ad's answer and what must follow. An
// empty `toast` means that no toast may be showing.
struct StartCase {
    const char* name;
    int level;
    bool playedBefore;
    std::optional<RewardedState> reward;  // what the rewarded video answers
    std::vector<std::string> requests;    // the full-screen ads asked for, in order
    bool opens;
    const char* toast;
};

// Takes the parameter interface beside the fixture, so the table cases share the world and the
// earlier play with the plain tests.
class ChapterStart : public LobbyStartTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ChapterStart, AsksForItsAdAndOpensTheStageOnTheChapterOrStaysInTheLobby) {
    const StartCase& c = GetParam();
    // Must come before the records are cleared and the starting values read, because this play
    // sends events, raises the level and adds to the play count itself.
    if (c.playedBefore) PlayOnceAndComeBack();
    world.ads->reward = c.reward;
    world.TakeAdCalls();
    world.analytics->events.clear();
    const int level = world.prefs->Level();
    const int plays = world.lobby->playCount;
    // A refused start is compared with this value, not with an empty one, since an earlier play
    // has already filled the stage.
    const std::string themeBefore = world.stageTheme();

    world.lobby->StartGame(c.level);
    world.AdvanceScaled(kTransit);

    EXPECT_EQ(AdRequests(world.TakeAdCalls()), c.requests);
    EXPECT_EQ(world.lobby->playCount, plays + 1) << "every request counts, whatever came of it";
    EXPECT_EQ(world.toast(), c.toast);
    if (c.opens) {
        EXPECT_TRUE(world.Shown(world.stage));
        EXPECT_FALSE(world.Shown(world.lobby));
        EXPECT_EQ(world.stageTheme(), std::to_string(c.level));
        EXPECT_EQ(world.holder->currentChapter, c.level);
        EXPECT_EQ(world.prefs->Level(), level + 1);
        EXPECT_EQ(world.analytics->Count("start_stage_" + std::to_string(c.level)), 1);
        // `level` was read before the start: a fresh world reports start_level_1 and then stands
        // at 2.
        EXPECT_EQ(world.analytics->Count("start_level_" + std::to_string(level)), 1);
    } else {
        EXPECT_TRUE(world.Shown(world.lobby));
        EXPECT_FALSE(world.Shown(world.stage));
        EXPECT_EQ(world.stageTheme(), themeBefore);
        EXPECT_EQ(world.prefs->Level(), level);
        // A refused or skipped start must send no event at all, not merely leave out the start
        // events.
        EXPECT_TRUE(world.analytics->events.empty()) << ::testing::PrintToString(world.analytics->events);
    }
    // Holds for the refused chapters 0 and 3 too: they are turned away without an error being
    // logged.
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// Chapter 1 asks for an interstitial once a play has been counted; chapter 2 asks for the rewarded
// video either way. An unavailable video falls back to the interstitial and still opens the stage,
// while a skipped one keeps the player in the lobby. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lobby, ChapterStart,
    ::testing::Values(StartCase{"FirstChapter1", 1, false, RewardedState::Completed, {}, true, ""},
                      StartCase{"SecondChapter1", 1, true, RewardedState::Completed, {"ShowInter:PlayGame"}, true, ""},
                      StartCase{"Chapter2Completed", 2, false, RewardedState::Completed, {"ShowReward:Chapter2"}, true, ""},
                      StartCase{"Chapter2AfterAPlay", 2, true, RewardedState::Completed, {"ShowReward:Chapter2"}, true, ""},
                      StartCase{"Chapter2Skipped", 2, false, RewardedState::Skip, {"ShowReward:Chapter2"}, false, "Ad skipped"},
                      StartCase{"Chapter2NotAvailable", 2, false, RewardedState::NotAvailable,
                                {"ShowReward:Chapter2", "ShowInter:PlayGame"}, true, ""},
                      StartCase{"Chapter3", 3, true, RewardedState::Completed, {}, false, ""},
                      StartCase{"Chapter0", 0, false, RewardedState::Completed, {}, false, ""}),
    [](const ::testing::TestParamInfo<StartCase>& c) { return std::string(c.param.name); });

TEST_F(LobbyStartTest, AChapterTwoStartBeforeAnyChapterOneStartCountsAsAPlay) {
    // The skip keeps the stage closed, so the play count is what makes the next chapter 1 start
    // ask for its ad.
    world.ads->reward = RewardedState::Skip;
    world.lobby->StartGame(2);
    // Drops the video request of the first start, leaving the last check with the second start's
    // requests alone.
    world.TakeAdCalls();
    world.lobby->StartGame(1);
    EXPECT_EQ(AdRequests(world.TakeAdCalls()), std::vector<std::string>{"ShowInter:PlayGame"});
}

TEST_F(LobbyStartTest, TheStageIsFilledInTheFrameOfTheRequestAndShownUnderTheCover) {
    // No time is advanced until the cover has been checked, so what follows is the state left by
    // the call itself.
    world.lobby->StartGame(1);
    // Before the switch: the tray, the chapter, the counter and the reports are done already.
    EXPECT_EQ(world.stageTheme(), "1");
    EXPECT_EQ(world.holder->currentChapter, 1);
    EXPECT_EQ(world.prefs->Level(), 2);
    EXPECT_EQ(world.analytics->Count("start_stage_1"), 1);
    EXPECT_EQ(world.analytics->Count("start_level_1"), 1);
    EXPECT_FALSE(world.Shown(world.stage));
    EXPECT_TRUE(world.host->transition->gameObject().activeSelf()) << "the cover is coming";
    // This stops 0.05 s short of the switch and the next advance ends 0.05 s past it, which pins
    // the switch to the end of the first fade.
    world.AdvanceScaled(MasterUI::kTransitFadeSeconds - 0.05);
    EXPECT_TRUE(world.Shown(world.lobby));
    world.AdvanceScaled(0.1);
    EXPECT_TRUE(world.Shown(world.stage));
    EXPECT_FALSE(world.Shown(world.lobby));
    world.AdvanceScaled(MasterUI::kTransitFadeSeconds);
    EXPECT_FALSE(world.host->transition->gameObject().activeSelf());
}

TEST_F(LobbyStartTest, AnInterstitialStillOnScreenHoldsTheStageUntilItCloses) {
    // The first chapter 1 start asks for no ad, so there would be nothing to hold without this
    // play.
    PlayOnceAndComeBack();
    world.ads->holdInterstitials = true;
    const int level = world.prefs->Level();
    world.lobby->StartGame(1);
    world.AdvanceScaled(1);
    EXPECT_TRUE(world.Shown(world.lobby));
    // The level is counted when the stage opens, not when it is asked for.
    EXPECT_EQ(world.prefs->Level(), level);
    // Stops the test here if nothing is held, as calling an empty std::function throws.
    ASSERT_TRUE(world.ads->heldInterstitial);
    world.ads->heldInterstitial();
    world.AdvanceScaled(kTransit);
    EXPECT_TRUE(world.Shown(world.stage));
    EXPECT_EQ(world.prefs->Level(), level + 1);
}

TEST_F(LobbyStartTest, EveryStageStartRaisesTheLevelCounterByOneAndReportsItsValueBeforeTheRaise) {
    world.prefs->SetLevel(5);
    world.lobby->StartGame(1);
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(world.prefs->Level(), 6);
    world.stage->GoBack();
    world.AdvanceScaled(kTransit);
    // The stage reports the level it was given when it is left.
    EXPECT_EQ(world.analytics->Count("win_level_5"), 1);
    world.lobby->StartGame(2);
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(world.prefs->Level(), 7);
    // The counter runs across chapters: chapter 1 reports 5, and chapter 2, started next, reports
    // 6.
    for (const char* event : {"start_level_5", "start_level_6", "start_stage_1", "start_stage_2"})
        EXPECT_EQ(world.analytics->Count(event), 1) << event;
}

TEST_F(LobbyStartTest, WithoutAnAdServiceEachChapterOpensAtOnce) {
    // Removed after the world is built, so it is the start itself that must cope with having no
    // service.
    MainGame::Services::AdsService::AdService::instance.reset();
    PlayOnceAndComeBack();
    world.lobby->StartGame(2);
    world.AdvanceScaled(kTransit);
    EXPECT_TRUE(world.Shown(world.stage));
    EXPECT_EQ(world.stageTheme(), "2");
}

TEST_F(LobbyStartTest, AChapterTheCatalogueLacksLeavesTheLobbyAsItWasAndSaysSo) {
    // Chapter n sits at index n - 1, so dropping the last of two themes leaves chapter 1 in place
    // and takes chapter 2 away.
    world.themes->listThemeData.pop_back();
    const int level = world.prefs->Level();
    world.lobby->StartGame(2);
    world.AdvanceScaled(kTransit);
    EXPECT_TRUE(world.Shown(world.lobby));
    EXPECT_EQ(world.prefs->Level(), level);
    EXPECT_EQ(world.holder->currentChapter, 1);
    // Must hold before the message is read by index.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("LobbyUI: the theme catalogue has no chapter 2; the lobby stays"), std::string::npos) << world.Errors()[0];
}

TEST_F(LobbyStartTest, ThePlayButtonsStartTheirChaptersAndTheOtherButtonsOpenTheirScreens) {
    world.Tap("Chapter1/Play");
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(world.stageTheme(), "1");
    world.stage->GoBack();
    world.AdvanceScaled(kTransit);
    // The second panel comes in with the next arrow; its button plays chapter 2.
    world.Tap("Next");
    world.AdvanceReal(0.5);
    world.TakeAdCalls();
    world.Tap("Chapter2/Play");
    world.AdvanceScaled(kTransit);
    EXPECT_EQ(AdRequests(world.TakeAdCalls()), std::vector<std::string>{"ShowReward:Chapter2"});
    EXPECT_EQ(world.stageTheme(), "2");
    world.stage->GoBack();
    world.AdvanceScaled(kTransit);

    world.Tap("TutorialButton");
    EXPECT_TRUE(world.Shown(world.tutorial));
    EXPECT_TRUE(world.Shown(world.lobby)) << "an overlay above the lobby";
    // The tutorial lies above the lobby, so it is closed before the next lobby button is tapped.
    world.tutorial->HideScreen();
    world.Tap("SettingButton");
    EXPECT_TRUE(world.Shown(world.settings));
    EXPECT_TRUE(world.Shown(world.lobby));
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(LobbyStartTest, EveryButtonOfTheLobbyAndItsScreensClicksAudibly) {
    int buttons = 0;
    for (Game::UI::ScreenUI* screen : std::vector<Game::UI::ScreenUI*>{world.lobby, world.tutorial, world.settings, world.rateMe}) {
        // `true` takes in inactive objects as well, so buttons on screens and panels not yet shown
        // are checked too.
        for (Engine::Button* button : screen->gameObject().GetComponentsInChildren<Engine::Button>(true)) {
            EXPECT_NE(button->GetComponent<Game::UI::ButtonSound>(), nullptr) << button->gameObject().Path();
            ++buttons;
        }
    }
    // Without a minimum, a search that found no buttons would pass with nothing checked.
    EXPECT_GE(buttons, 12);
    world.Tap("TutorialButton");
    // The loop proves that the component is there; this tap proves that it plays the click, and
    // just once.
    EXPECT_EQ(world.audio->Count("PlaySfx:ClickSound"), 1);
}

}  // namespace
}  // namespace Testing::Lobby
