// How a button looks: its state (normal, pressed while held, disabled while not interactable)
// tints its graphic, and the tint is what gets drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UIRenderer.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::Button;
using Engine::Color;
using State = Engine::Selectable::SelectionState;

// EXPECT_EQ on two const char* compares addresses, not text. That works here because a given state
// returns through one literal, and the failure message then shows a word instead of a number.
// Values outside the three cases share "?", so they would compare equal to one another.
const char* Name(State s) {
    switch (s) {
        case State::Normal: return "normal";
        case State::Pressed: return "pressed";
        case State::Disabled: return "disabled";
    }
    return "?";
}

// One step of a pointer script: the samples of a frame, and the look expected after it.
struct Frame {
    // Queued in this order before the frame's single step. An empty list is a frame without
    // pointer input.
    std::vector<Engine::PointerSample> samples;
    State expected;
};

// One scripted run: clicks is the total that play must have raised once the last frame is done,
// not a count per frame.
struct LookCase {
    const char* name;
    std::vector<Frame> frames;
    int clicks;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LookCase. It prints the case's name in place of the raw bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

using Kind = Engine::PointerSample::Kind;
Engine::PointerSample Down(float x, float y) { return {Kind::Down, {x, y}}; }
Engine::PointerSample Move(float x, float y) { return {Kind::Move, {x, y}}; }
Engine::PointerSample Up(float x, float y) { return {Kind::Up, {x, y}}; }

// On a 1080 × 1920 screen (canvas units are pixels): the button "Play" at 100..300 × 100..200
// with a label that receives hits at 150..250 × 130..170, inside a panel that drags, and the
// button "Other" at 600..800 × 100..200.
class ButtonLookTest : public ::testing::TestWithParam<LookCase> {
protected:
    // Child positions are relative to the parent: the label at 50, 30 inside a button at 100, 100
    // starts at 150, 130. The label is a child of the button's object, so a press that hits the
    // label has to find its way up to the button.
    ButtonLookTest() {
        auto& canvas = world.MakeCanvas("Canvas");
        auto& panel = world.MakeElement("Panel", canvas, 0, 0, 1080, 1920);
        // Gives the panel a drag handler above "Play" in the hierarchy, which the case with the
        // dragged press depends on. "Other" hangs directly from the canvas and has no such parent.
        panel.AddComponent<DragRecorder>(journal);
        auto& playObject = world.MakeImage("Play", panel, 100, 100, 200, 100);
        play = &playObject.AddComponent<Button>();
        world.MakeImage("Label", playObject, 50, 30, 100, 40);
        other = &world.MakeImage("Other", canvas, 600, 100, 200, 100).AddComponent<Button>();
        play->onClick.AddListener([this] { ++clicks; });
    }

    UIWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Button* play = nullptr;
    Button* other = nullptr;
    int clicks = 0;
};

// Plays the script frame by frame and checks the state and the tint after each step, so a wrong
// look in the middle of a script is reported with its frame index.
TEST_P(ButtonLookTest, FollowsThePointer) {
    const LookCase& c = GetParam();
    const auto& graphic = *play->GetComponent<Engine::Image>();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        // The samples of a frame are all queued before the one Step, which is how a press and its
        // release can land in the same frame.
        for (const auto& sample : c.frames[i].samples) world.events().QueuePointer(sample);
        world.Step();
        EXPECT_EQ(Name(play->currentSelectionState()), Name(c.frames[i].expected)) << "after frame " << i;
        // No script expects Disabled, so whatever is not Pressed must carry the normal colour.
        const Color tint = c.frames[i].expected == State::Pressed ? play->colors.pressedColor : play->colors.normalColor;
        EXPECT_EQ(graphic.stateTint, tint) << "after frame " << i;
    }
    EXPECT_EQ(clicks, c.clicks);
    // Checked only at the end: in the script that presses "Other" at 700, the pointer has moved
    // off to 200 by then, so it must be back to normal too.
    EXPECT_EQ(other->currentSelectionState(), State::Normal);
}

// The button's right edge is at 300, so 295 and 298 are on it and 305 is off it, a move of 10
// units that must stay below the drag threshold. The dragged press goes from y 150 to 180, still
// inside 100..200, so it is the drag that ends the pressed look and not leaving the button. Names
// become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, ButtonLookTest,
    ::testing::Values(
        LookCase{"NormalUntilPressed", {{{}, State::Normal}, {{Move(200, 150)}, State::Normal}}, 0},
        LookCase{"PressedWhileHeld", {{{Down(200, 150)}, State::Pressed}, {{}, State::Pressed}}, 0},
        LookCase{"PressedWhenHeldOnItsLabel", {{{Down(160, 140)}, State::Pressed}}, 0},
        LookCase{"NormalAgainOnRelease", {{{Down(200, 150)}, State::Pressed}, {{Up(200, 150)}, State::Normal}}, 1},
        LookCase{"PressAndReleaseInOneFrame", {{{Down(200, 150), Up(200, 150)}, State::Normal}}, 1},
        // Within the drag threshold the press stays the button's, on it or off it.
        LookCase{"NormalWhileTheFingerIsOffItAndPressedWhenBack",
                 {{{Down(295, 150)}, State::Pressed},
                  {{Move(305, 150)}, State::Normal},
                  {{Move(298, 150)}, State::Pressed},
                  {{Up(298, 150)}, State::Normal}},
                 1},
        LookCase{"ReleasedOffItNeitherClicksNorStaysPressed",
                 {{{Down(295, 150), Move(305, 150)}, State::Normal}, {{Up(305, 150)}, State::Normal}}, 0},
        // The panel takes the drag: the release will not click the button.
        LookCase{"NormalOnceAnotherObjectDragsThePress",
                 {{{Down(200, 150)}, State::Pressed}, {{Move(200, 180)}, State::Normal}, {{Move(200, 150)}, State::Normal}}, 0},
        LookCase{"APressOnAnotherButtonLeavesItNormal", {{{Down(700, 150)}, State::Normal}, {{Move(200, 150)}, State::Normal}}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// What the tint makes of a white button over black, drawn offscreen at the screen's size.
class ButtonDrawingTest : public ::testing::Test {
protected:
    // ASSERT macros cannot be used in a constructor, so the tests that draw check the renderer for
    // null themselves before calling Pixel.
    ButtonDrawingTest() : world(216, 384) {
        renderer = Engine::Render::Renderer::CreateOffscreen(216, 384);
        canvas = &world.MakeCanvas("Canvas");
        // A fifth of the reference: 100 units are 20 pixels. The button covers pixels 20..60 × 344..364.
        auto& object = world.MakeImage("Play", *canvas, 100, 100, 200, 100);
        image = object.GetComponent<Engine::Image>();
        button = &object.AddComponent<Button>();
    }

    // Draws the canvases as they stand now, without stepping the world: a queued press does not
    // show until Step has run, while a colour written straight to the image does.
    std::array<std::uint8_t, 4> Pixel(int x, int y) {
        Engine::UIRenderer ui(*renderer);
        renderer->BeginFrame(Color::Black());
        ui.DrawCanvases();
        renderer->EndFrame();
        return renderer->ReadPixels().At(x, y);
    }

    UIWorld world;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::GameObject* canvas = nullptr;
    Engine::Image* image = nullptr;
    Button* button = nullptr;
};

::testing::AssertionResult GreyNear(const std::array<std::uint8_t, 4>& pixel, float expected) {
    const int want = Engine::Render::ChannelToByte(expected);
    // Compares red, green and blue with the one wanted value and leaves alpha out. A difference of
    // up to 2 passes, which leaves room for rounding.
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[static_cast<std::size_t>(i)]) - want) > 2)
            return ::testing::AssertionFailure() << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", "
                                                 << int(pixel[2]) << "), wanted " << want;
    return ::testing::AssertionSuccess();
}

TEST_F(ButtonDrawingTest, PressedIsDarkerAndDisabledIsGreyAndTranslucent) {
    ASSERT_NE(renderer, nullptr);
    // A default block can supply the expected values because this test never changes
    // button->colors.
    const Engine::ColorBlock looks;
    EXPECT_LT(looks.pressedColor.r, looks.normalColor.r);
    EXPECT_LT(looks.disabledColor.a, 1.0f);
    // GreyNear holds three channels against one number, so the disabled colour has to be a true
    // grey for the last drawing check.
    EXPECT_EQ(looks.disabledColor.r, looks.disabledColor.g);
    EXPECT_EQ(looks.disabledColor.g, looks.disabledColor.b);

    world.Step();
    EXPECT_TRUE(GreyNear(Pixel(40, 354), 1.0f)) << "normal";

    // The screen's pixels are the output's here; y counts upwards.
    world.events().QueueDown({40, 384 - 354});
    world.Step();
    EXPECT_TRUE(GreyNear(Pixel(40, 354), looks.pressedColor.r)) << "pressed";
    world.events().QueueUp({40, 384 - 354});
    world.Step();
    EXPECT_TRUE(GreyNear(Pixel(40, 354), 1.0f)) << "released";

    // The image is white and the background black, so a blended channel is 1 × r × a + 0 × (1 −
    // a), which is the product r × a expected below.
    button->interactable = false;
    world.Step();
    // Grey, half covering the black behind it.
    EXPECT_TRUE(GreyNear(Pixel(40, 354), looks.disabledColor.r * looks.disabledColor.a)) << "disabled";
    EXPECT_EQ(image->color, Color::White()) << "the graphic's own colour is left as it was set";
}

// The expected values are products of colour and tint: 0.8 × 0.5 = 0.4 while pressed, 0.6 × 0.5 =
// 0.3 after the colour changes, and 0.6 × 1 = 0.6 once released.
TEST_F(ButtonDrawingTest, TheTintMultipliesTheColourTheGraphicHas) {
    ASSERT_NE(renderer, nullptr);
    image->color = {0.8f, 0.8f, 0.8f, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    world.events().QueueDown({40, 30});
    world.Step();
    EXPECT_TRUE(GreyNear(Pixel(40, 354), 0.4f));
    // A colour changed while pressed is kept, and still tinted.
    image->color = {0.6f, 0.6f, 0.6f, 1};
    // No Step since the colour was written, so the product must be formed when drawing and not
    // stored when the state changes.
    EXPECT_TRUE(GreyNear(Pixel(40, 354), 0.3f));
    world.events().QueueUp({40, 30});
    world.Step();
    EXPECT_TRUE(GreyNear(Pixel(40, 354), 0.6f));
}

TEST_F(ButtonDrawingTest, NotInteractableLooksDisabledAlsoWhenPressed) {
    struct Case {
        const char* name;
        bool ownFlag;
        bool groupInteractable;
    };
    // Both cases run on the same button and canvas, so each pass must end with both flags true
    // again, or the next would be disabled for the wrong reason.
    for (const Case c : {Case{"its own flag", false, true}, Case{"a canvas group above it", true, false}}) {
        SCOPED_TRACE(c.name);
        button->interactable = c.ownFlag;
        auto* group = canvas->GetComponent<Engine::CanvasGroup>();
        // The first pass adds the group and the second finds it again.
        if (!group) group = &canvas->AddComponent<Engine::CanvasGroup>();
        group->interactable = c.groupInteractable;
        int clicks = 0;
        // The listener of the previous pass refers to that pass's clicks variable, which is gone
        // by now, so it must be removed before another click can be raised.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&clicks] { ++clicks; });
        // The flags and the press reach the same Step, and Disabled must win over Pressed.
        world.events().QueueDown({40, 30});
        world.Step();
        EXPECT_EQ(button->currentSelectionState(), State::Disabled);
        EXPECT_EQ(image->stateTint, button->colors.disabledColor);
        world.events().QueueUp({40, 30});
        world.Step();
        EXPECT_EQ(clicks, 0);

        // Interactable again: normal from the next frame on.
        button->interactable = true;
        group->interactable = true;
        world.Step();
        EXPECT_EQ(button->currentSelectionState(), State::Normal);
        EXPECT_EQ(image->stateTint, Color::White());
    }
}

TEST_F(ButtonDrawingTest, AButtonBuiltNonInteractableLooksDisabledAsSoonAsItIsShown) {
    auto& object = world.MakeImage("Later", *canvas, 600, 100, 200, 100);
    // Deactivated before the button is added, so that interactable is already false when the
    // button first becomes active. Added to an active object, it could take the normal look first.
    object.SetActive(false);
    object.AddComponent<Button>().interactable = false;
    object.SetActive(true);  // no frame step in between
    EXPECT_EQ(object.GetComponent<Engine::Image>()->stateTint, Engine::ColorBlock{}.disabledColor);
}

TEST_F(ButtonDrawingTest, TheTargetGraphicTakesTheLookAndAnOldTargetIsLeftUntinted) {
    auto& frame = *world.MakeImage("Frame", *canvas, 600, 100, 200, 100).GetComponent<Engine::Image>();
    button->interactable = false;
    // Flag and target change before the same Step, so the disabled tint must go to the frame
    // alone. The switch back further down is where a tint already given has to be taken off again.
    button->targetGraphic = &frame;
    world.Step();
    EXPECT_EQ(frame.stateTint, button->colors.disabledColor);
    EXPECT_EQ(image->stateTint, Color::White());

    button->targetGraphic = image;
    world.Step();
    EXPECT_EQ(image->stateTint, button->colors.disabledColor);
    EXPECT_EQ(frame.stateTint, Color::White());

    // A switched-off button leaves its graphic as it is; so does a destroyed one.
    button->SetEnabled(false);
    // Enabling and disabling the component changes the tint at once, with no Step in between,
    // unlike the changes of interactable and targetGraphic above.
    EXPECT_EQ(image->stateTint, Color::White());
    button->SetEnabled(true);
    EXPECT_EQ(image->stateTint, button->colors.disabledColor);
    Engine::Destroy(button);
    // After this the button pointer must not be used; the check reads only the image, which
    // outlives the button.
    world.Step();
    EXPECT_EQ(image->stateTint, Color::White());
}

}  // namespace
