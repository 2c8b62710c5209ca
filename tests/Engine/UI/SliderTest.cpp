// The slider's value: clamped, rounded, raising its event once per real change, and set by the
// pointer along its track.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "Engine/UI/Slider.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::Slider;

// Drives a Slider through SetValue and through queued pointer events, then checks its value, the
// events a listener received and where the fill and handle ended up. Rows of this table run
// through one parameterized test; the pointer tests queue input on the event system and call Step,
// which is when the slider sees it. Pointer positions and element rectangles share one scale here,
// so a value can be worked out as (x - track start) / track length. In the tests that record
// events, the listener joins after the setup, so it hears only what the test itself causes.
struct SliderCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    std::vector<float> sets;
    std::vector<float> events;  // what onValueChanged received
    // Checked apart from the events, because a set that changes nothing leaves no event to read
    // the value from.
    float finalValue;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in a failure.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderValueTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValueTest, RaisesTheEventOncePerChange) {
    const SliderCase& c = GetParam();
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    auto& slider = world.MakeImage("Volume", canvas, 0, 0, 400, 40).AddComponent<Slider>();
    // The range and the rounding must be in place before the first set, since SetValue applies
    // them to what it is given.
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    slider.wholeNumbers = c.wholeNumbers;
    std::vector<float> events;
    slider.onValueChanged.AddListener([&events](float v) { events.push_back(v); });
    for (float v : c.sets) slider.SetValue(v);
    // An exact comparison of floats: the expected numbers are the literals that went in, or whole
    // limits, so no tolerance is needed.
    EXPECT_EQ(events, c.events);
    EXPECT_FLOAT_EQ(slider.value(), c.finalValue);
}

// Sets that land on the current value leave no event. ClampedToTheRange: 2 gives 1, 3 gives 1
// again, -1 gives 0 and -5 gives 0 again, so four sets raise two events. AnotherRange: 0 clamps to
// 10, which already counts as the value, so only 15 and 20 are heard. In the last row 0.2 would
// round to 0, below the minimum of 0.5; the value must stay at 1, the lowest whole number inside
// the range.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderValueTest,
    ::testing::Values(SliderCase{"ChangesRaiseTheEvent", 0, 1, false, {0.25f, 0.75f}, {0.25f, 0.75f}, 0.75f},
                      SliderCase{"TheSameValueRaisesNothing", 0, 1, false, {0.5f, 0.5f, 0.5f}, {0.5f}, 0.5f},
                      SliderCase{"TheStartingValueRaisesNothing", 0, 1, false, {0}, {}, 0},
                      SliderCase{"ClampedToTheRange", 0, 1, false, {2, 3, -1, -5}, {1, 0}, 0},
                      SliderCase{"AnotherRange", 10, 20, false, {0, 15, 25}, {15, 20}, 20},
                      SliderCase{"WholeNumbersRound", 0, 10, true, {3.4f, 3.2f, 3.6f, 12}, {3, 4, 10}, 10},
                      SliderCase{"WholeNumbersStayInARangeOfFractions", 0.5f, 3.5f, true, {3.4f, 0.6f, 0.2f}, {3, 1}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// NaN compares false with everything, so neither a clamp nor a test for a changed value can be
// relied on to stop it; it has to be refused by itself.
TEST(SliderTest, NotANumberIsRefusedWithAnError) {
    UIWorld world;
    auto& slider = world.MakeImage("Volume", world.MakeCanvas("Canvas"), 0, 0, 400, 40).AddComponent<Slider>();
    // Set before the listener joins, so the counter covers the NaN alone. A value other than the
    // default 0 also shows that the refusal keeps the old value and does not reset it.
    slider.SetValue(0.4f);
    int events = 0;
    slider.onValueChanged.AddListener([&events](float) { ++events; });
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    EXPECT_EQ(events, 0);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("'Volume'"), std::string::npos);
}

TEST(SliderTest, SettingWithoutNotifyChangesTheValueQuietly) {
    UIWorld world;
    auto& slider = world.MakeImage("Volume", world.MakeCanvas("Canvas"), 0, 0, 400, 40).AddComponent<Slider>();
    int events = 0;
    slider.onValueChanged.AddListener([&events](float) { ++events; });
    // 0.3 differs from the starting 0, so SetValue would have raised an event here.
    slider.SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    EXPECT_EQ(events, 0);
}

// Track 100..500 on x (a handle area inside the slider), the slider 0..600.
TEST(SliderTest, PressingAndDraggingAlongTheTrackSetTheValueAndMoveFillAndHandle) {
    UIWorld world;
    auto& canvas = world.MakeCanvas("Canvas");
    auto& object = world.MakeImage("Volume", canvas, 0, 100, 600, 40);
    auto& slider = object.AddComponent<Slider>();
    auto& area = world.MakeElement("Handle Slide Area", object, 100, 0, 400, 40);
    auto& handle = world.MakeImage("Handle", area, 0, 0, 20, 40);
    // The fill has no width of its own, so what it covers along the track comes from its anchors.
    auto& fill = world.MakeImage("Fill", world.MakeElement("Fill Area", object, 100, 0, 400, 40), 0, 0, 0, 40);
    slider.handleRect = handle.transformAs<Engine::RectTransform>();
    slider.fillRect = fill.transformAs<Engine::RectTransform>();
    std::vector<float> events;
    slider.onValueChanged.AddListener([&events](float v) { events.push_back(v); });
    world.Step();

    // (200 - 100) / 400 = 0.25.
    world.events().QueueDown({200, 120});  // a quarter of the way along the track
    world.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // A move shorter than the drag threshold already moves the value.
    world.events().QueueMove({204, 120});
    // (204 - 100) / 400 = 0.26, from a move of only 4.
    world.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.26f);
    // (450 - 100) / 400 = 0.875. The y has changed too and plays no part.
    world.events().QueueMove({450, 130});
    world.events().QueueMove({900, 130});  // past the end of the track
    world.events().QueueUp({900, 130});
    // One step takes both moves and the release, yet each move raises its own event: the queue is
    // not reduced to its last position. The second move gives (900 - 100) / 400 = 2, clamped to 1.
    world.Step();
    EXPECT_EQ(events, (std::vector<float>{0.25f, 0.26f, 0.875f, 1.0f}));
    // The value is written into the anchors, as a fraction of the parent area: the handle's
    // anchorMin.x and the fill's anchorMax.x both equal it.
    EXPECT_FLOAT_EQ(handle.transformAs<Engine::RectTransform>()->anchorMin.x, 1.0f);
    EXPECT_FLOAT_EQ(fill.transformAs<Engine::RectTransform>()->anchorMax.x, 1.0f);

    slider.SetValue(0.5f);
    // Read with no Step after SetValue, so a set from code must place the handle at once. 100 +
    // 0.5 × 400 = 300.
    const auto handleCorners = handle.transformAs<Engine::RectTransform>()->GetWorldCorners();
    EXPECT_FLOAT_EQ(handleCorners[0].x, 300.0f);  // its pivot, the left edge, at the middle of the track
}

// The track 100..500 × 100..140; a handle 40 × 80 centred on the value, standing 20 out of the
// track above and below, that receives no hits of its own.
class SliderHandleTest : public ::testing::Test {
protected:
    // Builds the slider at 0.5 and runs one frame, so that a test starts with the handle laid out
    // and an empty event list.
    SliderHandleTest() {
        auto& canvas = world.MakeCanvas("Canvas");
        auto& object = world.MakeImage("Volume", canvas, 0, 100, 600, 40);
        slider = &object.AddComponent<Slider>();
        auto& area = world.MakeElement("Handle Slide Area", object, 100, 0, 400, 40);
        auto& handleObject = world.MakeImage("Handle", area, 0, 0, 40, 80);
        handleObject.GetComponent<Engine::Image>()->raycastTarget = false;
        handle = handleObject.transformAs<Engine::RectTransform>();
        // With its pivot and its vertical anchors at the middle, the handle is centred on y 120
        // and reaches 40 to either side, 80..160. On x it reaches 20 to either side of the value's
        // place, 300.
        handle->pivot = {0.5f, 0.5f};
        handle->anchorMin.y = handle->anchorMax.y = 0.5f;
        slider->handleRect = handle;
        // Set quietly and before the listener joins, so the starting value never appears in the
        // events.
        slider->SetValueWithoutNotify(0.5f);  // the handle at 280..320 × 80..160
        slider->onValueChanged.AddListener([this](float v) { events.push_back(v); });
        world.Step();
    }

    UIWorld world;
    // Both pointers refer to objects that live in the world above; they own nothing.
    Slider* slider = nullptr;
    Engine::RectTransform* handle = nullptr;
    std::vector<float> events;
};

TEST_F(SliderHandleTest, APressAnywhereOnTheHandleGrabsItWithoutMovingTheValue) {
    // Two opposite corners, a point above the track and the exact centre. Three of them lie
    // outside the slider's own 100..140 in y, so the press has to be matched against the handle's
    // rectangle. Without the grab, x 282 would set (282 - 100) / 400 = 0.455 and x 318 would set
    // 0.545.
    const Engine::Vec2 points[] = {{282, 82}, {318, 158}, {315, 150}, {300, 120}};
    for (const Engine::Vec2 p : points) {
        SCOPED_TRACE(testing::Message() << "pressed at " << p.x << ", " << p.y);
        world.events().QueueDown(p);
        world.Step();
        EXPECT_FLOAT_EQ(slider->value(), 0.5f);
        EXPECT_EQ(slider->currentSelectionState(), Slider::SelectionState::Pressed);
        // The release ends the grab, so that the next point begins with a press of its own.
        world.events().QueueUp(p);
        world.Step();
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(SliderHandleTest, TheGrabbedHandleMovesAsFarAsTheFinger) {
    world.events().QueueDown({315, 150});  // 15 right of the value's place, above the track
    world.Step();
    // The grab's 15 is taken off the finger's place: (355 - 15 - 100) / 400 = 0.6, a move of 40
    // for a finger that moved 40.
    world.events().QueueMove({355, 150});
    world.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    // The value's place is 100 + 0.6 × 400 = 340, less half the handle's width of 40.
    EXPECT_FLOAT_EQ(handle->GetWorldCorners()[0].x, 320.0f);  // its left edge, 20 left of the value
    world.events().QueueMove({135, 400});  // far off the slider, left of the track's start by the grab
    world.Step();
    // (135 - 15 - 100) / 400 = 0.05.
    EXPECT_FLOAT_EQ(slider->value(), 0.05f);
    EXPECT_EQ(slider->currentSelectionState(), Slider::SelectionState::Pressed) << "while it drags, wherever the finger is";
    world.events().QueueMove({900, 400});
    world.events().QueueUp({900, 400});
    world.Step();
    EXPECT_EQ(events, (std::vector<float>{0.6f, 0.05f, 1.0f}));
    EXPECT_EQ(slider->currentSelectionState(), Slider::SelectionState::Normal);

    // A press on the track away from the handle still puts the value there, and drags from it.
    world.events().QueueDown({200, 120});
    // The handle stands at 500 by now, far from this press, so no grab offset applies: 200 gives
    // 0.25 and 220 gives (220 - 100) / 400 = 0.3.
    world.events().QueueMove({220, 120});
    world.events().QueueUp({220, 120});
    world.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(events, (std::vector<float>{0.6f, 0.05f, 1.0f, 0.25f, 0.3f}));
}

TEST_F(SliderHandleTest, ANonInteractableSliderIgnoresPressesOnItsHandle) {
    slider->interactable = false;
    world.events().QueueDown({315, 150});
    // On an interactable slider this drag would have set (400 - 15 - 100) / 400 = 0.7125.
    world.events().QueueMove({400, 150});
    world.events().QueueUp({400, 150});
    world.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(slider->currentSelectionState(), Slider::SelectionState::Disabled);
}

TEST(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    UIWorld world;
    auto& slider = world.MakeImage("Volume", world.MakeCanvas("Canvas"), 0, 0, 400, 40).AddComponent<Slider>();
    slider.interactable = false;
    // The tap falls inside the slider's 400 × 40 image and far from the left end, so a slider that
    // took it would leave 0.
    world.events().QueueTap({300, 20});
    world.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

}  // namespace
