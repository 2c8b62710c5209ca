/*
 * Drives a live ScreenManager inside a ScreenWorld and checks how screens are shown, hidden,
 * ordered and destroyed. A request either throws at the call and leaves the queue as it was, or
 * adds work to the manager's queue that runs as frames are stepped. The tests therefore make their
 * requests, call Settle or Step, and then read showingScreens, the child order, the probes'
 * journals and the logged messages. ScreenManager::Instance, the onScreenShow and onScreenHide
 * events and the trace writer are reached without a manager object, so a listener that captures a
 * test's locals has to be removed before the test returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Trace.h"
#include "MainGame/Library/ScreenManager/ScreenKeyNotFoundError.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "ScreenWorld.h"

namespace Testing {
namespace {

using ScreenMgr::BaseScreen;
using ScreenMgr::ScreenKeyNotFoundError;
using ScreenMgr::ScreenManager;
using ScreenMgr::ScreenManagerError;
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the registered templates and the runtime start
// afresh. No manager exists until a test makes one, which leaves it free to choose the entries
// first.
class ScreenManagerTest : public ::testing::Test {
protected:
    // The entry order Home, Shop, Slow matters: lookups by class take the first entry that fits,
    // and SlowScreen is itself a ProbeScreen.
    ScreenManager& Manager(std::string defaultScreen = {}) {
        return world.MakeManager({world.Add<ProbeScreen>("Home"), world.Add<ProbeScreen>("Shop"), world.Add<SlowScreen>("Slow")},
                                 std::move(defaultScreen));
    }
    // Gives access to the journal and hooks of a screen that the manager hands back as a
    // BaseScreen. It throws instead of using an assertion because it must return a reference; a
    // null pointer ends in the same exception, as dynamic_cast passes null through.
    static ProbeScreen& Probe(BaseScreen* screen) {
        auto* probe = dynamic_cast<ProbeScreen*>(screen);
        if (!probe) throw std::logic_error("not a probe screen");
        return *probe;
    }

    // Destroyed after the test body has returned, so a hook or template builder that captures the
    // body's locals by reference must not run during the world's teardown.
    ScreenWorld world;
};

TEST_F(ScreenManagerTest, AnUnregisteredKeyFailsWithTheKeyMessageAndQueuesNothing) {
    ScreenManager& manager = Manager();
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three closures would have three different types and the braced list could not be deduced.
    for (auto request : {+[](ScreenManager& m) { m.Show("Nope"); }, +[](ScreenManager& m) { m.Hide("Nope"); },
                         +[](ScreenManager& m) { m.ShowScreen("Nope"); }}) {
        try {
            request(manager);
            ADD_FAILURE() << "accepted";
        } catch (const ScreenKeyNotFoundError& e) {
            EXPECT_STREQ(e.what(), "[ScreenManager] Could Not Find Screen With Key Nope");
        }
        // Checked inside the loop, so that a request which queued something before throwing is
        // caught at that request.
        EXPECT_EQ(manager.queuedCount(), 0);
    }
    // Settle steps one frame even when the queue is empty, which gives any deferred work a chance
    // to show up before the checks.
    world.Settle(manager);
    EXPECT_TRUE(manager.showingScreens.empty());
    EXPECT_EQ(manager.gameObject().childCount(), 0) << "nothing was built";
}

TEST_F(ScreenManagerTest, ShowReturnsTheNewScreenInactiveAndItsOnShowSeesWhatTheCallerSet) {
    ScreenManager& manager = Manager();
    int raised = 0;
    // The event is static and the listener holds a reference to the local counter, hence the
    // removal at the end of the test.
    const int subscription = ScreenManager::onScreenShow.AddListener([&](BaseScreen& s) {
        ++raised;
        EXPECT_TRUE(s.IsShowing());
    });
    // The data is passed as a std::string because the probe reads it with an any_cast to exactly
    // that type, and notes "none" for anything else.
    ProbeScreen& shop = Probe(manager.Show("Shop", std::string("offer")));
    EXPECT_EQ(shop.gameObject().name(), "Shop");
    EXPECT_FALSE(shop.gameObject().activeSelf());
    EXPECT_FALSE(shop.IsShowing());
    EXPECT_FALSE(manager.IsShowingScreen("Shop"));
    EXPECT_EQ(shop.screenManager(), &manager);
    // Show has built the object but not shown it: the screen is inactive, absent from the showing
    // lookup, and has one queued routine waiting.
    EXPECT_EQ(manager.queuedCount(), 1);
    // Written between Show and the first frame. The text turning up in the journal proves that
    // OnShow runs after the caller has had time to fill in fields.
    shop.seenAtShow = "set after Show";

    world.Step();  // the queue hands the routine out; it begins in the next frame
    EXPECT_FALSE(shop.IsShowing());
    world.Step();
    EXPECT_TRUE(shop.IsShowing());
    EXPECT_TRUE(shop.gameObject().activeSelf());
    EXPECT_EQ(manager.Current(), &shop);
    // The onShow event comes before the OnShow hook here because the base transition takes no
    // time. With a SlowScreen the order is reversed, as the event waits for the transition to end.
    EXPECT_EQ(*shop.journal, (Strings{"Shop:onShow", "Shop:OnShow data=offer field=set after Show"}))
        << "the base in-transition ends at once, before OnShow";
    EXPECT_EQ(raised, 1);
    ScreenManager::onScreenShow.RemoveListener(subscription);
}

// The four entries have indexes 0 to 3. Home, at 0, is replaced by Other/Home, at 3, since both
// end in the file name Home; entry 2 is dropped. That leaves Home and Shop, in that order, and one
// error that names index 2.
TEST(ScreenManagerRegistry, EntriesAreKeyedByFileNameALaterOneReplacingTheEarlierInItsPlace) {
    ScreenWorld world;
    auto home = world.Add<ProbeScreen>("Home");
    auto shop = world.Add<ProbeScreen>("Shop");
    auto otherHome = world.Add<SlowScreen>("Other/Home");
    ScreenLoader noName("", "Assets/Resources/Screens", ProbeScreen::StaticType().fullName());
    ScreenManager& manager = world.MakeManager({home, shop, noName, otherHome});
    // Fatal on failure, because the following lines index the first two elements.
    ASSERT_EQ(manager.screensDict.size(), 2u);
    EXPECT_EQ(manager.screensDict[0].first, "Home");
    EXPECT_EQ(manager.screensDict[0].second.objectPath, otherHome.objectPath) << "replaced where the first stood";
    EXPECT_EQ(manager.screensDict[1].first, "Shop");
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_EQ(world.Errors()[0],
              "[ScreenManager] Screen entry 2 ('Assets/Resources/Screens') names no file; it is left out of the registry");
    // The nameless entry must not have been stored under an empty key, or this Show would find it.
    EXPECT_THROW(manager.Show(""), ScreenKeyNotFoundError) << "no entry has the empty key";
}

struct TwiceCase {
    const char* what;
    bool isPopup;
    int shownAtTheEnd;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case's
// description in place of its raw bytes. The other case structs have one for the same reason.
void PrintTo(const TwiceCase& c, std::ostream* os) { *os << c.what; }

// The fixture supplies the world and WithParamInterface supplies GetParam; the derived class is
// needed to have both in one test.
class TwoShowsOfOneKey : public ScreenManagerTest, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(TwoShowsOfOneKey, HideTheFirstUnlessItIsAPopup) {
    // GetParam is static, so the builder can read the current case without capturing anything.
    auto entry = world.Add<ProbeScreen>("Dialog", [](Engine::GameObject&, ProbeScreen& s) { s.isPopup = GetParam().isPopup; });
    ScreenManager& manager = world.MakeManager({entry});
    // Held as Ref because the first screen may be destroyed while the queue runs. A Ref then tests
    // false, whereas a raw pointer would dangle.
    Engine::Ref<BaseScreen> first = manager.Show("Dialog");
    Engine::Ref<BaseScreen> second = manager.Show("Dialog");
    EXPECT_NE(first, second) << "a screen object is never reused";
    world.Settle(manager);
    EXPECT_EQ(static_cast<int>(manager.showingScreens.size()), GetParam().shownAtTheEnd);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsShowing());
    EXPECT_EQ(manager.Current(), second.get());
    // For a plain screen the second show removes the first, so one remains; for a popup both stay,
    // so two remain and the first Ref is still valid.
    EXPECT_EQ(static_cast<bool>(first), GetParam().isPopup);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwoShowsOfOneKey,
                         ::testing::Values(TwiceCase{"screen", false, 1}, TwiceCase{"popup", true, 2}));

TEST_F(ScreenManagerTest, HideCurrentFirstHidesTheScreenOnTopOrNothing) {
    auto entry = world.Add<ProbeScreen>("Full", [](Engine::GameObject&, ProbeScreen& s) { s.hideCurrent = true; });
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("Home"), entry});

    // hideCurrent with an empty stack: the hide step has no target and must not stop the show that
    // follows it.
    Engine::Ref<BaseScreen> alone = manager.Show("Full");
    world.Settle(manager);
    EXPECT_TRUE(alone->IsShowing()) << "nothing shown: nothing to hide, and the show goes on";
    EXPECT_EQ(world.ShownNames(manager), Strings{"Full"});

    Engine::Ref<BaseScreen> home = manager.Show("Home");
    world.Settle(manager);
    EXPECT_EQ(world.ShownNames(manager), (Strings{"Full", "Home"}));
    manager.Show("Full");  // hides the other Full (same key) and then Home, on top
    world.Settle(manager);
    // The stack went from Full, Home to a single Full. It is the new one, since the Refs to both
    // earlier screens are now empty.
    EXPECT_EQ(world.ShownNames(manager), Strings{"Full"});
    EXPECT_FALSE(home);
    EXPECT_FALSE(alone);
}

struct WaitCase {
    const char* what;
    bool showAfterBeforeScreensDone;
    float timeScale;
    double shownAfterSeconds;  // real seconds from the first look at the others to the show
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.what; }

class WaitingForOtherTransitions : public ScreenManagerTest, public ::testing::WithParamInterface<WaitCase> {};

// Slow's in-transition ends after 0.5 s, but Next looks at 0 s and then at 1 s, so it appears at
// about 1.0 s and not at 0.5 s. With the option off it appears at the first look, while Slow is
// still moving.
TEST_P(WaitingForOtherTransitions, LooksAgainEverySecondOfRealTime) {
    const WaitCase& c = GetParam();
    auto slow = world.Add<SlowScreen>("Slow", [](Engine::GameObject&, SlowScreen& s) { s.inSeconds = 0.5f; });
    auto next = world.Add<ProbeScreen>("Next", [&c](Engine::GameObject&, ProbeScreen& s) { s.showAfterBeforeScreensDone = c.showAfterBeforeScreensDone; });
    ScreenManager& manager = world.MakeManager({slow, next});
    // A scale of 0 stops scaled time, so a wait measured in game time would not end. The expected
    // second is therefore measured on the unscaled clock.
    world.runtime.SetTimeScale(c.timeScale);
    auto& slowScreen = Probe(manager.Show("Slow"));
    auto& nextScreen = Probe(manager.Show("Next"));
    // One frame hands out Slow's routine and the next one begins it, which puts Slow in
    // mid-transition before Next gets its turn.
    world.StepFrames(2);
    ASSERT_TRUE(slowScreen.IsTransitioning());
    world.StepFrames(2);  // the second routine is handed out, and takes its first look
    // Taken in the frame of the first look, as the zero point for the measurement. The loop below
    // gives up after three seconds, so a show that does not come fails the checks and does not
    // hang the test.
    const double looked = world.runtime.time().unscaledTime;
    while (!nextScreen.IsShowing() && world.runtime.time().unscaledTime < looked + 3) world.Step();
    EXPECT_EQ(slowScreen.IsTransitioning(), !c.showAfterBeforeScreensDone) << "shown beside the other's transition, or after it";
    // Showing happens on a frame boundary, so the time may be off by about a frame; the tolerance
    // is one and a half.
    EXPECT_NEAR(world.runtime.time().unscaledTime - looked, c.shownAfterSeconds, 1.5 * TestWorld::kFrame);
}

INSTANTIATE_TEST_SUITE_P(Options, WaitingForOtherTransitions,
                         ::testing::Values(WaitCase{"waits a whole second, though the other is done in half", true, 1, 1.0},
                                           WaitCase{"real time, while the game is paused", true, 0, 1.0},
                                           WaitCase{"does not wait when told not to", false, 1, 0.0}));

struct SortCase {
    const char* what;
    int firstOrder, secondOrder;
    const char* onTop;
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.what; }

class SortingOrders : public ScreenManagerTest, public ::testing::WithParamInterface<SortCase> {};

// Covers both ways to reach the top. With 0 and -2, A stays on top although B came later; with 3
// and 3 the tie goes to B, the last shown.
TEST_P(SortingOrders, TheHigherOrderIsDrawnOnTopWhicheverCameLast) {
    const SortCase& c = GetParam();
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("A"), world.Add<ProbeScreen>("B")});
    // The order is set on the returned screen while its show is still queued, so it is in place
    // when the screen enters the stack.
    manager.Show("A")->SetSortingOrder(c.firstOrder);
    manager.Show("B")->SetSortingOrder(c.secondOrder);
    world.Settle(manager);
    ASSERT_TRUE(manager.Current());
    EXPECT_EQ(manager.Current()->gameObject().name(), c.onTop);
    // DrawOrder lists the children from the bottom up, so the last name is the one drawn on top.
    EXPECT_EQ(world.DrawOrder(manager).back(), c.onTop);
}

INSTANTIATE_TEST_SUITE_P(Orders, SortingOrders,
                         ::testing::Values(SortCase{"high first", 5, 0, "A"}, SortCase{"high last", 0, 5, "B"},
                                           SortCase{"equal: the last shown", 3, 3, "B"}, SortCase{"negative", 0, -2, "A"}));

TEST_F(ScreenManagerTest, ChangingASortingOrderReSortsAtOnce) {
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("A"), world.Add<ProbeScreen>("B")});
    BaseScreen* a = manager.Show("A");
    manager.Show("B");
    world.Settle(manager);
    EXPECT_EQ(world.DrawOrder(manager), (Strings{"A", "B"}));
    // No frame is stepped between this call and the checks: the setter itself must re-sort the
    // children and the stack.
    a->SetSortingOrder(1);
    EXPECT_EQ(world.DrawOrder(manager), (Strings{"B", "A"}));
    EXPECT_EQ(manager.Current(), a);
}

TEST_F(ScreenManagerTest, ScreensOnTheirWayOutKeepTheirPlaceAndTheOrderStillHolds) {
    // Runs as the template is built. Order 10 puts both screens above High, and the long
    // out-transition keeps their objects among the children after they have left the stack.
    auto leaving = [](Engine::GameObject&, SlowScreen& s) {
        s.inSeconds = 0;
        s.outSeconds = 5;
        s.SetSortingOrder(10);
    };
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("High"), world.Add<SlowScreen>("Out1", leaving),
                                                world.Add<SlowScreen>("Out2", leaving), world.Add<ProbeScreen>("Low")});
    manager.Show("High")->SetSortingOrder(5);
    manager.Show("Out1");
    manager.Show("Out2");
    world.Settle(manager);
    manager.Hide("Out1");
    manager.Hide("Out2");
    // The queue runs empty while the five-second out-transitions are still going, so Settle
    // returns with both objects present.
    world.Settle(manager);
    ASSERT_EQ(world.DrawOrder(manager), (Strings{"High", "Out1", "Out2"})) << "both still leaving, where they were drawn";

    manager.Show("Low");
    world.Settle(manager);
    // The shown screens are sorted among the slots they hold, around the leaving ones. Low takes
    // the bottom slot and High the last one, while Out1 and Out2 stay at indexes 1 and 2.
    EXPECT_EQ(world.DrawOrder(manager), (Strings{"Low", "Out1", "Out2", "High"}));
    // A leaving screen does not count as current, even though its order of 10 is higher than
    // High's 5.
    EXPECT_EQ(manager.Current()->gameObject().name(), "High");
}

TEST_F(ScreenManagerTest, HideAllQueuesOneHidePerScreenAndEmptiesTheStack) {
    ScreenManager& manager = Manager();
    // Elements of a braced list are evaluated left to right, so the shows are queued as Home,
    // Shop, Slow. The expected hide order below relies on this.
    std::vector<Engine::Ref<BaseScreen>> shown{manager.Show("Home"), manager.Show("Shop"), manager.Show("Slow")};
    world.Settle(manager);
    ASSERT_EQ(manager.showingScreens.size(), 3u);
    Strings hidden;
    const int subscription = ScreenManager::onScreenHide.AddListener([&](BaseScreen& s) { hidden.push_back(s.gameObject().name()); });
    manager.HideAll();
    // Counted before any frame runs: HideAll has queued its work but hidden nothing yet.
    EXPECT_EQ(manager.queuedCount(), 3);
    world.Settle(manager);
    ScreenManager::onScreenHide.RemoveListener(subscription);
    EXPECT_TRUE(manager.showingScreens.empty());
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(hidden, (Strings{"Home", "Shop", "Slow"}));
    for (const auto& s : shown) EXPECT_FALSE(s);
    // An empty stack alone would not prove that the objects were destroyed, so the manager's
    // children are counted too.
    EXPECT_EQ(manager.gameObject().childCount(), 0);
}

TEST_F(ScreenManagerTest, AHideWaitsForTheInTransitionAndTheScreenGoesWithItsHooks) {
    ScreenManager& manager = Manager();
    ProbeScreen& slow = Probe(manager.Show("Slow"));
    const Engine::Ref<BaseScreen> ref = &slow;
    // A second owner of the journal, because it is read after the screen has been destroyed.
    const auto journal = slow.journal;
    manager.Hide(&slow);  // queued now: it waits for its turn and then for the transition
    // Enough frames for both routines to be handed out and begun. The screen is still showing, so
    // the hide is waiting for the half-second transition.
    world.StepFrames(4);
    EXPECT_TRUE(slow.IsShowing());
    world.AdvanceReal(0.5);
    world.StepFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(manager.showingScreens.empty());
    // The slow transition puts the onShow event after OnShow. On the way out the onHide event
    // comes before the hook, and nothing is noted twice.
    EXPECT_EQ(*journal, (Strings{"Slow:OnShow data=none field=", "Slow:onShow", "Slow:onHide", "Slow:OnHide"}));
    EXPECT_EQ(world.logSink().Texts(Engine::LogLevel::Debug), (Strings{"Base screen on animation out", "RedFlag deactive screen: Slow"}));
}

// Hides that have no valid target are still accepted and queued, and come to nothing when their
// turn arrives. They must not throw, repeat a transition or hit another screen of the same key.
TEST_F(ScreenManagerTest, HidingAScreenThatIsNotShownComesToNothing) {
    ScreenManager& manager = world.MakeManager({world.Add<SlowScreen>("Popup", [](Engine::GameObject&, SlowScreen& s) {
        s.isPopup = true;
        s.inSeconds = 0;
        s.outSeconds = 1;
    })});
    ProbeScreen& firstScreen = Probe(manager.Show("Popup"));
    const auto journal = firstScreen.journal;
    const Engine::Ref<BaseScreen> first = &firstScreen;
    const Engine::Ref<BaseScreen> second = manager.Show("Popup");
    world.Settle(manager);
    manager.Hide(first.get());
    // The target is this very object, not its key; otherwise the request would hide the second
    // popup.
    manager.Hide(first.get());  // again, while it leaves and another of its key is shown
    manager.Hide(nullptr);
    manager.HideCurrent();
    EXPECT_EQ(manager.queuedCount(), 4);
    world.Settle(manager);
    world.AdvanceReal(1.1);
    // Each probe creates its own journal, so this counts the first popup's hook alone. The 1.1 s
    // step before it outlasts the one-second out-transition.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Popup:OnHide"), 1) << "its out-transition ran once";
    EXPECT_FALSE(first);
    EXPECT_FALSE(second) << "HideCurrent hid the other";
}

struct ClassCase {
    const char* what;
    void (*request)(ScreenManager&);
    const char* message;
    // Tells which of the two handlers must catch the error: true for a class without an entry,
    // false for a request with the base class itself.
    bool keyNotFound;
};
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.what; }

class ByClass : public ScreenManagerTest, public ::testing::WithParamInterface<ClassCase> {};

// Lookups are included as well as shows and hides: asking about an unregistered class is an error,
// not a plain false.
TEST_P(ByClass, AClassNoEntryCarriesFailsEvenWithNothingShown) {
    ScreenManager& manager = Manager();
    try {
        GetParam().request(manager);
        ADD_FAILURE() << "accepted";
    } catch (const ScreenKeyNotFoundError& e) {
        EXPECT_TRUE(GetParam().keyNotFound);
        EXPECT_STREQ(e.what(), GetParam().message);
    } catch (const ScreenManagerError& e) {
        EXPECT_FALSE(GetParam().keyNotFound);
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_EQ(manager.queuedCount(), 0);
}

// The messages are compared whole. The class name in this one is the name that UnregisteredScreen
// gives to ENGINE_TYPE.
constexpr const char* kUnregistered = "[ScreenManager] Screen With Type Of Testing::UnregisteredScreen Could Not Found";
constexpr const char* kBase = "[ScreenManager] You Can't Get Screen With Type Of BaseScreen";

INSTANTIATE_TEST_SUITE_P(
    Requests, ByClass,
    ::testing::Values(ClassCase{"IsShowingScreen", [](ScreenManager& m) { m.IsShowingScreen<UnregisteredScreen>(); }, kUnregistered, true},
                      ClassCase{"IsShowingScreen out", [](ScreenManager& m) {
                                    // Exercises the overload that takes the class from its
                                    // out-pointer and not from an explicit template argument.
                                    UnregisteredScreen* s = nullptr;
                                    m.IsShowingScreen(s);
                                }, kUnregistered, true},
                      ClassCase{"Show", [](ScreenManager& m) { m.Show<UnregisteredScreen>(); }, kUnregistered, true},
                      ClassCase{"Hide", [](ScreenManager& m) { m.Hide<UnregisteredScreen>(); }, kUnregistered, true},
                      ClassCase{"the base class", [](ScreenManager& m) { m.IsShowingScreen<BaseScreen>(); }, kBase, false},
                      ClassCase{"showing the base class", [](ScreenManager& m) { m.Show<BaseScreen>(); }, kBase, false}));

TEST_F(ScreenManagerTest, ClassesFindTheFirstEntryOfThatClassOrDerivedFromIt) {
    ScreenManager& manager = Manager();
    // A registered class that is not shown gives false; an exception is reserved for classes
    // without an entry.
    EXPECT_FALSE(manager.IsShowingScreen<SlowScreen>());
    SlowScreen* slow = manager.Show<SlowScreen>();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->gameObject().name(), "Slow");
    ProbeScreen* home = manager.Show<ProbeScreen>();  // Home is the first entry of a probe kind
    ASSERT_TRUE(home);
    EXPECT_EQ(home->gameObject().name(), "Home");
    world.Settle(manager);
    // Longer than Slow's half-second in-transition, so both screens are fully shown before the
    // lookups.
    world.AdvanceReal(0.6);
    ProbeScreen* found = nullptr;
    // Slow is a ProbeScreen too and was shown first, yet the answer is Home, whose entry comes
    // first in the registry.
    EXPECT_TRUE(manager.IsShowingScreen(found));
    EXPECT_EQ(found, home);
    SlowScreen* foundSlow = nullptr;
    EXPECT_TRUE(manager.IsShowingScreen(foundSlow));
    EXPECT_EQ(foundSlow, slow);
    manager.Hide<SlowScreen>();
    world.Settle(manager);
    EXPECT_FALSE(manager.IsShowingScreen<SlowScreen>());
    EXPECT_TRUE(manager.IsShowingScreen("Home"));
}

TEST_F(ScreenManagerTest, AMissingOrMismatchedTemplateFailsTheShowAndQueuesNothing) {
    ScreenLoader missing("", "Assets/Resources/Screens/Gone.template", ProbeScreen::StaticType().fullName());
    ScreenLoader mismatched = world.Add<ProbeScreen>("Plain");
    // The entry now claims SlowScreen while the template builds a ProbeScreen. Since SlowScreen is
    // the derived class, a ProbeScreen cannot stand in for it.
    mismatched.objectType = SlowScreen::StaticType().fullName();
    ScreenManager& manager = world.MakeManager({missing, mismatched});
    try {
        manager.Show("Gone");
        ADD_FAILURE() << "accepted";
    } catch (const ScreenManagerError& e) {
        EXPECT_STREQ(e.what(), "Failed To Load Asset Gone, Make Sure Asset Is Located At <color=green>Assets/Resources</color>");
    }
    try {
        manager.Show("Plain");
        ADD_FAILURE() << "accepted";
    } catch (const ScreenManagerError& e) {
        EXPECT_STREQ(e.what(), "[ScreenManager] Screen Template Plain Carries A Testing::ProbeScreen, Not A Testing::SlowScreen");
    }
    EXPECT_EQ(manager.queuedCount(), 0);
    // The mismatched screen had to be built before its class could be checked; this frame lets its
    // removal take effect before the children are counted.
    world.Step();
    EXPECT_EQ(manager.gameObject().childCount(), 0) << "the mismatched screen went again";
}

TEST_F(ScreenManagerTest, TheDefaultScreenShowsAtStartAndScreensLeftUnderTheManagerGo) {
    auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    // A manager authored with a screen left under it, woken once its fields are set.
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>("Screens", &canvas, false);
    auto& leftOver = Engine::GameObject::CreateWith<Engine::RectTransform>("LeftOver", &object);
    leftOver.AddComponent<ProbeScreen>();
    auto& manager = object.AddComponent<ScreenManager>();
    manager.allScreens = {world.Add<ProbeScreen>("Home")};
    manager.defaultScreen = "Home";
    // Activation wakes the manager. The screen left under it is gone at once, with no frame
    // stepped, while the default screen goes through the queue and needs Settle.
    object.SetActive(true);
    EXPECT_FALSE(leftOver.IsAlive());
    world.Settle(manager);
    EXPECT_EQ(world.ShownNames(manager), Strings{"Home"});
    // The Canvas sits on the parent object, so the manager has to find it above itself.
    EXPECT_EQ(manager.Canvas(), canvas.GetComponent<Engine::Canvas>());
    EXPECT_EQ(ScreenManager::Instance.get(), &manager);
}

TEST_F(ScreenManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysGlobal) {
    ScreenManager& first = Manager();
    Engine::GameObject& second = Engine::Instantiate(ScreenMgr::ScreenTemplates::ManagerTemplate({}, {}, false, 0, "Second"));
    EXPECT_FALSE(second.IsAlive()) << "its whole object goes";
    EXPECT_EQ(ScreenManager::Instance.get(), &first);
    // Checked again after a frame, because the second manager's destruction must not clear an
    // Instance that belongs to the first.
    world.Step();
    EXPECT_EQ(ScreenManager::Instance.get(), &first);
    Engine::Destroy(&first.gameObject());
    world.Step();
    EXPECT_FALSE(ScreenManager::Instance) << "cleared with the manager";
    // With Instance cleared, a new manager can become the global one and does not remove itself as
    // a duplicate.
    ScreenManager& third = Manager();
    EXPECT_EQ(ScreenManager::Instance.get(), &third);
}

TEST_F(ScreenManagerTest, AManagerKeptOverSceneChangesKeepsItsScreens) {
    world.runtime.RegisterScene("Menu", "Scenes/Menu", [](Engine::Scene&) {});
    // The last argument keeps the manager's object alive across scene loads.
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("Home")}, "Home", true);
    world.Settle(manager);
    ASSERT_TRUE(world.runtime.LoadScene("Menu"));
    world.Step();
    ASSERT_EQ(world.runtime.activeScene().name(), "Menu");
    EXPECT_TRUE(manager.IsAlive());
    EXPECT_TRUE(manager.IsShowingScreen("Home"));
    // Staying alive is not enough: this shows that the manager's queue still runs in the new
    // scene.
    manager.Hide("Home");
    world.Settle(manager);
    EXPECT_FALSE(manager.IsShowingScreen("Home"));
}

TEST_F(ScreenManagerTest, AScreenThatFailsInOnShowIsLoggedAndTheQueueGoesOn) {
    ScreenManager& manager = Manager();
    // The hook is attached before the show runs, so the exception is thrown from within OnShow
    // while Shop waits behind it in the queue.
    Probe(manager.Show("Home")).onShowHook = [] { throw std::runtime_error("boom"); };
    BaseScreen* shop = manager.Show("Shop");
    world.Settle(manager);
    ASSERT_EQ(world.Exceptions().size(), 1u);
    // Searches for the text because the logged entry may hold more than the exception's message.
    EXPECT_NE(world.Exceptions()[0].find("boom"), std::string::npos) << world.Exceptions()[0];
    EXPECT_TRUE(shop->IsShowing());
}

// The flag moves with the top of the stack: A takes it, loses it to B, B loses it to Free, and B
// regains it once Free is hidden. Free did not ask for control, so its own setting is left as it
// was.
TEST_F(ScreenManagerTest, OnlyTheScreenOnTopTakesThePointerWhenItAsksTo) {
    auto capture = [](Engine::GameObject&, ProbeScreen& s) { s.getControlOfRaycastChatching = true; };
    ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("A", capture), world.Add<ProbeScreen>("B", capture),
                                                world.Add<ProbeScreen>("Free")});
    BaseScreen* a = manager.Show("A");
    world.Settle(manager);
    EXPECT_TRUE(a->canvasGroup->blocksRaycasts);
    BaseScreen* b = manager.Show("B");
    world.Settle(manager);
    EXPECT_FALSE(a->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(b->canvasGroup->blocksRaycasts);
    BaseScreen* free = manager.Show("Free");
    world.Settle(manager);
    EXPECT_FALSE(b->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(free->canvasGroup->blocksRaycasts) << "a screen that does not ask is left alone";
    manager.Hide(free);
    world.Settle(manager);
    EXPECT_TRUE(b->canvasGroup->blocksRaycasts);
}

TEST_F(ScreenManagerTest, TheScreensForwardTheirRequestsToTheirManager) {
    ScreenManager& manager = Manager();
    BaseScreen* home = manager.Show("Home");
    world.Settle(manager);
    BaseScreen* shop = home->ShowScreen("Shop");
    // The method is spelled this way in the interface; it queues a show by key like the call
    // above.
    home->ShowSreen("Slow");
    world.Settle(manager);
    world.AdvanceReal(0.6);
    EXPECT_TRUE(home->IsShowingScreen("Shop"));
    EXPECT_TRUE(home->IsShowingScreen<SlowScreen>());
    home->HideScreen<SlowScreen>();
    // Without an argument the screen hides itself, which leaves Home as the one still shown.
    shop->HideScreen();
    world.Settle(manager);
    EXPECT_EQ(world.ShownNames(manager), Strings{"Home"});
    home->HideAll();
    world.Settle(manager);
    EXPECT_TRUE(manager.showingScreens.empty());
}

TEST(ScreenManagerTrace, EveryShowAndHideIsTraced) {
    Strings lines;
    // The writer is global and captures the local list, so it is reset before the test ends.
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        if (kind == "libraryScreen") lines.push_back(fields.at("action").get<std::string>() + " " + fields.at("screen").get<std::string>());
    });
    {
        // The inner scope destroys the world while the writer is still set, so an unexpected show
        // or hide traced during teardown would also reach the list.
        ScreenWorld world;
        ScreenManager& manager = world.MakeManager({world.Add<ProbeScreen>("Home"), world.Add<ProbeScreen>("Shop")}, "Home");
        manager.Show("Shop");
        world.Settle(manager);
        manager.HideAll();
        world.Settle(manager);
    }
    Engine::Trace::SetWriter(nullptr);
    // The default screen is queued at start, ahead of the explicit show, and HideAll takes the
    // screens in the order they were shown.
    EXPECT_EQ(lines, (Strings{"show Home", "show Shop", "hide Home", "hide Shop"}));
}

}  // namespace
}  // namespace Testing
