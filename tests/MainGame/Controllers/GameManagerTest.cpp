// The game manager and the UI manager in a scene of their own: the counter that opens the win
// and lose screens, the cash in the store, the resume ad, the scene reload, and the
// notification registration 2000 ms of game time after every scene load.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "MainGame/Controllers/GameManager.h"
#include "MainGame/Controllers/UIManager.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/UI/TemplateWorld.h"
#include "Platform/DeviceFixture.h"

namespace Testing {
namespace {

using MainGame::Controllers::GameManager;
using MainGame::Controllers::UIManager;

struct CounterCase {
    const char* name;
    int presses;
    bool increase;
    // Use an empty string and not null for no screen, since the test reads the first character.
    const char* opened;  // the screen shown above the lobby at the end, or ""
    int after;
};

class Counter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counter, OpensItsScreenAtTheEndsAndStartsAgainFromFive) {
    const CounterCase c = GetParam();
    TemplateWorld world;
    world.Start();
    std::vector<int> seen;
    // Subscribing delivers the current value at once, so seen starts with the counter's 5 before
    // the first press.
    auto watch = world.game().CurrentNumber().Subscribe([&](int v) { seen.push_back(v); });
    for (int i = 0; i < c.presses; ++i) {
        if (c.increase) world.game().IncreaseNumber();
        else world.game().DecreaseNumber();
    }
    // The screens get time to finish opening before the shown names are read.
    world.Settle();

    EXPECT_EQ(world.game().CurrentNumber().Value(), c.after);
    std::vector<std::string> shown = ScreenWorld::ShownNames(world.manager());
    std::vector<std::string> expected{"LobbyScreen"};
    if (*c.opened) expected.push_back(c.opened);
    EXPECT_EQ(shown, expected) << "one screen, once";
    // The read-outs never show 10 or 0: the counter is 5 again before the call returns.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 10) + std::count(seen.begin(), seen.end(), 0), 0);
    EXPECT_EQ(seen.back(), c.after);
}

// The counter starts at 5, so four presses stop at 9 or 1, just short of the ends. The fifth
// reaches 10 or 0, opens the screen and puts the counter back to 5. With six up, the last press
// then counts from there and leaves 6, with the win screen still shown once.
INSTANTIATE_TEST_SUITE_P(GameManager, Counter,
                         ::testing::Values(CounterCase{"FourUp", 4, true, "", 9}, CounterCase{"FiveUpWins", 5, true, "GameWinScreen", 5},
                                           CounterCase{"FourDown", 4, false, "", 1},
                                           CounterCase{"FiveDownLoses", 5, false, "GameLoseScreen", 5},
                                           CounterCase{"SixUpIsOnePastTheStart", 6, true, "GameWinScreen", 6}),
                         ByName());

TEST(GameManager, AddCashOnAFreshInstallationStoresItAndTellsTheSubscribers) {
    TemplateWorld world;
    world.Start();
    std::vector<int> seen;
    auto watch = world.game().CurrentCash().Subscribe([&](int v) { seen.push_back(v); });
    world.game().AddCash(150);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(world.store().GetInt("user_cash", -1), 150);
    // The leading 0 is the value delivered on subscribing; only 150 comes from AddCash.
    EXPECT_EQ(seen, (std::vector<int>{0, 150}));
    EXPECT_EQ(world.game().GetCash(), 150);
}

struct CashCase {
    const char* name;
    int stored;
    bool add;
    int value;
    int expected;
};

class Cash : public ::testing::TestWithParam<CashCase> {};

TEST_P(Cash, IsReadBackAtTheStartAndMayGoBelowZeroButNeverWraps) {
    const CashCase c = GetParam();
    TemplateWorld world;
    // Has to be stored before Start, because the manager reads its cash when the scene comes up.
    world.store().SetInt("user_cash", c.stored);
    world.Start();
    EXPECT_EQ(world.game().GetCash(), c.stored);
    if (c.add) world.game().AddCash(c.value);
    else world.game().MinusCash(c.value);
    EXPECT_EQ(world.game().GetCash(), c.expected);
    // The fallback is none of the expected values, so a key that was not written fails the check.
    EXPECT_EQ(world.store().GetInt("user_cash", 12345), c.expected);
}

// 25 minus 40 gives -15, which is kept as a debt. INT_MAX - 5 plus 10 would pass the top by 5, so
// the result stays at INT_MAX, and INT_MIN + 5 minus 10 stops at INT_MIN in the same way.
INSTANTIATE_TEST_SUITE_P(GameManager, Cash,
                         ::testing::Values(CashCase{"BelowZero", 25, false, 40, -15}, CashCase{"AddToStored", 300, true, 215, 515},
                                           CashCase{"StopsAtTheTop", INT_MAX - 5, true, 10, INT_MAX},
                                           CashCase{"StopsAtTheBottom", INT_MIN + 5, false, 10, INT_MIN}),
                         ByName());

TEST(GameManager, ComingBackFromTheBackgroundAsksForTheResumeAdOnce) {
    TemplateWorld world;
    world.Start();
    world.runtime.NotifyApplicationPause(true);
    world.Step();
    world.StepFrames(3);
    EXPECT_EQ(world.ads->Count("ShowResumeAds"), 0) << "going away asks for nothing";
    world.runtime.NotifyApplicationPause(false);
    // Several frames are run so that a request repeated on later frames would show up in the
    // count.
    world.StepFrames(3);
    EXPECT_EQ(world.ads->Count("ShowResumeAds"), 1);
}

TEST(GameManager, ReloadSceneBuildsTheSceneAgainWithFreshManagersAndTheStoredCash) {
    TemplateWorld world;
    world.Start();
    world.game().AddCash(70);
    // Moves the counter to 6, so the 5 read after the reload proves that it starts afresh while
    // the cash is read back from the store.
    world.game().IncreaseNumber();
    // Taken before the reload: Instance() leads to the new manager afterwards, and only this Ref
    // can show that the old one is gone.
    Engine::Ref<MainGame::Controllers::Interfaces::IGameManager> before = GameManager::Instance();
    world.game().ReloadScene();
    world.Step();
    world.Settle();
    // One build from Start and one from the reload.
    EXPECT_EQ(world.builds, 2);
    EXPECT_FALSE(before) << "the old manager went with its scene";
    EXPECT_EQ(world.game().GetCash(), 70);
    EXPECT_EQ(world.game().CurrentNumber().Value(), 5);
}

TEST(UIManager, OpensTheThreeScreensByTheirNames) {
    // These names also serve as the keys a screen is looked up by, as the error text in the next
    // test shows, so renaming one without its screen would break the opening.
    EXPECT_EQ(UIManager::NameOf(UIManager::ScreenName::GameWinScreen), "GameWinScreen");
    EXPECT_EQ(UIManager::NameOf(UIManager::ScreenName::GameLoseScreen), "GameLoseScreen");
    EXPECT_EQ(UIManager::NameOf(UIManager::ScreenName::RateMeDialog), "RateMeDialog");
    TemplateWorld world;
    world.Start();
    UIManager::Instance->OpenRateDialog();
    world.Settle();
    EXPECT_EQ(ScreenWorld::ShownNames(world.manager()), (std::vector<std::string>{"LobbyScreen", "RateMeDialog"}));
}

TEST(UIManager, WithoutAScreenManagerOrAScreenSaysSoAndTheCounterGoesOn) {
    // A plain TestWorld has no screen manager, unlike TemplateWorld, so both managers are added by
    // hand.
    TestWorld world;
    Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
    Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    // The fifth press takes the counter from 5 to 10, which asks for the win screen. That fails
    // with an error, but the counter must still return to 5.
    for (int i = 0; i < 5; ++i) GameManager::Instance()->IncreaseNumber();
    EXPECT_EQ(GameManager::Instance()->CurrentNumber().Value(), 5);
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_NE(world.Errors().back().find("no screen manager to show GameWinScreen"), std::string::npos) << world.Errors().back();

    // Now there is a screen manager, built with no screens, so the failure moves from the missing
    // manager to the missing key.
    Engine::Instantiate(ScreenMgr::ScreenTemplates::ManagerTemplate({}));
    UIManager::Instance->OpenGameLose();
    EXPECT_NE(world.Errors().back().find("GameLoseScreen cannot be shown: [ScreenManager] Could Not Find Screen With Key GameLoseScreen"),
              std::string::npos)
        << world.Errors().back();
}

// --- the notification registration ------------------------------------------------------------

// A device whose player allows notifications at once, with the settings asset of the content.
struct Reminder {
    Reminder() {
        device.world.runtime.resources().AddRoot(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
        // Turns the reminder on through the remote config defaults. The constructor waits for them
        // to be installed, so a scene loaded later finds the flag set.
        auto installed = device->remoteConfig().SetDefaults(
            {{std::string(MainGame::Constants::ConfigConstants::KeyRemindNotificationEnabled), true}});
        EXPECT_TRUE(device.RunUntil([&] { return installed.IsCompleted(); }));
        device.world.runtime.RegisterScene("Menu", "Scenes/Menu", [this](Engine::Scene&) {
            // The count is read on each load through the captured this, so a test can change
            // managers after construction, and a reload builds the same number again.
            for (int i = 0; i < managers; ++i) Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        });
    }
    // Counts over the whole life of the device and not since the last load, which is why a second
    // load is expected to bring the number to 2.
    int Requests() { return static_cast<int>(device->journal().Find("notifications.RequestPermission").size()); }
    // Game time since the scene came in, stepped in frames of 50 ms.
    void Load() {
        device.world.runtime.LoadScene("Menu");
        device.world.Step(0.05);
        // Read after one frame, so that the load has taken place and RunTo counts from the new
        // scene.
        loadedAt = device.world.runtime.time().time;
    }
    // The target is measured from the last load and not from the last call, so RunTo(1.9) followed
    // by RunTo(2.05) runs only 0.15 s more. The small margin keeps rounding in the summed frame
    // times from adding a frame.
    void RunTo(double sinceLoad) {
        while (device.world.runtime.time().time < loadedAt + sinceLoad - 1e-9) device.world.Step(0.05);
    }

    DeviceWorld device;
    int managers = 1;
    double loadedAt = 0;
};

TEST(GameManagerReminder, StartsTwoSecondsOfGameTimeAfterEverySceneLoad) {
    struct Case {
        float timeScale;
        double delay;
    };
    // The delay is the same 2.0 at both scales because RunTo also measures game time; at half
    // speed it just takes twice as many frames.
    for (const Case c : {Case{1.0f, 2.0}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.timeScale);
        Reminder r;
        // Set before the load, so the whole wait runs at this scale.
        r.device.world.runtime.SetTimeScale(c.timeScale);
        r.Load();
        r.RunTo(c.delay - 0.1);
        EXPECT_EQ(r.Requests(), 0);
        r.RunTo(c.delay + 0.05);
        EXPECT_EQ(r.Requests(), 1);
        // At scale 0.5, 2 s of game time take 4 s of unscaled time, so at least 3.8 must have
        // passed. A wait in real time would have asked after 2 s and failed the zero check above.
        EXPECT_GE(r.device.world.runtime.time().unscaledTime, c.delay / c.timeScale - 0.2) << "the wait is in game time";
        // Lets the first registration run through to its channel before the reload takes its
        // manager away.
        ASSERT_TRUE(r.device.RunUntil([&] { return !r.device->notifications().channels().empty(); }));

        GameManager::Instance()->ReloadScene();
        // Besides asking for the scene again, this steps a frame and resets loadedAt, so the times
        // below count from the reloaded scene.
        r.Load();
        r.RunTo(c.delay - 0.1);
        EXPECT_EQ(r.Requests(), 1);
        r.RunTo(c.delay + 0.05);
        EXPECT_EQ(r.Requests(), 2) << "the reloaded scene's manager asks again";
    }
}

TEST(GameManagerReminder, AManagerThatGoesBeforeItsTimeAsksForNothing) {
    Reminder r;
    r.managers = 2;  // the second one is a duplicate: it goes at the end of its first frame
    r.Load();
    // Stops halfway through the 2 s wait, so the reload catches the request still pending.
    r.RunTo(1.0);
    GameManager::Instance()->ReloadScene();
    r.Load();
    // This is about 2.5 s after the first load, so a request left over from the first scene would
    // have come due by now, while the new scene's own is still half a second away.
    r.RunTo(1.5);
    EXPECT_EQ(r.Requests(), 0) << "the first scene's request went with it";
    r.RunTo(2.05);
    EXPECT_EQ(r.Requests(), 1) << "one request for the scene that stayed, none for the duplicates";
    // Leaves room for a late request from the duplicate to appear.
    r.RunTo(4);
    EXPECT_EQ(r.Requests(), 1);
    // A wait cut short by its object's removal has to end quietly, so no logged error may mention
    // a coroutine.
    for (const std::string& error : r.device.world.Errors()) EXPECT_EQ(error.find("Coroutine"), std::string::npos) << error;
}

}  // namespace
}  // namespace Testing
