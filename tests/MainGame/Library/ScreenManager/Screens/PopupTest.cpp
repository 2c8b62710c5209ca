/*
 * Takes popups and the tweened and animator-driven screens through whole show and hide cycles,
 * stepping frames by hand so that durations can be checked against the engine's clocks. Each test
 * registers templates or entries, builds a ScreenManager over them, and then steps or settles the
 * world before looking, because the manager carries requests out over later frames. Most popup
 * tests share PopupWorld and its fixed set of screens, while the other screen kinds are added to a
 * plain ScreenWorld. The manager's show and hide events are static, so a listener added to one of
 * them is removed again by its number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"
#include "MainGame/Library/ScreenManager/Screens/AnimatorScreen.h"
#include "MainGame/Library/ScreenManager/Screens/Popup.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"
#include "MainGame/Library/ScreenManager/Screens/SimpleTweenScreen.h"
#include "MainGame/Library/ScreenManager/Screens/TweenedScreen.h"
#include "../ScreenWorld.h"

namespace Testing {
namespace {

using ScreenMgr::BaseScreen;
using ScreenMgr::Popup;
using ScreenMgr::ScreenManager;
using ScreenMgr::ScreenTemplates;
using ScreenMgr::SimplePopup;
using Strings = std::vector<std::string>;

// Quarter-second frames: exact in binary, so "0.5 s later" is one precise frame.
constexpr double kQuarter = 0.25;

// A popup kind of the tests: notes when its in- and out-transitions end.
class NotedPopup : public Popup {
    ENGINE_TYPE(NotedPopup, Popup, "Testing::NotedPopup")

public:
    // Negative until the onShow listener writes it; the wait loop of the timing test relies on
    // that.
    double shownAt = -1;  // real time of onShow
};

// Adds to ScreenWorld a fixed set of three screens and a tap that goes through the event system,
// so that button tests exercise the hit test as well as the button.
class PopupWorld : public ScreenWorld {
public:
    // A manager showing the library's message popup and a NotedPopup whose panel plays `controller`.
    ScreenManager& Manager(std::shared_ptr<Engine::AnimatorController> controller = ScreenTemplates::PopupController()) {
        auto simple = Register(ScreenTemplates::SimplePopupTemplate(), ScreenTemplates::Entry<SimplePopup>(ScreenTemplates::kSimplePopupPath));
        // The path is given twice, to the template and to its entry, and the two have to agree for
        // the entry to lead to this template.
        auto noted = Register(ScreenTemplates::PopupTemplate<NotedPopup>("Screens/Noted", {600, 400}, {}, std::move(controller)),
                              ScreenTemplates::Entry<NotedPopup>("Screens/Noted"));
        auto home = Add<ProbeScreen>("Home");
        // Naming Home here makes it the screen that is up once the manager has settled, so tests
        // can use Current() without showing anything first.
        return MakeManager({home, simple, noted}, "Home");
    }
    // Taps the centre of the object through the event system.
    void Tap(const Engine::GameObject& object) {
        const auto centre = Engine::ScreenCenterOf(object);
        // ASSERT_TRUE returns from Tap alone: the calling test carries on after a failed tap, with
        // the failure recorded.
        ASSERT_TRUE(centre) << object.name() << " is not on screen";
        Engine::EventSystem::current().QueueTap(*centre);
        // Queueing only stores the tap; this frame delivers it.
        Step();
    }
};

// One call of ShowPopupMessage and what should be seen of it. An empty optional leaves its part at
// the default: no title hides the title object, no positive label gives "OK", and no negative
// label hides the second button.
struct MessageCase {
    const char* what;
    std::optional<std::string> title, positive, negative;
    bool titleShown;
    const char* positiveLabel;
    bool negativeShown;
};
// gtest finds this overload by argument-dependent lookup and uses it to print the parameter, so a
// failing case is named in words instead of as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.what; }

class PopupMessage : public ::testing::TestWithParam<MessageCase> {
protected:
    PopupWorld world;
};

TEST_P(PopupMessage, FillsTheLabelsAndButtonsWhenShown) {
    const MessageCase& c = GetParam();
    ScreenManager& manager = world.Manager();
    world.Settle(manager);
    BaseScreen* home = manager.Current();
    ASSERT_TRUE(home);
    home->ShowPopupMessage("Saved!", c.title, c.positive, c.negative);
    SimplePopup* popup = nullptr;
    world.Settle(manager);
    // The type of the pointer selects the class to look for, and on success the pointer is set to
    // the popup found. It stays null otherwise, so the check must come before the first use.
    ASSERT_TRUE(manager.IsShowingScreen(popup));
    EXPECT_EQ(popup->contentMessage->text, "Saved!");
    EXPECT_EQ(popup->titleMessage->gameObject().activeSelf(), c.titleShown);
    // The title is dereferenced only where one was expected, since reading an empty optional is
    // undefined.
    if (c.titleShown) {
        EXPECT_EQ(popup->titleMessage->text, *c.title);
    }
    EXPECT_EQ(popup->positiveButton->gameObject().GetComponentInChildren<Engine::Text>()->text, c.positiveLabel);
    EXPECT_EQ(popup->negativeButton->gameObject().activeSelf(), c.negativeShown);
    if (c.negativeShown) {
        EXPECT_EQ(popup->negativeButton->gameObject().GetComponentInChildren<Engine::Text>()->text, *c.negative);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PopupMessage,
                         ::testing::Values(MessageCase{"message only", std::nullopt, std::nullopt, std::nullopt, false, "OK", false},
                                           MessageCase{"with a title", "Done", std::nullopt, std::nullopt, true, "OK", false},
                                           MessageCase{"both buttons", "Quit?", "Yes", "No", true, "Yes", true}));

// The button's action and the hide event write into one journal, so a single comparison covers
// both their order and their number: "yes", then "hide SimplePopup", and nothing more from the
// second tap.
TEST(PopupMessageButtons, EachRunsItsActionFirstAndThenHidesThePopupOnce) {
    for (const bool positive : {true, false}) {
        SCOPED_TRACE(positive ? "positive" : "negative");
        PopupWorld world;
        ScreenManager& manager = world.Manager();
        world.Settle(manager);
        Strings journal;
        manager.Current()->ShowPopupMessage("Leave the stage?", "Quit", "Yes", "No", [&] { journal.push_back("yes"); },
                                            [&] { journal.push_back("no"); });
        world.Settle(manager);
        // Waits out the opening, so that the first tap meets a popup whose in-transition has had
        // its full length.
        world.AdvanceReal(ScreenTemplates::kOpenSeconds);
        SimplePopup* popup = nullptr;
        ASSERT_TRUE(manager.IsShowingScreen(popup));
        const int hides = ScreenManager::onScreenHide.AddListener([&](BaseScreen& s) { journal.push_back("hide " + s.gameObject().name()); });
        Engine::GameObject& button = positive ? popup->positiveButton->gameObject() : popup->negativeButton->gameObject();
        world.Tap(button);
        world.Tap(button);  // a second tap while it closes
        world.Settle(manager);
        // The extra 0.1 s keeps the checks below clear of the exact end of the closing transition.
        world.AdvanceReal(ScreenTemplates::kCloseSeconds + 0.1);
        // The listener holds a reference to this round's journal while the event is static, so it
        // has to come off before the loop body ends.
        ScreenManager::onScreenHide.RemoveListener(hides);
        EXPECT_EQ(journal, (Strings{positive ? "yes" : "no", "hide SimplePopup"}));
        EXPECT_FALSE(manager.IsShowingScreen("SimplePopup"));
        EXPECT_EQ(manager.gameObject().childCount(), 1) << "only Home is left";
    }
}

TEST(PopupMessageButtons, ShowPopupMessageFailsWithoutTheMessagePopupInTheRegistry) {
    ScreenWorld world;
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("Home")}, "Home");
    world.Settle(manager);
    // The exception comes out of the call itself, with no frame stepped in between, so a caller
    // can catch it on the spot.
    EXPECT_THROW(manager.Current()->ShowPopupMessage("hello"), ScreenMgr::ScreenKeyNotFoundError);
}

struct TimingCase {
    const char* what;
    float timeScale;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.what; }

class PopupTiming : public ::testing::TestWithParam<TimingCase> {};

// Runs at time scales of 1 and 0 and expects the same figures. At 0 game time stands still, so
// only the unscaled clock can bring the transitions to an end.
TEST_P(PopupTiming, TheOpenClipTimesTheShowInRealTime) {
    PopupWorld world;
    // Two different lengths, so that mixing up opening and closing would show.
    ScreenManager& manager = world.Manager(ScreenTemplates::PopupController(0.35f, 0.6f));
    world.Settle(manager);
    world.runtime.SetTimeScale(GetParam().timeScale);
    // Show hands back the popup at once, before the manager activates it, so the lengths taken
    // from the controller can be read without stepping a frame and the listeners below are in
    // place in time.
    auto* popup = manager.Show<NotedPopup>();
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->openTime, 0.35f);
    EXPECT_FLOAT_EQ(popup->closeTime, 0.6f);
    popup->onShow.AddListener([&world, popup](BaseScreen&) { popup->shownAt = world.runtime.time().unscaledTime; });
    // The manager's event marks the start of the in-transition and the popup's own onShow marks
    // its end; the difference between the two is the length under test.
    double activatedAt = -1;
    const int shows = ScreenManager::onScreenShow.AddListener([&](BaseScreen&) { activatedAt = world.runtime.time().unscaledTime; });
    // The popup may still be opening when this returns, hence the loop below. Its limit of 5 s
    // real time turns a popup that never shows into a failed check instead of an endless run.
    world.Settle(manager);
    while (popup->shownAt < 0 && world.runtime.time().unscaledTime < 5) world.Step();
    ScreenManager::onScreenShow.RemoveListener(shows);
    ASSERT_GE(activatedAt, 0);
    // The end is noticed only on a frame, so the measured length can exceed 0.35 s by part of a
    // frame; one and a half frames of slack allow for that.
    EXPECT_NEAR(popup->shownAt - activatedAt, 0.35, 1.5 * TestWorld::kFrame);
    auto& panel = popup->gameObject().GetChild(Popup::kPanelIndex).transform();
    EXPECT_NEAR(panel.localScale.x, 1.0f, 1e-4) << "the panel opened in real time too";

    // A Ref tests false once its object is gone, so it can still be asked when the raw pointer may
    // no longer be used.
    const Engine::Ref<BaseScreen> alive = popup;
    manager.Hide(popup);
    world.Settle(manager);
    EXPECT_TRUE(alive) << "closing";
    world.AdvanceReal(0.6);
    // One more frame lets the popup go after its 0.6 s of closing have run out.
    world.Step();
    EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PopupTiming,
                         ::testing::Values(TimingCase{"running", 1}, TimingCase{"paused by a time scale of 0", 0}));

// The states carry the expected names and a length of 0.5 s each, yet both times come out as 2.
// State lengths therefore do not set openTime and closeTime; without clips to read, the popup uses
// 2 s for each.
TEST(PopupTiming, WithoutTheClipsTheTransitionsTakeTwoSeconds) {
    PopupWorld world;
    std::vector<Engine::AnimatorState> states(2);
    states[0].name = Popup::kOpenState;
    states[0].length = 0.5;
    states[1].name = Popup::kCloseState;
    states[1].length = 0.5;
    ScreenManager& manager = world.Manager(std::make_shared<Engine::AnimatorController>("Plain", states));
    auto* popup = manager.Show<NotedPopup>();
    EXPECT_FLOAT_EQ(popup->openTime, 2);
    EXPECT_FLOAT_EQ(popup->closeTime, 2);
}

TEST(PopupTiming, APopupWithoutAPanelAnimatorSaysSoAndStillOpens) {
    ScreenWorld world;
    // The template sets both times to one quarter-second frame, so the two frames stepped after
    // settling are enough for the opening to end even with nothing to play. The missing animator
    // is logged as an error and does not stop the show.
    auto entry = world.Add<NotedPopup>("Bare", [](Engine::GameObject&, NotedPopup& p) {
        p.openTime = 0.25f;
        p.closeTime = 0.25f;
    });
    ScreenManager& manager = world.MakeManager({entry});
    auto* popup = manager.Show<NotedPopup>();
    world.Settle(manager);
    world.StepFrames(2, kQuarter);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->IsTransitioning());
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_EQ(world.Errors()[0], "Popup 'Bare': no animator on its panel (child 1) to play 'Open'");
}

// --- the other screen kinds ----------------------------------------------------------------------

TEST(TweenedScreen, CountsAsShownAfterHalfASecondWhileElementsMayStillGrow) {
    ScreenWorld world;
    // A fixed seed gives the same delays and lengths in every run. The check that some element is
    // still growing after half a second depends on the draw, so changing the seed or the number of
    // elements can upset it.
    Engine::Random::InitState(7);
    auto entry = world.Add<ScreenMgr::TweenedScreen>("Tweened", [](Engine::GameObject& root, ScreenMgr::TweenedScreen&) {
        for (int i = 0; i < 12; ++i) Engine::GameObject::CreateWith<Engine::RectTransform>("Element" + std::to_string(i), &root);
    });
    ScreenManager& manager = world.MakeManager({entry});
    BaseScreen* screen = manager.Show("Tweened");
    double shownAt = -1;
    screen->onShow.AddListener([&](BaseScreen&) { shownAt = world.runtime.time().time; });
    world.StepFrames(2, kQuarter);  // handed out, then activated
    const double activatedAt = world.runtime.time().time;
    ASSERT_TRUE(screen->IsShowing());
    EXPECT_TRUE(screen->IsTransitioning());
    world.StepFrames(2, kQuarter);
    EXPECT_DOUBLE_EQ(shownAt - activatedAt, 0.5);
    int stillGrowing = 0;
    for (int i = 0; i < 12; ++i)
        if (screen->gameObject().GetChild(i).transform().localScale.x < 0.999f) ++stillGrowing;
    EXPECT_GT(stillGrowing, 0) << "some element drew a delay and a length beyond half a second";
    // Six more frames bring the time since activation to 2 s, by which every element must have
    // reached full scale.
    world.StepFrames(6, kQuarter);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(screen->gameObject().GetChild(i).transform().localScale.x, 1.0f);

    const Engine::Ref<BaseScreen> alive = screen;
    manager.Hide(screen);
    world.StepFrames(2, kQuarter);  // handed out, then the fade begins
    world.StepFrames(1, kQuarter);
    ASSERT_TRUE(alive);
    // One frame of 0.25 s is half of the fade, so the alpha must lie strictly between its two
    // ends.
    EXPECT_LT(screen->canvasGroup->alpha, 1.0f);
    EXPECT_GT(screen->canvasGroup->alpha, 0.0f);
    world.StepFrames(1, kQuarter);
    EXPECT_FALSE(alive) << "faded out in half a second";
}

TEST(SimpleTweenScreen, GrowsInHalfASecondAndShrinksAwayInAThird) {
    ScreenWorld world;
    ScreenManager& manager = world.MakeManager({world.Add<ScreenMgr::SimpleTweenScreen>("Grow")});
    BaseScreen* screen = manager.Show("Grow");
    world.StepFrames(2, 0.05);
    EXPECT_TRUE(screen->IsTransitioning());
    EXPECT_LT(screen->transform().localScale.x, 1.0f);
    world.StepFrames(10, 0.05);  // 0.5 s
    EXPECT_FALSE(screen->IsTransitioning());
    EXPECT_FLOAT_EQ(screen->transform().localScale.x, 1.0f);
    const Engine::Ref<BaseScreen> alive = screen;
    manager.Hide(screen);
    // Two frames go to handing out and starting the hide, as in the show above. The next five make
    // 0.25 s, which is still short of the end that the sixth brings.
    world.StepFrames(2 + 5, 0.05);
    EXPECT_TRUE(alive);
    world.StepFrames(1, 0.05);  // 0.3 s
    EXPECT_FALSE(alive);
}

TEST(AnimatorScreen, EachTransitionTakesAFrameAndTheStateInGameTime) {
    ScreenWorld world;
    auto entry = world.Add<ScreenMgr::AnimatorScreen>("Slide", [](Engine::GameObject& root, ScreenMgr::AnimatorScreen& s) {
        auto& animator = root.AddComponent<Engine::Animator>();
        animator.SetController(ScreenTemplates::ScreenInOutController());
        // The template has to point the screen at its animator; here both sit on the root.
        s.animator = &animator;
    });
    ScreenManager& manager = world.MakeManager({entry});
    BaseScreen* screen = manager.Show("Slide");
    double shownAt = -1;
    screen->onShow.AddListener([&](BaseScreen&) { shownAt = world.runtime.time().time; });
    world.StepFrames(2, 0.1);
    const double activatedAt = world.runtime.time().time;
    world.StepFrames(8, 0.1);
    // The added 0.1 is one whole frame: the transition first waits a frame and only then counts
    // the length of the state.
    EXPECT_NEAR(shownAt - activatedAt, 0.1 + ScreenTemplates::kInSeconds, 1e-6);
    EXPECT_NEAR(screen->transform().localPosition.y, 0, 1e-3) << "slid into place";

    const Engine::Ref<BaseScreen> alive = screen;
    world.runtime.SetTimeScale(0);
    manager.Hide(screen);
    // Twenty frames are 2 s of real time but no game time, so the out-transition cannot finish,
    // unlike that of a popup.
    world.StepFrames(20, 0.1);
    EXPECT_TRUE(alive) << "game time stands still";
    world.runtime.SetTimeScale(1);
    world.StepFrames(5, 0.1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Testing
