// The stage screen and its view: filling the tray, the volume panel, leaving for the lobby,
// moving on to chapter 2 through the rewarded ad, the minute reports, the progress bar and the
// banner, on the stage as the game lays it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/UI/Slider.h"
#include "tests/Game/UI/InGameUI/StageWorld.h"

namespace Testing::Stage {
namespace {

using Engine::Vec2;

// Drives a whole stage through taps, drags and presses and checks what the user would see together
// with what the fake ads, analytics and audio services were asked to do. The fixture opens chapter
// 1 for each test; tests that need other options, such as no ads or too few sounds, build their
// own world. Items are given to characters first, and then leaving or moving on must bring
// everything back to the state that ExpectFreshStage describes. Time moves only when a test
// advances it, which lets checks sit just before and just after a deadline.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before the stage opens, because the report made on leaving names the level the
        // stage was opened with, here win_level_5.
        world.prefs->SetLevel(5);
        world.OpenStage(1);
    }

    // Until the stage view has been enabled for `seconds` of game time.
    void AdvanceOnStage(double seconds) { world.AdvanceScaled(world.view->timer + seconds - world.runtime.time().time); }

    // Asks for activity in the hierarchy, so a screen under a hidden parent counts as hidden even
    // if its own flag is on.
    bool StageVisible() const { return world.stage->gameObject().activeInHierarchy(); }
    bool LobbyVisible() const { return world.host->Get<LobbyUI>()->gameObject().activeInHierarchy(); }

    // Every item free with chapter `chapter`'s sound, every slot empty with its idle.
    void ExpectFreshStage(int chapter) {
        // The assertion on the data guards the read on the next line. On failure it leaves only
        // this helper and the calling test goes on.
        for (int i = 0; i < StageWorld::kItems; ++i) {
            MusicItem& item = world.item(i);
            ASSERT_TRUE(item._data) << i;
            EXPECT_EQ(item._data->id, world.sound(chapter, i).id) << i;
            EXPECT_FALSE(item.isUse) << i;
            EXPECT_EQ(item.image->color.a, 1.0f) << i;
        }
        for (int s = 0; s < StageWorld::kSlots; ++s) {
            EXPECT_FALSE(world.slot(s).musicData) << s;
            // Chapters count from 1 and the array from 0, so chapter 2 is compared with entry 1.
            EXPECT_EQ(world.slot(s).animator->runtimeAnimatorController(), world.idleOfChapter[static_cast<size_t>(chapter - 1)]) << s;
            EXPECT_FALSE(world.channel(s).isPlaying()) << s;
            // A stopped channel is not enough: the clip must be released as well, and the volume
            // must be back at full for the next item.
            EXPECT_EQ(world.channel(s).clip(), nullptr) << s;
            EXPECT_FLOAT_EQ(world.channel(s).volume(), 1.0f) << s;
        }
    }

    // gtest makes a new fixture object for each test, so no item, volume or recorded call carries
    // over from one test to another.
    StageWorld world;
};

TEST_F(StageTest, TheLobbyFillsTheTrayInSceneOrderAndTheStageShowsTheChaptersBackground) {
    EXPECT_TRUE(StageVisible());
    EXPECT_FALSE(LobbyVisible());
    ASSERT_EQ(world.stage->musicItems.size(), 12u);
    ASSERT_EQ(world.stage->characterSlotsItems.size(), 7u);
    for (int i = 0; i < StageWorld::kItems; ++i) EXPECT_EQ(world.item(i).gameObject().name(), "MusicItem" + std::to_string(i));
    for (int s = 0; s < StageWorld::kSlots; ++s) {
        EXPECT_EQ(world.slot(s).gameObject().name(), "CharacterSlot" + std::to_string(s));
        // The index ties a character to its audio channel and to the volume panel's indexVol, so
        // it must agree with the position in the list.
        EXPECT_EQ(world.slot(s).index, s);
    }
    ExpectFreshStage(1);
    EXPECT_EQ(world.stage->bg->sprite, world.art.backgrounds[0]);
    ASSERT_TRUE(world.stage->_themeData);
    EXPECT_EQ(world.stage->_themeData->id, "1");
}

TEST(StageSetup, AThemeWithTooFewSoundsHidesTheItemsWithoutOneAndSaysSo) {
    StageWorld world({.soundsPerTheme = 10});
    world.OpenStage(1);
    // Item 9 carries the tenth and last sound, so it is the last one that stays usable.
    EXPECT_FALSE(world.item(9).isUse);
    for (int i : {10, 11}) {
        EXPECT_FALSE(world.item(i)._data) << i;
        EXPECT_EQ(world.item(i).image->color.a, 0.0f) << i;
    }
    // Nothing to carry: a drop of it gives a character nothing.
    world.Give(10, 0);
    EXPECT_FALSE(world.slot(0).musicData);
    // One message covers both items left without a sound, and the drop of the empty item adds none
    // of its own.
    ASSERT_EQ(world.Errors().size(), 1u) << ::testing::PrintToString(world.Errors());
    EXPECT_NE(world.Errors()[0].find("theme '1' has 10 sounds for the tray's 12 items"), std::string::npos) << world.Errors()[0];
}

// --- the volume panel ---------------------------------------------------------------------------

TEST_F(StageTest, TheVolumePanelSetsOnlyItsCharactersChannelAndTheReleaseThatOpenedItIsNoTap) {
    world.Give(2, 0);
    world.Give(5, 3);
    // Gives the other character a volume of its own, so that a panel reading or writing the wrong
    // channel shows up in the checks below.
    world.channel(3).SetVolume(0.6f);
    const Vec2 c = StageWorld::CentreOf(world.slot(0).gameObject());
    world.Down(c);
    // A long press opens the panel after half a second; 0.55 s is just past that, with the finger
    // still down.
    world.AdvanceScaled(0.55);
    ASSERT_TRUE(world.volumePanel().activeSelf());
    Game::VolumeUI& panel = *world.stage->volumeUI;
    EXPECT_EQ(panel.indexVol, 0);
    EXPECT_FLOAT_EQ(panel.slider->value(), 1.0f) << "never changed: full volume";
    EXPECT_EQ(panel.image->sprite, world.sound(1, 2).iconCharacter);
    world.Up(c);
    EXPECT_TRUE(world.slot(0).isOn) << "the release landed on the panel";
    EXPECT_TRUE(world.volumePanel().activeSelf());

    // The finger on the slider's track at a quarter of its length.
    Engine::GameObject& track = world.Object("VolumeUI/Slider");
    const auto corners = track.transformAs<Engine::RectTransform>()->GetWorldCorners();
    // Corner 0 is the bottom left, 1 the top left and 3 the bottom right. For a track from x 100
    // to 500 the point is at 200, halfway up its height.
    const Vec2 quarter{corners[0].x + (corners[3].x - corners[0].x) * 0.25f, (corners[0].y + corners[1].y) / 2};
    world.Down(quarter);
    world.Up(quarter);
    // The value comes from a pointer position in floating point, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(panel.slider->value(), 0.25f, 1e-4);
    EXPECT_NEAR(world.channel(0).volume(), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(world.channel(3).volume(), 0.6f);
    // The channels without an item must not follow the slider either.
    for (int s : {1, 2, 4, 5, 6}) EXPECT_FLOAT_EQ(world.channel(s).volume(), 1.0f) << s;

    // Closed with its button; the other character's panel starts at that one's volume and
    // leaves the first alone.
    world.Tap(world.Object("VolumeUI/Close"));
    EXPECT_FALSE(world.volumePanel().activeSelf());
    world.Down(StageWorld::CentreOf(world.slot(3).gameObject()));
    world.AdvanceScaled(0.55);
    world.Up(StageWorld::CentreOf(world.slot(3).gameObject()));
    EXPECT_EQ(panel.indexVol, 3);
    // Opening for slot 3 moves the same slider from 0.25 to 0.6. That change must not be written
    // to slot 0's channel, which the next check confirms.
    EXPECT_FLOAT_EQ(panel.slider->value(), 0.6f);
    EXPECT_NEAR(world.channel(0).volume(), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(world.channel(3).volume(), 0.6f);
    // A tap on the card keeps it open, on the backdrop closes it.
    world.Tap(world.Object("VolumeUI/Panel"));
    EXPECT_TRUE(world.volumePanel().activeSelf());
    world.Down({540, 60});  // the backdrop, below the card
    world.Up({540, 60});
    EXPECT_FALSE(world.volumePanel().activeSelf());

    // Giving the item back sets its channel to full volume again.
    world.slot(0).ResetSlot();
    // Slot 0 was left at 0.25, so the full volume seen here can only come from the reset.
    EXPECT_FLOAT_EQ(world.channel(0).volume(), 1.0f);
}

// --- leaving -------------------------------------------------------------------------------------

TEST_F(StageTest, GoingBackWithSeveralCharactersPlayingClearsTheStageShowsTheLobbyAndReportsOnce) {
    world.Give(0, 0);
    world.Give(4, 1);
    world.Give(9, 5);
    // A muted character still holds its item although its channel is silent, so clearing the stage
    // by looking only for playing channels would miss it.
    world.Tap(world.slot(1).gameObject());  // one of them muted
    world.channel(5).SetVolume(0.3f);
    // The fake keeps the interstitial's callback instead of finishing at once, so the test decides
    // when the ad ends.
    world.ads->holdInterstitials = true;
    const double clock = world.audio->timer;
    world.Tap(world.Object("BackButton"));
    EXPECT_EQ(world.ads->Count("ShowInter:QuitGame"), 1);
    // Nothing moves while the interstitial is on screen.
    world.AdvanceScaled(1);
    EXPECT_TRUE(world.channel(0).isPlaying());
    EXPECT_TRUE(StageVisible());

    // Calling the kept callback plays the part of the ad closing. The stage must be cleared within
    // this call, since it is checked before another frame runs.
    world.ads->heldInterstitial();
    ExpectFreshStage(1);
    EXPECT_GT(world.audio->timer, clock) << "the clock runs on";
    // The report is already there before the transition starts; the counts are read again after it
    // to catch a second one.
    EXPECT_EQ(world.analytics->Count("complete_stage_1"), 1);
    EXPECT_EQ(world.analytics->Count("win_level_5"), 1) << "the level this stage was opened with";
    // The screens are swapped when the fade has run its length, and the small extra makes sure
    // that the frame doing it has passed.
    world.AdvanceScaled(Game::UI::MasterUI::kTransitFadeSeconds + 0.02);
    EXPECT_TRUE(LobbyVisible());
    EXPECT_FALSE(StageVisible());
    world.AdvanceScaled(1);
    EXPECT_EQ(world.analytics->Count("complete_stage_1"), 1);
    EXPECT_EQ(world.analytics->Count("win_level_5"), 1);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST(StageWithoutAds, GoingBackGoesOnAtOnce) {
    StageWorld world({.withAds = false});
    world.OpenStage(1);
    world.Give(3, 2);
    world.Tap(world.Object("BackButton"));
    // Checked with no further time advanced: without ads there is no callback to wait for, so the
    // tap itself clears the stage.
    EXPECT_FALSE(world.channel(2).isPlaying());
    world.AdvanceScaled(0.7);
    EXPECT_TRUE(world.host->Get<LobbyUI>()->gameObject().activeInHierarchy());
}

// --- the next chapter ---------------------------------------------------------------------------

TEST_F(StageTest, OnTheLastChapterNextSaysSoAndAsksForNoAd) {
    // Set directly rather than by opening chapter 2: the button looks at the holder's current
    // chapter when it is tapped. Two is the last chapter there is.
    world.holder->currentChapter = 2;
    world.Tap(world.Object("NextButton"));
    EXPECT_EQ(world.toast(), "Next stage comming soon!");
    EXPECT_EQ(world.audioService->clicks, 1) << "the button's click sound";
    // Neither the rewarded ad nor the interstitial that replaces it may be requested when there is
    // nothing to unlock.
    EXPECT_EQ(world.ads->Count("ShowReward:Chapter2"), 0);
    EXPECT_EQ(world.ads->Count("ShowInter:PlayGame"), 0);
}

// One outcome of the rewarded ad and what must follow from it: the ad calls, whether the chapter
// changes, and the message shown.
struct RewardCase {
    const char* name;
    RewardedState outcome;
    std::vector<std::string> calls;  // what the facade is asked, in order
    bool switches;
    const char* toast;
};

// Inherits the opened stage from StageTest and adds the outcome as the parameter, so each case
// starts on chapter 1 with an empty stage.
class NextChapter : public StageTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(NextChapter, FollowsTheRewardedOutcome) {
    const RewardCase& c = GetParam();
    world.Give(1, 2);
    world.Give(7, 6);
    world.channel(6).SetVolume(0.5f);
    world.ads->reward = c.outcome;
    // Whatever was recorded while the stage opened is dropped, because the whole list is compared
    // after the tap and an extra call would fail it.
    world.ads->calls.clear();
    world.AdvanceScaled(2.4);
    // Read after some time has passed, so that a clock set back to zero by the switch would be
    // smaller than this.
    const double clock = world.audio->timer;
    // Taken before the tap, as the switch raises it. If it is 6 here, start_level_6 is reported
    // and 7 is stored.
    const int level = world.prefs->Level();
    world.Tap(world.Object("NextButton"));
    EXPECT_EQ(world.ads->calls, c.calls);
    EXPECT_EQ(world.toast(), c.toast);
    if (c.switches) {
        // In place: no transition, the stage never hidden, the clock not reset.
        EXPECT_FALSE(world.host->transition->gameObject().activeSelf());
        EXPECT_TRUE(world.stage->gameObject().activeSelf());
        EXPECT_EQ(world.holder->currentChapter, 2);
        // Items 1 and 7 were out on characters, so this also proves that the switch took them back
        // and gave the tray chapter 2's sounds.
        ExpectFreshStage(2);
        EXPECT_EQ(world.stage->bg->sprite, world.art.backgrounds[1]);
        EXPECT_EQ(world.prefs->Level(), level + 1);
        EXPECT_EQ(world.analytics->Count("start_stage_2"), 1);
        EXPECT_EQ(world.analytics->Count("start_level_" + std::to_string(level)), 1);
        EXPECT_GE(world.audio->timer, clock);
    } else {
        EXPECT_EQ(world.holder->currentChapter, 1);
        // Without a switch nothing on the stage may be disturbed: both characters keep playing,
        // the lowered volume included.
        EXPECT_TRUE(world.slot(2).isOn);
        EXPECT_TRUE(world.channel(6).isPlaying());
        EXPECT_FLOAT_EQ(world.channel(6).volume(), 0.5f);
        EXPECT_EQ(world.prefs->Level(), level);
        EXPECT_EQ(world.analytics->Count("start_stage_2"), 0);
    }
}

// A skipped ad keeps the user on chapter 1. When no rewarded ad is available an interstitial is
// asked for instead and the chapter opens all the same.
INSTANTIATE_TEST_SUITE_P(Stage, NextChapter,
                         ::testing::Values(RewardCase{"Completed", RewardedState::Completed, {"ShowReward:Chapter2"}, true, ""},
                                           RewardCase{"Skipped", RewardedState::Skip, {"ShowReward:Chapter2"}, false, "Ad skipped"},
                                           RewardCase{"NotAvailable", RewardedState::NotAvailable,
                                                      {"ShowReward:Chapter2", "ShowInter:PlayGame"}, true, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StageWithoutAds, NextOpensChapterTwoAtOnceAsIfNoAdWereThere) {
    StageWorld world({.withAds = false});
    world.OpenStage(1);
    world.Give(3, 2);
    world.Tap(world.Object("NextButton"));
    EXPECT_EQ(world.holder->currentChapter, 2);
    EXPECT_FALSE(world.slot(2).musicData);
    // The item that was out on a character is back in the tray with the new chapter's sound, not
    // the one it carried before.
    EXPECT_EQ(world.item(3)._data->id, world.sound(2, 3).id);
}

// --- the view --------------------------------------------------------------------------------

TEST_F(StageTest, TheProgressBarFillsOverFiveSecondsOfTheLoopClock) {
    // The fill is the clock's remainder after whole blocks of five seconds, divided by five: 16.25
    // leaves 1.25, which is 0.25, and 15.0 leaves nothing, so the bar is empty again.
    struct Case {
        double clock;
        float fill;
    };
    // The cases must stay in rising order, since the loop below only steps forwards. It takes
    // steps of at most 0.25 s and shortens the last one to land on the wanted time.
    for (const Case c : {Case{12.5, 0.5f}, Case{15.0, 0.0f}, Case{16.25, 0.25f}, Case{19.75, 0.95f}}) {
        while (c.clock - world.audio->timer > 1e-9) world.Step(std::min(0.25, c.clock - world.audio->timer));
        ASSERT_NEAR(world.audio->timer, c.clock, 1e-9);
        EXPECT_NEAR(world.view->timePlayImg->fillAmount, c.fill, 1e-6) << c.clock;
    }
}

TEST_F(StageTest, EachWholeMinuteOnTheStageIsReportedOnceAndCountingStartsAgainOnReturn) {
    // The argument counts from when the view was enabled, not from the previous call, so going
    // from 59.95 to 60.01 moves time by only 0.06 s.
    AdvanceOnStage(59.95);
    EXPECT_EQ(world.analytics->Count("start_stage_1_1min"), 0);
    AdvanceOnStage(60.01);
    EXPECT_EQ(world.analytics->Count("start_stage_1_1min"), 1);
    AdvanceOnStage(119.95);
    EXPECT_EQ(world.analytics->Count("start_stage_1_2min"), 0);
    AdvanceOnStage(120.01);
    EXPECT_EQ(world.analytics->Count("start_stage_1_2min"), 1);
    // Counted again at the second minute to show that the first report was not repeated in
    // between.
    EXPECT_EQ(world.analytics->Count("start_stage_1_1min"), 1);

    world.Tap(world.Object("BackButton"));
    // Long enough for a third minute to be reached if the view went on counting while hidden.
    world.AdvanceScaled(100);  // in the lobby: nothing counts
    EXPECT_EQ(world.analytics->Count("start_stage_1_3min"), 0);
    world.OpenStage(1);
    // The number of the next minute to report is back at 1, so the second visit does not continue
    // with minute 3.
    EXPECT_EQ(world.view->minMultiply, 1);
    AdvanceOnStage(59.95);
    EXPECT_EQ(world.analytics->Count("start_stage_1_1min"), 1);
    AdvanceOnStage(60.01);
    // Two in total, one for each visit, as the recorded calls are not cleared between them.
    EXPECT_EQ(world.analytics->Count("start_stage_1_1min"), 2);
    EXPECT_EQ(world.analytics->Count("start_stage_1_3min"), 0);
}

TEST_F(StageTest, TheMinuteReportNamesTheChapterOpenAtThatMinute) {
    world.ads->reward = RewardedState::Completed;
    world.Tap(world.Object("NextButton"));
    // The chapter changed in place, so the view was not enabled again and its minute still runs
    // from the opening on chapter 1. The report takes the chapter's number only when the minute is
    // full.
    AdvanceOnStage(60.01);
    EXPECT_EQ(world.analytics->Count("start_stage_2_1min"), 1);
    EXPECT_EQ(world.analytics->Count("start_stage_1_1min"), 0);
}

// Whether the remote setting "banner_enabled" is on for the case.
struct BannerCase {
    const char* name;
    bool enabled;
};

class StageBanner : public ::testing::TestWithParam<BannerCase> {};

// The banner managers on the simulated device: the collapsible view is hidden as the stage
// opens; the mediated banner is displayed a second later when "banner_enabled" is on, and
// hidden as the stage closes (a switched-off banner manager does neither).
TEST_P(StageBanner, ShowsTheBannerASecondAfterTheStageOpensOnlyWhenSwitchedOnAndHidesItWhenItCloses) {
    StageWorld world;
    world.device->remoteConfig().SetDefaults({{"banner_enabled", GetParam().enabled}});
    // A frame runs with the setting in place before the stage is opened.
    world.Step();
    Platform::Journal& journal = world.device->journal();
    // Cleared right before opening, so that the counts below leave out whatever start-up recorded.
    journal.Clear();
    // Started directly, so that the test knows to the frame when the fade ends and the stage's own
    // second begins.
    world.host->ShowTransit<InGameUI>();
    world.AdvanceScaled(Game::UI::MasterUI::kTransitFadeSeconds);
    ASSERT_TRUE(world.stage->gameObject().activeInHierarchy());
    EXPECT_EQ(journal.Count("adNetwork.BannerView.Hide"), 1u) << ::testing::PrintToString(journal.Lines());
    // 0.95 s and then 0.1 s more put one check on each side of the one-second delay.
    world.AdvanceScaled(0.95);
    EXPECT_EQ(journal.Count("mediation.DisplayBanner"), 0u);
    world.AdvanceScaled(0.1);
    // The same number serves for showing and hiding: a banner that is switched off must not be
    // hidden on leaving either.
    const size_t shown = GetParam().enabled ? 1 : 0;
    EXPECT_EQ(journal.Count("mediation.DisplayBanner"), shown);
    world.AdvanceScaled(5);
    // Five more seconds must not bring a second request, so the delay runs once per opening.
    EXPECT_EQ(journal.Count("mediation.DisplayBanner"), shown);
    EXPECT_EQ(journal.Count("mediation.HideBanner"), 0u);
    world.stage->GoBack();
    world.AdvanceScaled(0.7);
    EXPECT_EQ(journal.Count("mediation.HideBanner"), shown) << "when the stage is hidden";
    // The stage speaks to the banner manager directly, so the fake ads facade records nothing.
    EXPECT_EQ(world.ads->Count("DisplayBanner"), 0) << "past the facade";
}

INSTANTIATE_TEST_SUITE_P(Stage, StageBanner, ::testing::Values(BannerCase{"On", true}, BannerCase{"Off", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Leaving the stage has to cancel the pending banner; otherwise it would appear over the lobby.
TEST(StageBannerDelay, AStageClosedWithinTheSecondShowsNoBanner) {
    StageWorld world;
    world.device->remoteConfig().SetDefaults({{"banner_enabled", true}});
    world.Step();
    world.device->journal().Clear();
    world.host->ShowTransit<InGameUI>();
    // The stage has been open for about 0.1 s here, well short of the second.
    world.AdvanceScaled(Game::UI::MasterUI::kTransitFadeSeconds + 0.1);
    world.host->Show<LobbyUI>();
    // Two seconds go well past the moment at which the banner would have been due.
    world.AdvanceScaled(2);
    EXPECT_EQ(world.device->journal().Count("mediation.DisplayBanner"), 0u);
}

}  // namespace
}  // namespace Testing::Stage
