// Anchored layout on screens of several shapes, and the transform queries built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vec2;

// Checks where layout puts elements on the screen: the tests build RectTransforms under a canvas,
// set anchors, scale, rotation or parent, and read back rectangles and points in pixels, without
// stepping the world. One tree is run on several screen shapes with its expected results in a
// table; the other tests alter a tree and read it again. Rectangles are compared part by part
// within a thousandth, since the scaling is done in floating point, and the failing part is named.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << "width";
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << "height";
}

// The expected rectangles are in screen pixels from the bottom-left, while the sizes and insets
// they come from are in canvas units. On the reference screen the corner's x is 1080 - 20 - 200 =
// 860 and its y 1920 - 30 - 100 = 1790.
struct ScreenCase {
    const char* name;
    int width, height;
    Rect corner;   // 200 × 100 at the top-right, 20 and 30 units in
    Rect stretch;  // the whole canvas less 50 units on each side
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class AnchoredLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AnchoredLayoutTest, GivesTheScreenRects) {
    const ScreenCase& c = GetParam();
    UIWorld world(c.width, c.height);
    auto& canvas = world.MakeCanvas("Canvas");
    auto& cornerObject = Engine::GameObject::CreateWith<RectTransform>("Corner", &canvas);
    auto& corner = *cornerObject.transformAs<RectTransform>();
    // With anchors and pivot all at the top-right, anchoredPosition is the offset from the
    // canvas's top-right corner to the element's own, so negative values move it inwards.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.sizeDelta = {200, 100};
    corner.anchoredPosition = {-20, -30};
    auto& stretchObject = Engine::GameObject::CreateWith<RectTransform>("Stretch", &canvas);
    auto& stretch = *stretchObject.transformAs<RectTransform>();
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 1};
    // With the anchors spread over the whole parent, sizeDelta is added to the parent's size: -100
    // takes 50 units off each side. On the half-size screen that leaves 1080 - 100 = 980 units, or
    // 490 pixels.
    stretch.sizeDelta = {-100, -100};

    ExpectRectNear(corner.ScreenRect(), c.corner);
    ExpectRectNear(stretch.ScreenRect(), c.stretch);
    EXPECT_NEAR(corner.rect().width, 200, 1e-3);  // in canvas units whatever the screen
}

// The scale matches the tighter of width and height: 0.5 on the half-size phone, 1 on the
// reference, 1 on a taller phone (which gains height), 0.5625 on a wide window (which gains width).
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchoredLayoutTest,
    ::testing::Values(ScreenCase{"HalfSize", 540, 960, {430, 895, 100, 50}, {25, 25, 490, 910}},
                      ScreenCase{"Reference", 1080, 1920, {860, 1790, 200, 100}, {50, 50, 980, 1820}},
                      ScreenCase{"TallPhone", 1080, 2400, {860, 2270, 200, 100}, {50, 50, 980, 2300}},
                      ScreenCase{"WideWindow", 1920, 1080, {1796.25f, 1006.875f, 112.5f, 56.25f},
                                 {28.125f, 28.125f, 1863.75f, 1023.75f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LayoutTest, TheLayoutFollowsAChangeOfScreenSize) {
    UIWorld world(1080, 1920);
    auto& canvas = world.MakeCanvas("Canvas");
    auto& element = *world.MakeElement("Box", canvas, 100, 200, 300, 400).transformAs<RectTransform>();
    ExpectRectNear(element.ScreenRect(), {100, 200, 300, 400});
    // The scale falls from 1 to 0.5, so the same 300 × 400 units now cover 150 × 200 pixels. The
    // conversions below use the new scale as well: pixel (50, 100) goes back to unit (100, 200),
    // the box's corner.
    world.SetScreen(540, 960);
    ExpectRectNear(element.ScreenRect(), {50, 100, 150, 200});
    EXPECT_NEAR(Engine::Canvas::UnitsToPixels(300), 150, 1e-4);
    const Vec2 back = Engine::Canvas::ScreenToCanvasPoint({50, 100});
    EXPECT_NEAR(back.x, 100, 1e-4);
    EXPECT_NEAR(back.y, 200, 1e-4);
}

TEST(LayoutTest, RotationScaleAndPositionTurnTheChildrenWithTheParent) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    auto& parentObject = Engine::GameObject::CreateWith<RectTransform>("Parent", &canvas);  // centred, 100 × 100
    auto& parent = *parentObject.transformAs<RectTransform>();
    parent.localRotation = 90;  // counter-clockwise
    parent.localScale = {2, 2, 1};
    auto& child = *Engine::GameObject::CreateWith<RectTransform>("Child", &parentObject).transformAs<RectTransform>();
    child.anchoredPosition = {100, 0};
    child.sizeDelta = {40, 20};
    // This is added to anchoredPosition and does not replace it: 100 + 10 gives the 110 units used
    // below.
    child.localPosition = {10, 0, 0};  // as an animator moves it

    // 110 units to the parent's right, turned a quarter and doubled: 220 pixels above the centre.
    const Vec2 center = child.ScreenCenter();
    EXPECT_NEAR(center.x, 540, 1e-3);
    EXPECT_NEAR(center.y, 960 + 220, 1e-3);
    // The child's 40 × 20 doubles to 80 × 40 and the quarter turn swaps the sides, giving 40 wide
    // and 80 tall around (540, 1180).
    ExpectRectNear(child.ScreenRect(), {520, 1140, 40, 80});

    // The way back undoes both steps: 30 pixels above the child's centre is 15 units once the
    // doubling is removed, and lies along the child's own x axis once the turn is.
    const auto local = child.ScreenPointToLocalPoint({540, 1180 + 30});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 15, 1e-3);
    EXPECT_NEAR(local->y, 0, 1e-3);
    // The child covers 520..560 × 1140..1220 on screen, so x = 545 is inside and 565 is not.
    EXPECT_TRUE(child.ContainsScreenPoint({545, 1195}));
    EXPECT_FALSE(child.ContainsScreenPoint({565, 1180}));  // past its edge

    // A scale of zero squeezes the subtree into a point, and there is no way back from screen to
    // local. Both calls must report that by their result, so callers have to check it.
    parent.localScale = {0, 0, 1};
    EXPECT_FALSE(child.ScreenPointToLocalPoint({540, 960}));
    EXPECT_FALSE(child.SetScreenPosition({0, 0}));
}

TEST(LayoutTest, ReparentingCanKeepTheScreenPosition) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    auto& tray = world.MakeElement("Tray", canvas, 100, 100, 500, 200);
    auto& host = world.MakeElement("Host", canvas, 300, 800, 100, 100);
    auto& item = *world.MakeElement("Item", tray, 50, 40, 80, 80).transformAs<RectTransform>();
    // With true, the item stays at its screen place, the tray's corner plus its own offset: 100 +
    // 50 = 150 and 100 + 40 = 140. Its offset from the new parent becomes 150 - 300 = -150 and 140
    // - 800 = -660.
    item.SetParent(&host.transform(), true);
    EXPECT_EQ(item.gameObject().parent(), &host);
    ExpectRectNear(item.ScreenRect(), {150, 140, 80, 80});
    // With false, those offsets are kept and the item jumps: measured from the tray they put it at
    // (-50, -560).
    item.SetParent(&tray.transform(), false);
    ExpectRectNear(item.ScreenRect(), {100 + (150 - 300), 100 + (140 - 800), 80, 80});
}

TEST(LayoutTest, ScreenCenterOfIsNoneOffCanvasOrInactive) {
    UIWorld world(540, 960);
    auto& canvas = world.MakeCanvas("Canvas");
    // In units its centre is 440 + 100 = 540 and 860 + 50 = 910; this screen halves that to (270,
    // 455).
    auto& button = world.MakeImage("Play", canvas, 440, 860, 200, 100);
    const auto center = Engine::ScreenCenterOf(button);
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 270, 1e-3);
    EXPECT_NEAR(center->y, 455, 1e-3);

    button.SetActive(false);
    EXPECT_FALSE(Engine::ScreenCenterOf(button));
    button.SetActive(true);
    // The button is active again here, so only the disabled canvas above it can account for the
    // missing centre.
    canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(Engine::ScreenCenterOf(button));
    // Created without a parent, so it has no canvas above it to place it on the screen.
    EXPECT_FALSE(Engine::ScreenCenterOf(Engine::GameObject::CreateWith<RectTransform>("Loose")));
}

}  // namespace
