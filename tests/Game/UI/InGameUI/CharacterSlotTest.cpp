// The characters and the tray under the finger: drops, taps, long presses and swipes, through
// the engine's event system on the stage as the game lays it out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Anim/Animator.h"
#include "Engine/UI/EventSystem.h"
#include "Game/UI/InGameUI/MusicSlot.h"
#include "tests/Game/UI/InGameUI/StageWorld.h"

namespace Testing::Stage {
namespace {

using Engine::Vec2;

// A stage open on chapter 1.
class SlotTest : public ::testing::Test {
protected:
    void SetUp() override { world.OpenStage(1); }

    // The slot holds tray item `i`'s sound, plays it, and shows it.
    void ExpectPlaying(int s, int i) {
        SCOPED_TRACE("slot " + std::to_string(s) + " with item " + std::to_string(i));
        CharacterSlot& slot = world.slot(s);
        ASSERT_TRUE(slot.musicData);
        EXPECT_EQ(slot.musicData->id, world.sound(1, i).id);
        EXPECT_EQ(slot.subcribeItem.get(), &world.item(i));
        EXPECT_TRUE(slot.isOn);
        EXPECT_TRUE(world.channel(s).isPlaying());
        EXPECT_EQ(world.channel(s).clip(), world.sound(1, i).audioClip);
        EXPECT_EQ(slot.image->sprite, world.sound(1, i).iconCharacter);
        EXPECT_EQ(slot.animator->runtimeAnimatorController(), world.sound(1, i).animatorController);
        EXPECT_TRUE(slot.animator->enabled());
        EXPECT_FALSE(slot.muteIcon->activeSelf());
        EXPECT_EQ(slot.image->color, Engine::Color::White());
        EXPECT_TRUE(world.item(i).isUse);
        EXPECT_EQ(world.item(i).image->color.a, 0.0f);
    }
    void ExpectEmpty(int s, int chapter = 1) {
        SCOPED_TRACE("slot " + std::to_string(s));
        CharacterSlot& slot = world.slot(s);
        EXPECT_FALSE(slot.musicData);
        EXPECT_FALSE(slot.subcribeItem);
        EXPECT_FALSE(slot.isOn);
        EXPECT_FALSE(slot.muteIcon->activeSelf());
        EXPECT_EQ(slot.animator->runtimeAnimatorController(), world.idleOfChapter[static_cast<size_t>(chapter - 1)]);
        EXPECT_TRUE(slot.animator->enabled());
        EXPECT_EQ(slot.image->color, Engine::Color::White());
        EXPECT_FLOAT_EQ(world.channel(s).volume(), 1.0f);
    }
    // The item is free in its own tray place.
    void ExpectFree(int i) {
        SCOPED_TRACE("item " + std::to_string(i));
        MusicItem& item = world.item(i);
        EXPECT_FALSE(item.isUse);
        EXPECT_EQ(item.image->color.a, 1.0f);
        EXPECT_TRUE(item.image->raycastTarget);
        EXPECT_EQ(item.gameObject().parent()->name(), "MusicSlot" + std::to_string(i));
    }

    // The sound started in the last frame step at the phase of the clock of that step, and the
    // dance at the same phase, which it has since moved on from by the step's time: the
    // picture is drawn a frame ahead of the sound at most.
    void ExpectStartedInThisFrame(int s, int i) {
        const double length = StageWorld::LoopLength(i);
        const double phase = std::fmod(world.audio->timer, length);
        EXPECT_EQ(world.channel(s).timeSamples(), std::llround(phase * StageWorld::kRate));
        const auto state = world.slot(s).animator->GetCurrentStateInfo(0);
        EXPECT_TRUE(state.IsName("Anim"));
        EXPECT_NEAR(std::fmod(state.normalizedTime * state.length, length), std::fmod(phase + world.runtime.time().deltaTimeExact, length), 1e-6);
    }

    StageWorld world;
};

TEST_F(SlotTest, AFreeItemDroppedOnAnEmptyCharacterPlaysItsSoundAndDanceAtTheClocksPhase) {
    world.AdvanceScaled(1.37);
    world.Give(4, 2);
    ExpectPlaying(2, 4);
    // Started in the frame of the drop (the last step) at the clock's phase of that frame; the
    // channel's position has not moved since, as nothing renders here.
    ExpectStartedInThisFrame(2, 4);
    // The item went back to its place and stays there, invisible.
    EXPECT_EQ(world.item(4).gameObject().parent()->name(), "MusicSlot4");
    EXPECT_TRUE(world.item(4).image->raycastTarget);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(SlotTest, WhileDraggedAnItemIsOnTopOfEverythingUnderTheFingerAndLetsTheHitsThrough) {
    MusicItem& item = world.item(7);
    const Vec2 start = StageWorld::CentreOf(item.gameObject());
    world.Down(start);
    world.Move(start + Vec2{0, 40});
    EXPECT_EQ(item.gameObject().parent(), &world.host->gameObject()) << "under the drag layer";
    EXPECT_EQ(item.gameObject().GetSiblingIndex(), world.host->gameObject().childCount() - 1);
    EXPECT_FALSE(item.image->raycastTarget);
    const Vec2 over{300, 1500};
    world.Move(over);
    EXPECT_NEAR(StageWorld::CentreOf(item.gameObject()).x, over.x, 0.01);
    EXPECT_NEAR(StageWorld::CentreOf(item.gameObject()).y, over.y, 0.01);
    EXPECT_NE(Engine::EventSystem::current().HitTest(over), &item.gameObject()) << "what is under the finger takes the hits";
    world.Up(over);
    // Let go over nothing that takes it: home, gliding back to the place's centre.
    EXPECT_EQ(item.gameObject().parent()->name(), "MusicSlot7");
    world.AdvanceScaled(0.5);
    EXPECT_NEAR(StageWorld::CentreOf(item.gameObject()).x, start.x, 0.01);
    EXPECT_NEAR(StageWorld::CentreOf(item.gameObject()).y, start.y, 0.01);
    ExpectFree(7);
}

TEST_F(SlotTest, ADropOnAnOccupiedCharacterChangesNeitherAndTheItemGoesHomeVisible) {
    world.Give(0, 3);
    world.Give(1, 3);
    ExpectPlaying(3, 0);
    ExpectFree(1);
    EXPECT_FALSE(world.channel(3).clip() == world.sound(1, 1).audioClip);
}

TEST_F(SlotTest, AUsedItemNeitherDragsNorDropsAnywhere) {
    world.Give(5, 0);
    world.AdvanceScaled(0.5);  // home
    MusicItem& used = world.item(5);
    const Vec2 home = StageWorld::CentreOf(used.gameObject());
    // Its drag does not start: it stays in its place, and the characters and places under the
    // finger take nothing from it.
    world.Drag(used.gameObject(), world.slot(1).gameObject());
    EXPECT_EQ(used.gameObject().parent()->name(), "MusicSlot5");
    EXPECT_EQ(StageWorld::CentreOf(used.gameObject()), home);
    ExpectEmpty(1);
    world.Drag(used.gameObject(), world.Object("MusicSlot9"));
    world.AdvanceScaled(0.5);
    EXPECT_EQ(used.gameObject().parent()->name(), "MusicSlot5");
    // A drop that still names it is ignored too.
    Engine::PointerEventData drop;
    drop.pointerDrag = &used.gameObject();
    world.slot(1).OnDrop(drop);
    ExpectEmpty(1);
    ExpectPlaying(0, 5);
}

TEST_F(SlotTest, AnItemDroppedOnAnotherTrayPlaceSettlesThereBesideTheItemAlreadyIn) {
    world.Drag(world.item(2).gameObject(), world.Object("MusicSlot10"));
    world.AdvanceScaled(0.5);
    Engine::GameObject& place = world.Object("MusicSlot10");
    ASSERT_EQ(world.item(2).gameObject().parent(), &place);
    EXPECT_EQ(place.childCount(), 2);
    const Vec2 centre = StageWorld::CentreOf(place);
    const Vec2 a = StageWorld::CentreOf(place.GetChild(0)), b = StageWorld::CentreOf(place.GetChild(1));
    EXPECT_NEAR((a.x + b.x) / 2, centre.x, 0.01);
    EXPECT_NEAR(a.y, centre.y, 0.01);
    EXPECT_GT(std::abs(a.x - b.x), 10.0f) << "side by side";
    // It still carries its sound to a character from there.
    world.Give(2, 6);
    ExpectPlaying(6, 2);
}

TEST_F(SlotTest, ATapMutesAndASecondRestartsAtTheClocksPhaseAtTheEarlierVolume) {
    world.Give(1, 4);
    world.channel(4).SetVolume(0.4f);
    world.AdvanceScaled(3.1);
    world.Tap(world.slot(4).gameObject());
    CharacterSlot& slot = world.slot(4);
    EXPECT_FALSE(slot.isOn);
    EXPECT_FALSE(world.channel(4).isPlaying());
    EXPECT_TRUE(slot.muteIcon->activeSelf());
    EXPECT_EQ(slot.image->color, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(slot.animator->enabled());
    const Engine::Vec3 pose = slot.animator->transform().localPosition;
    world.AdvanceScaled(1.9);
    EXPECT_EQ(slot.animator->transform().localPosition, pose) << "the dance is frozen";

    world.AdvanceScaled(0.77);
    world.Down(StageWorld::CentreOf(slot.gameObject()));
    world.Up(StageWorld::CentreOf(slot.gameObject()));
    ExpectPlaying(4, 1);
    EXPECT_FLOAT_EQ(world.channel(4).volume(), 0.4f);
    // Where the clock is at the unmute, not where it was muted.
    ExpectStartedInThisFrame(4, 1);
}

TEST_F(SlotTest, TapsPressesAndSwipesOnAnEmptyCharacterDoNothing) {
    Engine::GameObject& empty = world.slot(5).gameObject();
    world.Tap(empty);
    world.Down(StageWorld::CentreOf(empty));
    EXPECT_FALSE(world.slot(5).isTouching);
    world.AdvanceScaled(1);
    world.Up(StageWorld::CentreOf(empty));
    const Vec2 c = StageWorld::CentreOf(empty);
    world.Down(c);
    world.Move(c + Vec2{0, -30});
    world.Move(c + Vec2{0, -300});
    world.Up(c + Vec2{0, -300});
    ExpectEmpty(5);
    EXPECT_FALSE(world.volumePanel().activeSelf());
    EXPECT_FALSE(world.channel(5).isPlaying());
}

// --- the long press -----------------------------------------------------------------------------

// Frames of 1/16 s, exact in binary, so that a press lasts exactly the half second.
constexpr double kSixteenth = 1.0 / 16;

struct PressCase {
    const char* name;
    int frames;  // frames held after the press's own
    bool opens;
};

class LongPress : public SlotTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LongPress, OpensThePanelOnTheFirstFrameAfterHalfASecondWithTheFingerStillDown) {
    world.Give(3, 1);
    const Vec2 c = StageWorld::CentreOf(world.slot(1).gameObject());
    world.Down(c, kSixteenth);
    for (int i = 0; i < GetParam().frames; ++i) world.Step(kSixteenth);
    EXPECT_EQ(world.volumePanel().activeSelf(), GetParam().opens);
    EXPECT_EQ(world.slot(1).isTouching, !GetParam().opens);
    // The open panel covers the character, so the release is no tap; a shorter press is one.
    world.Up(c, kSixteenth);
    EXPECT_EQ(world.slot(1).isOn, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Stage, LongPress,
                         ::testing::Values(PressCase{"QuarterSecond", 4, false}, PressCase{"ExactlyHalfASecond", 8, false},
                                           PressCase{"FirstFrameAfter", 9, true}, PressCase{"LongAfter", 30, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SlotTest, ALongPressOpensThePanelOncePerPress) {
    world.Give(3, 1);
    const Vec2 c = StageWorld::CentreOf(world.slot(1).gameObject());
    world.Down(c);
    world.AdvanceScaled(0.6);
    ASSERT_TRUE(world.volumePanel().activeSelf());
    world.volumePanel().SetActive(false);
    world.AdvanceScaled(2);
    EXPECT_FALSE(world.volumePanel().activeSelf());
    world.Up(c);
    world.Down(c);
    world.AdvanceScaled(0.6);
    EXPECT_TRUE(world.volumePanel().activeSelf()) << "a new press opens it again";
}

TEST_F(SlotTest, ALongPressOnAMutedCharacterOpensThePanelToo) {
    world.Give(3, 1);
    world.Tap(world.slot(1).gameObject());
    ASSERT_FALSE(world.slot(1).isOn);
    world.Down(StageWorld::CentreOf(world.slot(1).gameObject()));
    world.AdvanceScaled(0.6);
    EXPECT_TRUE(world.volumePanel().activeSelf());
    EXPECT_EQ(world.stage->volumeUI->indexVol, 1);
}

TEST_F(SlotTest, APressThatTurnsIntoADragBeforeHalfASecondNeverOpensThePanel) {
    world.Give(3, 1);
    const Vec2 c = StageWorld::CentreOf(world.slot(1).gameObject());
    world.Down(c, kSixteenth);
    world.Move(c + Vec2{4, 0}, kSixteenth);  // within the drag threshold: still a press
    EXPECT_TRUE(world.slot(1).isTouching);
    world.Move(c + Vec2{25, 0}, kSixteenth);  // a drag now
    EXPECT_FALSE(world.slot(1).isTouching);
    world.Move(c + Vec2{25, 5}, kSixteenth);
    for (int i = 0; i < 20; ++i) world.Step(kSixteenth);
    EXPECT_FALSE(world.volumePanel().activeSelf());
    world.Up(c + Vec2{25, 5});
    EXPECT_TRUE(world.slot(1).isOn) << "a drag ending on the character is no tap";
}

// --- the swipe ----------------------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    Vec2 travel;  // from where the drag began to where it ended, screen pixels
    bool givesBack;
};

class Swipe : public SlotTest, public ::testing::WithParamInterface<SwipeCase> {};

// The travel counts from where the drag began (past the drag threshold), as the slot stores it.
TEST_P(Swipe, GivesTheItemBackOnlyPastTheThresholdDownwards) {
    world.Give(6, 5);
    const Vec2 c = StageWorld::CentreOf(world.slot(5).gameObject());
    const Vec2 t = GetParam().travel;
    const Vec2 begin = c + t * (20.0f / t.Length());  // the first move, past the drag threshold
    world.Down(c);
    world.Move(begin);
    ASSERT_EQ(world.slot(5)._startDragPosition, begin);
    world.Move(begin + t * 0.5f);
    world.Up(begin + t);
    if (GetParam().givesBack) {
        ExpectEmpty(5);
        ExpectFree(6);
        EXPECT_FALSE(world.channel(5).isPlaying());
    } else {
        ExpectPlaying(5, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Stage, Swipe,
                         ::testing::Values(SwipeCase{"DownExactlyTheThreshold", {0, -50}, false},
                                           SwipeCase{"DownJustPastIt", {0, -50.1f}, true}, SwipeCase{"FarDown", {0, -400}, true},
                                           SwipeCase{"DownAndSideways", {300, -60}, true}, SwipeCase{"Sideways", {-300, -10}, false},
                                           SwipeCase{"Up", {0, 400}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SlotTest, GivingBackAMutedItemHidesTheMuteIconAndSetsItsChannelToFullVolume) {
    world.Give(8, 2);
    world.channel(2).SetVolume(0.25f);
    world.Tap(world.slot(2).gameObject());
    ASSERT_TRUE(world.slot(2).muteIcon->activeSelf());
    world.slot(2).ResetSlot();
    ExpectEmpty(2);
    ExpectFree(8);
    // The item goes out again from where it was given back.
    world.Give(8, 0);
    ExpectPlaying(0, 8);
    EXPECT_FLOAT_EQ(world.channel(0).volume(), 1.0f);
}

TEST_F(SlotTest, ResetSlotOnAnEmptyCharacterLeavesItAlone) {
    world.channel(3).SetVolume(0.3f);
    world.slot(3).ResetSlot();
    EXPECT_FLOAT_EQ(world.channel(3).volume(), 0.3f);
    EXPECT_FALSE(world.slot(3).musicData);
}

TEST_F(SlotTest, ChangeStatusShowsEachLookAndAnyOtherValueOnlyHidesTheMuteIcon) {
    world.Give(0, 0);
    CharacterSlot& slot = world.slot(0);
    slot.ChangeStatus(CharacterSlot::kMuted);
    EXPECT_TRUE(slot.muteIcon->activeSelf());
    const auto controller = slot.animator->runtimeAnimatorController();
    slot.ChangeStatus(7);
    EXPECT_FALSE(slot.muteIcon->activeSelf());
    EXPECT_FALSE(slot.animator->enabled()) << "left as it was";
    EXPECT_EQ(slot.image->color, (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(slot.animator->runtimeAnimatorController(), controller);
    slot.ChangeStatus(CharacterSlot::kEmpty);
    EXPECT_EQ(slot.animator->runtimeAnimatorController(), world.idleOfChapter[0]);
    EXPECT_TRUE(slot.musicData) << "the look changes, the sound is still held";
    EXPECT_EQ(slot.image->sprite->name, "empty1") << "the idle shows the empty character";
}

TEST(SlotWithoutHolder, AnEnabledSlotTakesTheFirstChaptersIdle) {
    StageWorld world({.withHolder = false});
    world.OpenStage(2);
    for (int s = 0; s < StageWorld::kSlots; ++s)
        EXPECT_EQ(world.slot(s).animator->runtimeAnimatorController(), world.idleOfChapter[0]) << s;
    EXPECT_EQ(world.stage->bg->sprite, world.art.backgrounds[0]);
}

}  // namespace
}  // namespace Testing::Stage
