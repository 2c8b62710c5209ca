// The order of pointer events for one pointer, across the gestures the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::EventSystem;
using Engine::GameObject;
using Engine::PointerSample;
using Engine::Vec2;
using Kind = PointerSample::Kind;

// The stage of every case, at a screen of the reference size (a canvas unit is a pixel):
//   Scroll (drag)   0..500 × 0..500, holding Item (press) at 100..400 × 100..400
//   Card (press and drag) 600..800 × 0..200;  Target (press, drop) 600..800 × 600..800
//   Under (press) 0..300 × 600..900, covered by Cover in a group that blocks no hits
//   Button 0..300 × 1000..1150;  LockedButton 400..700 × 1000..1150 in a non-interactable group
//   nothing receives hits at (1000, 1800)
struct Stage {
    explicit Stage(UIWorld& world) {
        auto& canvas = world.MakeCanvas("Canvas");
        auto& scroll = world.MakeImage("Scroll", canvas, 0, 0, 500, 500);
        scroll.AddComponent<DragRecorder>(journal);
        world.MakeImage("Item", scroll, 100, 100, 300, 300).AddComponent<PressRecorder>(journal);
        auto& card = world.MakeImage("Card", canvas, 600, 0, 200, 200);
        card.AddComponent<PressRecorder>(journal);
        card.AddComponent<DragRecorder>(journal);
        auto& target = world.MakeImage("Target", canvas, 600, 600, 200, 200);
        target.AddComponent<DropRecorder>(journal);
        target.AddComponent<PressRecorder>(journal);
        world.MakeImage("Under", canvas, 0, 600, 300, 300).AddComponent<PressRecorder>(journal);
        world.MakeImage("Cover", canvas, 0, 600, 300, 300).AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
        button = &world.MakeImage("Button", canvas, 0, 1000, 300, 150).AddComponent<Engine::Button>();
        button->onClick.AddListener([j = journal] { j->push_back("Button:onClick"); });
        auto& locked = world.MakeElement("Locked", canvas, 400, 1000, 300, 150);
        locked.AddComponent<Engine::CanvasGroup>().interactable = false;
        auto& lockedButton = world.MakeImage("LockedButton", locked, 0, 0, 300, 150);
        lockedButton.AddComponent<Engine::Button>().onClick.AddListener([j = journal] { j->push_back("LockedButton:onClick"); });
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::Button* button = nullptr;
};

constexpr Vec2 kItem{250, 250};
constexpr Vec2 kCard{700, 100};
constexpr Vec2 kTarget{700, 700};
constexpr Vec2 kCover{150, 750};
constexpr Vec2 kButton{150, 1075};
constexpr Vec2 kLockedButton{550, 1075};
constexpr Vec2 kNothing{1000, 1800};

struct GestureCase {
    const char* name;
    std::vector<PointerSample> samples;  // one per frame
    std::vector<std::string> expected;
    std::function<void(Stage&)> setup = {};
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

PointerSample Down(Vec2 p) { return {Kind::Down, p}; }
PointerSample Move(Vec2 p) { return {Kind::Move, p}; }
PointerSample Up(Vec2 p) { return {Kind::Up, p}; }
Vec2 Plus(Vec2 p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

class PointerEventsTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(PointerEventsTest, EventsArriveInOrder) {
    const GestureCase& c = GetParam();
    UIWorld world;
    Stage stage(world);
    if (c.setup) c.setup(stage);
    world.Step();
    for (const PointerSample& sample : c.samples) {
        world.events().QueuePointer(sample);
        world.Step();
    }
    EXPECT_EQ(*stage.journal, c.expected);
    EXPECT_TRUE(world.Exceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, PointerEventsTest,
    ::testing::Values(
        GestureCase{"Tap", {Down(kItem), Up(kItem)}, {"Item:down", "Item:up", "Item:click"}},
        // 10 pixels is not past the threshold: still a tap.
        GestureCase{"MoveWithinThresholdStillClicks",
                    {Down(kItem), Move(Plus(kItem, 6, 8)), Up(Plus(kItem, 6, 8))},
                    {"Item:down", "Item:up", "Item:click"}},
        GestureCase{"MovePastThresholdDragsTheNearestDragHandlerAndDoesNotClick",
                    {Down(kItem), Move(Plus(kItem, 11, 0)), Move(Plus(kItem, 40, 0)), Up(Plus(kItem, 40, 0))},
                    {"Item:down", "Scroll:begin drag", "Scroll:drag", "Scroll:drag", "Item:up", "Scroll:end drag"}},
        GestureCase{"DragOntoADropTarget",
                    {Down(kCard), Move(Plus(kCard, 0, 300)), Move(kTarget), Up(kTarget)},
                    {"Card:down", "Card:begin drag", "Card:drag", "Card:drag", "Card:up", "Target:drop of Card",
                     "Card:end drag"}},
        // Only another object taking the drag rules the click out.
        GestureCase{"DragOfThePressedObjectReleasedOnItClicks",
                    {Down(kCard), Move(Plus(kCard, 30, 0)), Up(Plus(kCard, 30, 0))},
                    {"Card:down", "Card:begin drag", "Card:drag", "Card:up", "Card:click", "Card:end drag"}},
        GestureCase{"DragOffThePressedObjectDoesNotClick",
                    {Down(kCard), Move(kNothing), Up(kNothing)},
                    {"Card:down", "Card:begin drag", "Card:drag", "Card:up", "Card:end drag"}},
        GestureCase{"ReleaseElsewhereWithoutMovingDoesNotClick", {Down(kItem), Up(kTarget)}, {"Item:down", "Item:up"}},
        GestureCase{"PressThroughAGroupThatBlocksNoHits", {Down(kCover), Up(kCover)},
                    {"Under:down", "Under:up", "Under:click"}},
        GestureCase{"PressOnNothing", {Down(kNothing), Move(Plus(kNothing, -50, 0)), Up(Plus(kNothing, -50, 0))}, {}},
        GestureCase{"ButtonTap", {Down(kButton), Up(kButton)}, {"Button:onClick"}},
        GestureCase{"ButtonNotInteractable", {Down(kButton), Up(kButton)}, {},
                    [](Stage& s) { s.button->interactable = false; }},
        GestureCase{"ButtonDisabled", {Down(kButton), Up(kButton)}, {}, [](Stage& s) { s.button->SetEnabled(false); }},
        GestureCase{"ButtonUnderANonInteractableGroup", {Down(kLockedButton), Up(kLockedButton)}, {}},
        // A lost release: the first press ends (without a click) before the second begins.
        GestureCase{"SecondPressEndsTheFirst", {Down(kItem), Down(kTarget), Up(kTarget)},
                    {"Item:down", "Item:up", "Target:down", "Target:up", "Target:click"}},
        GestureCase{"ReleaseWithoutPress", {Up(kItem), Move(kTarget)}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// A handler that throws is reported, and the rest of the gesture still arrives.
class ThrowingDown : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST(PointerEventsFailureTest, AThrowingHandlerIsLoggedAndTheGestureGoesOn) {
    UIWorld world;
    Stage stage(world);
    world.runtime.FindByPathSuffix("Item")->AddComponent<ThrowingDown>();
    world.events().QueueTap(kItem);
    world.Step();
    EXPECT_EQ(*stage.journal, (Journal{"Item:down", "Item:up", "Item:click"}));
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_NE(world.Exceptions()[0].find("OnPointerDown"), std::string::npos);
    EXPECT_NE(world.Exceptions()[0].find("'Item'"), std::string::npos);
    EXPECT_NE(world.Exceptions()[0].find("broken handler"), std::string::npos);
}

// A drag whose object is moved under the finger: the drop goes to what lies under the pointer
// once the dragged picture stops taking hits, as the tray's items do.
class FollowingItem : public Engine::Behaviour, public Engine::IBeginDragHandler, public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData&) override {
        transform().SetAsLastSibling();  // drawn, and hit, over everything else
        gameObject().GetComponent<Engine::Image>()->raycastTarget = false;
    }
    void OnDrag(Engine::PointerEventData& e) override { gameObject().transformAs<Engine::RectTransform>()->SetScreenPosition(e.position); }
    void OnEndDrag(Engine::PointerEventData&) override { gameObject().GetComponent<Engine::Image>()->raycastTarget = true; }
};

TEST(PointerEventsFailureTest, ADraggedItemThatStopsTakingHitsIsDroppedOnWhatIsBelow) {
    UIWorld world;
    Stage stage(world);
    auto& item = *world.runtime.FindByPathSuffix("Card");
    item.AddComponent<FollowingItem>();
    for (PointerSample s : {Down(kCard), Move(Plus(kCard, 0, 300)), Move(kTarget), Up(kTarget)}) {
        world.events().QueuePointer(s);
        world.Step();
    }
    EXPECT_NE(std::find(stage.journal->begin(), stage.journal->end(), "Target:drop of Card"), stage.journal->end());
    // Its pivot, the bottom-left corner, followed the finger.
    const Vec2 corner = item.transformAs<Engine::RectTransform>()->GetWorldCorners()[0];
    EXPECT_FLOAT_EQ(corner.x, kTarget.x);
    EXPECT_FLOAT_EQ(corner.y, kTarget.y);
    EXPECT_TRUE(item.GetComponent<Engine::Image>()->raycastTarget);
}

}  // namespace
