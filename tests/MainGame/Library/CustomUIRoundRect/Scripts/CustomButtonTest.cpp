/*
 * Drives the custom button and the zoom button, mostly as built from their templates, through
 * frames of fixed length and checks what they do and when. Most click tests hand an event straight
 * to the button's handler, while one sends a tap through the event system to cover press and
 * release as well. Results are read from two records: the game times at which the click listeners
 * ran, and the debug lines the button logs as markers. Since the click delay and the swing both
 * follow game time, a test has to step the world before it can expect either to move on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/ButtonTemplates.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/CustomButton.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/RoundRectUI.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/ZoomButton.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using CustomBtn::Scripts::ButtonTemplates;
using CustomBtn::Scripts::CustomButton;
using CustomBtn::Scripts::ZoomButton;
using Engine::PointerEventData;
using Strings = std::vector<std::string>;

// Frames of 1/20 s: 0.05 and 0.1 s are whole frames.
constexpr double kFrame = 0.05;

class ButtonWorld : public TestWorld {
public:
    // The listener captures `this`, so the world must stay where it was built while the button can
    // still fire. No frame has run when the constructor returns, which lets a test change the
    // button's fields before its first frame.
    ButtonWorld() {
        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        root = &Engine::Instantiate(ButtonTemplates::CustomButtonTemplate(), &canvas);
        button = root->GetComponent<CustomButton>();
        button->OnClick().AddListener([this] { clicks.push_back(runtime.time().time); });
    }
    // Returns every debug line in the order logged. The tests compare the whole list, so one extra
    // debug message from anywhere fails them.
    Strings Markers() { return logSink().Texts(Engine::LogLevel::Debug); }
    // Only the mouse button is filled in. Passing this to OnPointerClick skips the press and
    // release, so no "PressDown" or "PopUp" marker is written.
    static PointerEventData Click(PointerEventData::InputButton which = PointerEventData::InputButton::Left) {
        PointerEventData e;
        e.button = which;
        return e;
    }

    Engine::GameObject* root = nullptr;
    CustomButton* button = nullptr;
    std::vector<double> clicks;  // game time of each run of the listeners
};

// One click and its outcome: the state the button is in beforehand, how often the listeners must
// run, and the exact markers logged.
struct ClickCase {
    const char* what;
    PointerEventData::InputButton button;
    bool interactable, active, hasSound;
    int runs;
    Strings markers;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class Clicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, RunTheListenersOnlyForAnAcceptedLeftClick) {
    const ClickCase& c = GetParam();
    ButtonWorld world;
    world.button->interactable = c.interactable;
    world.button->hasSound = c.hasSound;
    world.root->SetActive(c.active);
    auto click = ButtonWorld::Click(c.button);
    world.button->OnPointerClick(click);
    // Four frames make 0.2 s, twice the click delay, so a late or repeated run would still be
    // counted.
    world.StepFrames(4, kFrame);
    EXPECT_EQ(static_cast<int>(world.clicks.size()), c.runs);
    EXPECT_EQ(world.Markers(), c.markers);
}

// Marker and listeners are decided separately. A wrong mouse button or a button that is not
// interactable stops both, hasSound affects the marker alone, and an inactive object still logs
// the marker although its listeners never run.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clicks,
    ::testing::Values(ClickCase{"left click", PointerEventData::InputButton::Left, true, true, true, 1, {"RedFlag HasSound!"}},
                      ClickCase{"without sound", PointerEventData::InputButton::Left, true, true, false, 1, {}},
                      ClickCase{"right click", PointerEventData::InputButton::Right, true, true, true, 0, {}},
                      ClickCase{"middle click", PointerEventData::InputButton::Middle, true, true, true, 0, {}},
                      ClickCase{"not interactable", PointerEventData::InputButton::Left, false, true, true, 0, {}},
                      ClickCase{"inactive: the sound marker only", PointerEventData::InputButton::Left, true, false, true, 0,
                                {"RedFlag HasSound!"}}));

// Every click carries its own delay. With the first at t and the second at t + 0.05, the listeners
// run at t + 0.1 and t + 0.15: the second click neither replaces the first nor pushes it back.
TEST(CustomButtonTiming, EachClickRunsTheListenersATenthOfASecondAfterIt) {
    ButtonWorld world;
    world.Step(kFrame);
    const double first = world.runtime.time().time;
    auto click = ButtonWorld::Click();
    world.button->OnPointerClick(click);
    world.Step(kFrame);  // 0.05 s later
    world.button->OnPointerClick(click);
    world.StepFrames(4, kFrame);
    ASSERT_EQ(world.clicks.size(), 2u) << "no guard against double clicks";
    EXPECT_NEAR(world.clicks[0] - first, 0.1, 1e-9);
    EXPECT_NEAR(world.clicks[1] - first, 0.15, 1e-9);
}

// At time scale 0 the forty frames add no game time, so the delay does not advance. Once the scale
// is 1 again, two frames of 0.05 s cover the 0.1 s.
TEST(CustomButtonTiming, WaitsForGameTimeWhileTheGameIsPaused) {
    ButtonWorld world;
    world.runtime.SetTimeScale(0);
    auto click = ButtonWorld::Click();
    world.button->OnPointerClick(click);
    world.StepFrames(40, kFrame);
    EXPECT_TRUE(world.clicks.empty());
    world.runtime.SetTimeScale(1);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(world.clicks.size(), 1u);
}

// The object is off only for a moment between two frames, yet the pending click is lost, and
// switching it on again does not bring it back.
TEST(CustomButtonTiming, DeactivatingTheButtonDuringTheDelayDropsTheClick) {
    ButtonWorld world;
    auto click = ButtonWorld::Click();
    world.button->OnPointerClick(click);
    world.Step(kFrame);
    world.root->SetActive(false);
    world.root->SetActive(true);
    world.StepFrames(4, kFrame);
    EXPECT_TRUE(world.clicks.empty());
}

// The tap goes through the event system, so it has to hit the button on screen; the screen size is
// set before the centre is worked out. The sound marker comes last because it belongs to the
// click, which follows the release.
TEST(CustomButton, ATapWritesThePressTheReleaseAndTheSound) {
    ButtonWorld world;
    world.runtime.app().screenWidth = 1080;
    world.runtime.app().screenHeight = 1920;
    Engine::EventSystem::current().QueueTap(*Engine::ScreenCenterOf(*world.root));
    world.StepFrames(4, kFrame);
    EXPECT_EQ(world.Markers(), (Strings{"RedFlag PressDown!", "RedFlag PopUp!", "RedFlag HasSound!"}));
    EXPECT_EQ(world.clicks.size(), 1u);
}

// Each pass gets a fresh world so that the logs do not mix. Two frames are run and one marker is
// expected, which also shows that the second frame does not repeat it.
TEST(CustomButton, MarksAPopUpOnItsFirstFrameWhenAsked) {
    for (const bool popupAtStart : {false, true}) {
        ButtonWorld world;
        world.button->isPopupAtStart = popupAtStart;
        world.StepFrames(2, kFrame);
        EXPECT_EQ(world.Markers(), popupAtStart ? Strings{"RedFlag PopUp!"} : Strings{});
    }
}

// Covers both ways of going off, the component alone and the whole object. The scale must be back
// at once, with no frame in between, and the component is enabled again first so that the second
// way starts from a working button.
TEST(CustomButton, DisablingItResetsTheScale) {
    ButtonWorld world;
    world.root->transform().localScale = {0.8f, 0.8f, 1};
    world.button->SetEnabled(false);
    EXPECT_EQ(world.root->transform().localScale, Engine::Vec3::One());
    world.button->SetEnabled(true);
    world.root->transform().localScale = {1.2f, 0.9f, 1};
    world.root->SetActive(false);
    EXPECT_EQ(world.root->transform().localScale, Engine::Vec3::One());
}

TEST(CustomButtonTemplate, CarriesItsLabelAndRoundRectLook) {
    ButtonWorld world;
    auto* look = world.root->GetComponent<CustomBtn::Scripts::RoundRectUI>();
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->shapeMultiplier, 2);
    EXPECT_EQ(look->shadowMultiplier, (Engine::Vec2{1, 1}));
    EXPECT_EQ(world.root->GetComponent<Engine::Image>()->color, look->buttonColor);
    EXPECT_EQ(world.root->GetComponentInChildren<Engine::Text>()->text, "Play");
    EXPECT_FALSE(world.root->GetComponent<ZoomButton>());

    // A component made without the template starts out black, so the template's look has to come
    // from values it sets itself.
    CustomBtn::Scripts::RoundRectUI plain;
    EXPECT_EQ(plain.buttonColor, Engine::Color::Black());
    EXPECT_EQ(plain.shadowColor, Engine::Color::Black());
}

// --- ZoomButton ------------------------------------------------------------------------------

struct SwingCase {
    double at;  // seconds after the first frame
    float scale;
};

// A swing takes 1.2 s from 1.0 to 1.1 and as long back, 2.4 s for the round. So 3.6 s is one round
// and a half, at 1.1, and 120 s is fifty full rounds, at 1.0 again; drift that built up over the
// rounds would show there.
TEST(ZoomButton, BreathesBetweenItsSizesForever) {
    TestWorld world;
    Engine::GameObject& root = Engine::Instantiate(ButtonTemplates::ZoomButtonTemplate());
    auto* zoom = root.GetComponent<ZoomButton>();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->btnTransform.get(), &root.transform());
    world.Step(kFrame);  // the first frame starts the swing
    const double start = world.runtime.time().time;
    EXPECT_FLOAT_EQ(root.transform().localScale.x, 1.0f);
    // In-out-quad reaches half way at half time.
    for (const SwingCase& c : {SwingCase{0.6, 1.05f}, SwingCase{1.2, 1.1f}, SwingCase{1.8, 1.05f}, SwingCase{2.4, 1.0f},
                               SwingCase{3.6, 1.1f}, SwingCase{120.0, 1.0f}, SwingCase{121.2, 1.1f}}) {
        // Advances by what is left until the target time, measured from the first frame, so
        // rounding does not add up from case to case. The cases must therefore stay in ascending
        // order.
        world.AdvanceScaled(start + c.at - world.runtime.time().time, kFrame);
        EXPECT_NEAR(root.transform().localScale.x, c.scale, 1e-4) << "at " << c.at << " s";
        EXPECT_FLOAT_EQ(root.transform().localScale.y, root.transform().localScale.x) << "uniform";
    }
    EXPECT_TRUE(zoom->tween.IsActive());
}

// The change comes 0.5 s into a 1.2 s swing, away from either end. OnValidate must put the scale
// at the new minimum immediately, before any frame, and ten frames of 0.05 s then fill the new
// duration and reach 0.7.
TEST(ZoomButton, ChangedValuesRestartTheSwing) {
    TestWorld world;
    Engine::GameObject& root = Engine::Instantiate(ButtonTemplates::ZoomButtonTemplate());
    auto* zoom = root.GetComponent<ZoomButton>();
    world.Step(kFrame);
    world.StepFrames(10, kFrame);
    zoom->minSize = 0.5f;
    zoom->maxSize = 0.7f;
    zoom->duration = 0.5f;
    zoom->OnValidate();
    EXPECT_FLOAT_EQ(root.transform().localScale.x, 0.5f);
    world.StepFrames(10, kFrame);
    EXPECT_NEAR(root.transform().localScale.x, 0.7f, 1e-4);
}

// A bare object, not the template, so nothing has set btnTransform. The component does not fall
// back on its own object's transform; it logs one error that names the object.
TEST(ZoomButton, WithoutAnElementItSaysSo) {
    TestWorld world;
    auto& object = Engine::GameObject::Create("Badge");
    object.AddComponent<ZoomButton>();
    world.Step(kFrame);
    EXPECT_EQ(world.Errors(), Strings{"ZoomButton on 'Badge': no element to breathe (btnTransform is not set)"});
}

}  // namespace
}  // namespace Testing
