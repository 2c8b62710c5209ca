// Which element a point hits: across canvases by sort order, inside a canvas by sibling order,
// and what takes no hits.
#include <gtest/gtest.h>

#include <string>

#include "Engine/UI/RectMask2D.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::GameObject;
using Engine::Vec2;

// Builds small canvas trees in a fresh UIWorld and asks the event system which object lies at a
// screen point, comparing names so that a failure reads plainly; a null hit becomes "none". No
// test here steps the world: a change to the tree is followed at once by another query, so hit
// testing has to work from the current state and not from that of the last frame. The points are
// chosen where elements overlap, so that the answer shows which one is on top.
std::string HitName(UIWorld& world, Vec2 point) {
    GameObject* hit = world.events().HitTest(point);
    return hit ? hit->name() : "none";
}

TEST(HitTestTest, AHigherSortOrderIsOnTopWhateverTheOrderOfCreation) {
    UIWorld world;
    auto& toast = world.MakeCanvas("Toast", 10);
    // Covers 400..680 × 900..1020, so (540, 960) is inside it and (100, 100) is not.
    world.MakeImage("Message", toast, 400, 900, 280, 120);
    auto& screen = world.MakeCanvas("Screen", 0);
    world.MakeImage("Background", screen, 0, 0, 1080, 1920);

    EXPECT_EQ(HitName(world, {540, 960}), "Message");
    EXPECT_EQ(HitName(world, {100, 100}), "Background");
    // Now below Screen's order of 0, so the same point finds Background, without a step in
    // between.
    toast.GetComponent<Engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitName(world, {540, 960}), "Background");
}

TEST(HitTestTest, EqualSortOrdersPutTheLaterEnabledCanvasOnTop) {
    UIWorld world;
    auto& first = world.MakeCanvas("First");
    world.MakeImage("A", first, 0, 0, 1080, 1920);
    auto& second = world.MakeCanvas("Second");
    world.MakeImage("B", second, 0, 0, 1080, 1920);
    EXPECT_EQ(HitName(world, {10, 10}), "B");
    // Enabling First again makes it the later enabled of the two, so the tie turns in its favour
    // although it was created first.
    first.SetActive(false);
    first.SetActive(true);
    EXPECT_EQ(HitName(world, {10, 10}), "A");
}

TEST(HitTestTest, LaterSiblingsAndChildrenAreOnTop) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    // Left spans x 0..600 and Right 400..1000, so they overlap in 400..600; (500, 100) is in that
    // strip and away from Badge.
    auto& left = world.MakeImage("Left", canvas, 0, 0, 600, 600);
    world.MakeImage("Right", canvas, 400, 0, 600, 600);
    world.MakeImage("Badge", left, 450, 450, 100, 100);  // a child of Left, over Right's area

    EXPECT_EQ(HitName(world, {500, 100}), "Right");
    EXPECT_EQ(HitName(world, {100, 100}), "Left");
    EXPECT_EQ(HitName(world, {500, 500}), "Right");  // Right is over all of Left, children included
    // Moving Left takes its whole subtree along: Badge now beats Right as well, and still beats
    // Left because a child is above its parent.
    left.transform().SetAsLastSibling();
    EXPECT_EQ(HitName(world, {500, 100}), "Left");
    EXPECT_EQ(HitName(world, {500, 500}), "Badge");
}

TEST(HitTestTest, WhatTakesNoHits) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    world.MakeImage("Back", canvas, 0, 0, 1080, 1920);
    // Each candidate has a column of its own, 200 wide, and is queried at the column's middle:
    // 100, 300, 500, 700 and 900. Back lies under them all, so a candidate that takes no hit gives
    // "Back" and not "none".
    auto& decoration = world.MakeImage("Decoration", canvas, 0, 0, 200, 200);
    decoration.GetComponent<Engine::Image>()->raycastTarget = false;
    auto& hidden = world.MakeImage("Hidden", canvas, 200, 0, 200, 200);
    hidden.SetActive(false);
    auto& off = world.MakeImage("Off", canvas, 400, 0, 200, 200);
    off.GetComponent<Engine::Image>()->SetEnabled(false);
    world.MakeElement("Empty", canvas, 600, 0, 200, 200);  // no graphic at all
    auto& fading = world.MakeImage("Fading", canvas, 800, 0, 200, 200);
    fading.AddComponent<Engine::CanvasGroup>().alpha = 0;  // invisible, and still in the way

    for (float x : {100.0f, 300.0f, 500.0f, 700.0f}) EXPECT_EQ(HitName(world, {x, 100}), "Back") << x;
    EXPECT_EQ(HitName(world, {900, 100}), "Fading");
    // Past the canvas's right edge at 1080, where not even Back reaches.
    EXPECT_EQ(HitName(world, {2000, 100}), "none");
}

TEST(HitTestTest, AGroupThatIgnoresItsParentsBlocksHitsAgain) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    world.MakeImage("Back", canvas, 0, 0, 1080, 1920);
    auto& panel = world.MakeImage("Panel", canvas, 0, 0, 500, 500);
    // The setting reaches down to Inner too, which is why (50, 50) first falls through both to
    // Back.
    panel.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    auto& inner = world.MakeImage("Inner", panel, 0, 0, 100, 100);
    EXPECT_EQ(HitName(world, {50, 50}), "Back");
    auto& group = inner.AddComponent<Engine::CanvasGroup>();
    // The new group's own blocksRaycasts is left at its default; cutting off Panel's group is
    // enough for Inner to be hit. Panel itself stays open to hits passing through, as (300, 300),
    // outside Inner's 100 × 100, shows.
    group.ignoreParentGroups = true;
    EXPECT_EQ(HitName(world, {50, 50}), "Inner");
    EXPECT_EQ(HitName(world, {300, 300}), "Back");
}

TEST(HitTestTest, ANestedCanvasWithItsOwnSortOrderIsALayerOfItsOwn) {
    UIWorld world;
    auto& screens = world.MakeCanvas("Screens", 0);
    auto& popup = world.MakeElement("Popup", screens, 0, 0, 1080, 1920);
    auto& popupCanvas = popup.AddComponent<Engine::Canvas>();
    // Only with this set does the order of 20 count against the toast's 10; once it is cleared
    // below, the 20 has no effect.
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 20;
    world.MakeImage("Dialog", popup, 300, 800, 480, 320);
    auto& toast = world.MakeCanvas("Toast", 10);
    world.MakeImage("Message", toast, 0, 0, 1080, 1920);

    EXPECT_EQ(HitName(world, {540, 960}), "Dialog");
    EXPECT_EQ(HitName(world, {100, 100}), "Message");
    popupCanvas.overrideSorting = false;  // now part of the screens' layer, under the toast
    EXPECT_EQ(HitName(world, {540, 960}), "Message");
}

TEST(HitTestTest, AMaskHidesItsSubtreeOutsideItsRectangle) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    world.MakeImage("Back", canvas, 0, 0, 1080, 1920);
    auto& viewport = world.MakeElement("Viewport", canvas, 0, 0, 500, 500);
    // Viewport has no graphic, so it is never the hit itself; it only cuts off Wide, which is 1000
    // wide, at x = 500. At x = 700 the point is inside Wide's own rectangle but outside the mask,
    // and goes to Back.
    viewport.AddComponent<Engine::RectMask2D>();
    world.MakeImage("Wide", viewport, 0, 0, 1000, 500);
    EXPECT_EQ(HitName(world, {400, 100}), "Wide");
    EXPECT_EQ(HitName(world, {700, 100}), "Back");
}

TEST(HitTestTest, ADisabledCanvasTakesNoHits) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    world.MakeImage("Back", canvas, 0, 0, 1080, 1920);
    // Only the Canvas component is switched off; the object and its image stay active, so the lack
    // of a hit comes from the canvas alone.
    canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitName(world, {10, 10}), "none");
    EXPECT_FALSE(world.events().IsPointerOverGameObject());
}

}  // namespace
