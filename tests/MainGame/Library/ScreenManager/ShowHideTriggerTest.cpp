/*
 * Checks that a click on a trigger component becomes hide and show requests on the screen manager,
 * with the screens named either by template or by class. The fixture registers three screens and
 * puts the trigger under test on a tappable image. Tests tap through the event system, or call
 * OnPointerClick directly where they check an error. The manager queues requests and works them
 * off over later frames, so the resulting stack is read only after settling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "MainGame/Library/ScreenManager/ScreenKeyNotFoundError.h"
#include "MainGame/Library/ScreenManager/ShowHideScreensByPrefab.h"
#include "MainGame/Library/ScreenManager/ShowHideScreensOfType.h"
#include "ScreenWorld.h"

namespace Testing {
namespace {

using ScreenMgr::ScreenManager;
using Strings = std::vector<std::string>;

// A class of its own, as for PrizeScreen below, so that a lookup by class name leads to this entry
// and not to Home, which is a plain ProbeScreen.
class ShopScreen : public ProbeScreen {
    ENGINE_TYPE(ShopScreen, ProbeScreen, "Testing::ShopScreen")
};
class PrizeScreen : public ProbeScreen {
    ENGINE_TYPE(PrizeScreen, ProbeScreen, "Testing::PrizeScreen")
};

class Triggers : public ::testing::Test {
protected:
    Triggers() {
        home = world.Add<ProbeScreen>("Home");
        shop = world.Add<ShopScreen>("Shop");
        prize = world.Add<PrizeScreen>("Prize");
        // No starting screen is named, so each test shows the screens it needs.
        manager = &world.MakeManager({home, shop, prize});
    }
    // A tappable object on a canvas of its own, above the screens.
    template <class T>
    T& Trigger() {
        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("TriggerCanvas");
        canvas.AddComponent<Engine::Canvas>().sortingOrder = 10;
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>("Trigger", &canvas);
        object.transformAs<Engine::RectTransform>()->AnchorAt({0.5f, 0.1f}, {300, 120});
        object.AddComponent<Engine::Image>();
        return object.AddComponent<T>();
    }
    void Tap(const Engine::Component& trigger) {
        Engine::EventSystem::current().QueueTap(*Engine::ScreenCenterOf(trigger.gameObject()));
        world.Step();
    }

    ScreenWorld world;
    ScreenLoader home, shop, prize;
    // Made by world and only pointed to here, so it must not be used once world is gone.
    ScreenManager* manager = nullptr;
};

TEST_F(Triggers, HideAllEmptiesTheStackThenShowsTheListInOrder) {
    manager->Show("Home");
    manager->Show("Prize");
    world.Settle(*manager);
    auto& trigger = Trigger<ScreenMgr::ShowHideScreensByPrefab>();
    // Every screen on the stack gets a hide request of its own, without hideScreens being filled.
    trigger.hideAll = true;
    trigger.showScreens = {shop, home};
    Strings shows;
    // Subscribed after Home and Prize have settled, so the list holds only the shows that the tap
    // brings about.
    const int subscription = ScreenManager::onScreenShow.AddListener([&](ScreenMgr::BaseScreen& s) { shows.push_back(s.gameObject().name()); });
    Tap(trigger);
    // The tap's frame already handed the first of them out.
    EXPECT_EQ(manager->queuedCount() + (manager->isRunningRoutine() ? 1 : 0), 4) << "two hides, then two shows";
    world.Settle(*manager);
    ScreenManager::onScreenShow.RemoveListener(subscription);
    EXPECT_EQ(shows, (Strings{"Shop", "Home"}));
    // Home is hidden with the rest and then shown anew, which is why it now stands above Shop.
    EXPECT_EQ(world.ShownNames(*manager), (Strings{"Shop", "Home"}));
}

TEST_F(Triggers, ByTemplateHidesTheListedScreensFirst) {
    manager->Show("Home");
    manager->Show("Prize");
    world.Settle(*manager);
    auto& trigger = Trigger<ScreenMgr::ShowHideScreensByPrefab>();
    trigger.hideScreens = {prize};
    trigger.showScreens = {shop};
    Tap(trigger);
    world.Settle(*manager);
    // Home is in neither list and keeps its place at the bottom.
    EXPECT_EQ(world.ShownNames(*manager), (Strings{"Home", "Shop"}));
}

TEST_F(Triggers, ByClassResolvesEachClassToItsKey) {
    manager->Show("Home");
    manager->Show("Prize");
    world.Settle(*manager);
    auto& trigger = Trigger<ScreenMgr::ShowHideScreensOfType>();
    // Classes are held as text, which must match the name given to ENGINE_TYPE, namespace
    // included.
    trigger.hideScreens = {{"Testing::PrizeScreen"}};
    trigger.showScreens = {{"Testing::ShopScreen"}};
    Tap(trigger);
    world.Settle(*manager);
    EXPECT_EQ(world.ShownNames(*manager), (Strings{"Home", "Shop"}));
}

// Entries are handled in list order without being checked beforehand: Shop is queued, Gone throws,
// and Home after it is not reached.
TEST_F(Triggers, AnEntryTheRegistryLacksRaisesTheManagersErrorAfterTheEntriesBeforeIt) {
    auto& byTemplate = Trigger<ScreenMgr::ShowHideScreensByPrefab>();
    byTemplate.showScreens = {shop, ScreenLoader("", "Assets/Resources/Screens/Gone.template", ""), home};
    Engine::PointerEventData click;
    try {
        // Called directly instead of tapped, so that the exception arrives in this try block.
        byTemplate.OnPointerClick(click);
        ADD_FAILURE() << "accepted";
    } catch (const ScreenMgr::ScreenKeyNotFoundError& e) {
        // The key in the message is the file name without folders and extension:
        // "Assets/Resources/Screens/Gone.template" gives "Gone".
        EXPECT_STREQ(e.what(), "[ScreenManager] Could Not Find Screen With Key Gone");
    }
    EXPECT_EQ(manager->queuedCount(), 1) << "Shop was queued before";

    auto& byClass = Trigger<ScreenMgr::ShowHideScreensOfType>();
    byClass.showScreens = {{"Testing::NoSuchScreen"}};
    try {
        byClass.OnPointerClick(click);
        ADD_FAILURE() << "accepted";
    } catch (const ScreenMgr::ScreenKeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "[ScreenManager] Screen With Type Of Testing::NoSuchScreen Could Not Found");
    }
    // The count is unchanged because the failed class added nothing and no frame has run that
    // could take Shop out of the queue.
    EXPECT_EQ(manager->queuedCount(), 1);
}

// This world never makes a manager. The click is answered with one logged error that names the
// clicked object, and no exception is raised.
TEST(TriggersWithoutAManager, SayWhatWasClickedAndDoNothing) {
    ScreenWorld world;
    auto& object = Engine::GameObject::Create("Play");
    auto& trigger = object.AddComponent<ScreenMgr::ShowHideScreensByPrefab>();
    trigger.hideAll = true;
    Engine::PointerEventData click;
    trigger.OnPointerClick(click);
    EXPECT_EQ(world.Errors(), Strings{"[ScreenManager] 'Play' was clicked, but there is no screen manager to show or hide screens"});
}

}  // namespace
}  // namespace Testing
