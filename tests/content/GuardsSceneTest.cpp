// The lost-connection watcher in the menu scene as start-up brings it in: nothing while the
// loading screen shows, the screen at the first frame without a connection afterwards (from the
// scene's first second on), once per menu scene, and the reload behind its retry button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ContentWorld.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Game/Manager/NetworkDetect.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/NetworkUI/NetworkUI.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/UI/LoadingScreen.h"
#include "Platform/Device/Device.h"
#include "content/Content.h"
#include "content/Stage/Stage.h"
#include "content/Startup/StartupScene.h"

namespace Testing {
namespace {

using Game::UI::NetworkUI::NetworkUI;
using MainGame::UI::LoadingScreen;

// No app-open ad, so that start-up lets the menu scene in as soon as it is loaded.
Platform::DeviceProfile NoAppOpen() {
    Platform::DeviceProfile p;
    p.adNetwork.appOpen.fill = 0;
    p.adNetwork.appOpen.latency = 0;
    return p;
}

// The members' order matters: the device is built on `world.runtime`, so `world` must be declared
// first, which also makes it the last to be destroyed.
struct GuardsScene : ::testing::Test {
    ContentWorld world;
    Platform::Device device{world.runtime, NoAppOpen()};

    GuardsScene() {
        // The ad service is reset before the content is registered and again in the destructor, so
        // a test neither starts with state from an earlier one nor leaves its own behind.
        MainGame::Services::AdsService::AdService::ResetForTests();
        Content::Register(world.runtime);
    }
    ~GuardsScene() override { MainGame::Services::AdsService::AdService::ResetForTests(); }

    // This only changes the reported reachability; the game reacts when a later frame is stepped,
    // so callers step or advance the world afterwards.
    void SetOnline(bool online) {
        world.runtime.app().internetReachability =
            online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork : Engine::NetworkReachability::NotReachable;
    }
    // The start-up scene, landing in the menu scene.
    void StartUp() {
        ASSERT_TRUE(world.runtime.LoadScene(Content::kStartupScene));
        // One frame has to run before the loading screen is looked up, and its target can only be
        // set once that object exists.
        world.Step();
        ASSERT_TRUE(LoadingScreen::Global);
        LoadingScreen::Global->menuScene = Content::kMenuScene;
    }
    bool LoadingShown() const { return LoadingScreen::Global && LoadingScreen::Global->gameObject().activeSelf(); }
    bool InMenu() const { return Engine::SceneManager::ActiveSceneName() == Content::kMenuScene; }
    // Null while there is no UI host, as during start-up, so `ScreenShown` then answers false and
    // can be polled across scene changes.
    NetworkUI* Screen() const { return Game::UI::MasterUI::Global ? Game::UI::MasterUI::Global->Get<NetworkUI>() : nullptr; }
    bool ScreenShown() const { return Screen() && Screen()->gameObject().activeInHierarchy(); }
    // The condition is tested before each step, so one that already holds costs no frame, and one
    // that comes true on the frame passing the limit still counts. The limit runs on unscaled time
    // because the connection screen sets the time scale to 0, and a limit in game time would then
    // never be reached.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = world.runtime.time().unscaledTime + seconds;
        while (!done()) {
            if (world.runtime.time().unscaledTime > end) return false;
            world.Step();
        }
        return true;
    }
    // Start-up into the menu scene, a moment in the lobby, and the connection goes.
    void LoseTheConnectionInTheLobby() {
        StartUp();
        ASSERT_TRUE(StepUntil([&] { return InMenu() && !LoadingShown(); }, 20));
        // Two seconds outlast the watcher's grace period, so the single step after the loss is
        // enough to bring the screen up.
        world.AdvanceScaled(2);
        SetOnline(false);
        world.Step();
    }
    void Tap(const std::string& path) {
        Engine::GameObject* object = world.runtime.FindByPathSuffix(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        const Engine::Vec2 at = *Engine::ScreenCenterOf(*object);
        // Press and release are queued with a frame stepped after each, so the button sees them in
        // separate frames.
        Engine::EventSystem::current().QueueDown(at);
        world.Step();
        Engine::EventSystem::current().QueueUp(at);
        world.Step();
    }
};

TEST_F(GuardsScene, OfflineThroughStartUpTheScreenComesOnlyOnceTheLoadingScreenHasGone) {
    SetOnline(false);
    StartUp();
    ASSERT_TRUE(StepUntil([&] { return InMenu(); }, 20));
    // Game time at the first frame seen in the menu scene, the start for measuring the grace
    // period below. The loading screen's 0.3 s fall inside that period and are not added to it.
    const double menuIn = world.runtime.time().time;
    while (LoadingShown()) {
        EXPECT_FALSE(ScreenShown()) << "under the loading screen";
        world.Step();
    }
    // The loading screen goes 0.3 s after the scene came in; the watcher waits its first second.
    ASSERT_TRUE(StepUntil([&] { return ScreenShown(); }, 2));
    EXPECT_NEAR(world.runtime.time().time - menuIn, Game::NetworkDetect::kGraceSeconds, 0.05);
    EXPECT_EQ(world.runtime.time().timeScale, 0) << "game time stands while it shows";
    EXPECT_EQ(world.runtime.FindByPathSuffix("NetworkUI/Card/Title")->GetComponent<Engine::Text>()->text, "No connection");
}

TEST_F(GuardsScene, OnlineItComesAtTheFirstFrameWithoutAConnectionAndStopsTheGame) {
    StartUp();
    ASSERT_TRUE(StepUntil([&] { return InMenu() && !LoadingShown(); }, 20));
    world.AdvanceScaled(5);
    EXPECT_FALSE(ScreenShown());
    SetOnline(false);
    world.Step();
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(world.runtime.time().timeScale, 0);
    // Real time is advanced here because game time stands; at scale 0 each frame adds nothing, so
    // the comparison can be exact.
    const double frozen = world.runtime.time().time;
    world.AdvanceReal(3);
    EXPECT_EQ(world.runtime.time().time, frozen) << "the loop clock, the countdowns and the fades stand";
}

TEST_F(GuardsScene, ComesOncePerMenuSceneWhateverTheConnectionDoesAfterwards) {
    LoseTheConnectionInTheLobby();
    ASSERT_TRUE(ScreenShown());
    // Closed by other means, the game running again: losing the connection again shows nothing.
    Screen()->HideScreen();
    // Hiding the screen directly bypasses the retry button, so the test restores the time scale
    // itself before it advances game time.
    world.runtime.SetTimeScale(1);
    // Two fresh losses, each after a return of the connection; every state is held for 2 s, longer
    // than the grace period, so a watcher that had started again would show the screen.
    for (bool online : {true, false, true, false}) {
        SetOnline(online);
        world.AdvanceScaled(2);
        EXPECT_FALSE(ScreenShown()) << "online " << online;
    }
}

TEST_F(GuardsScene, RetryReloadsTheMenuSceneWhichShowsTheScreenAgainWhileStillOffline) {
    LoseTheConnectionInTheLobby();
    ASSERT_TRUE(ScreenShown());
    const Game::UI::MasterUI* firstHost = Game::UI::MasterUI::Global.get();

    Tap("NetworkUI/Card/RetryButton");
    // The scene name is the same before and after a reload, so a different UI host is what reveals
    // the new scene. The old pointer is only compared, never dereferenced.
    ASSERT_TRUE(StepUntil([&] { return Game::UI::MasterUI::Global && Game::UI::MasterUI::Global.get() != firstHost; }, 1));
    EXPECT_TRUE(InMenu());
    EXPECT_EQ(world.runtime.time().timeScale, 1) << "the new scene lets game time run";
    EXPECT_FALSE(ScreenShown());
    const double reloaded = world.runtime.time().time;
    // The reloaded scene gets its own grace period: hidden at first, then shown about
    // `kGraceSeconds` after the new host appeared.
    ASSERT_TRUE(StepUntil([&] { return ScreenShown(); }, 2));
    EXPECT_NEAR(world.runtime.time().time - reloaded, Game::NetworkDetect::kGraceSeconds, 0.05);
}

TEST_F(GuardsScene, RetryWithTheConnectionBackGoesOnWithTheGame) {
    StartUp();
    ASSERT_TRUE(StepUntil([&] { return InMenu() && !LoadingShown(); }, 20));
    SetOnline(false);
    // No time was spent in the lobby here, so the grace period may still be running when the
    // connection goes; hence a wait instead of a single step.
    ASSERT_TRUE(StepUntil([&] { return ScreenShown(); }, 2));
    SetOnline(true);
    const Game::UI::MasterUI* firstHost = Game::UI::MasterUI::Global.get();
    Tap("NetworkUI/Card/RetryButton");
    ASSERT_TRUE(StepUntil([&] { return Game::UI::MasterUI::Global && Game::UI::MasterUI::Global.get() != firstHost; }, 1));
    const double before = world.runtime.time().time;
    // Five seconds go well past the new scene's grace period, and the clock check below, with 0.1
    // s of slack, shows that game time really ran.
    world.AdvanceScaled(5);
    EXPECT_FALSE(ScreenShown());
    EXPECT_GT(world.runtime.time().time, before + 4.9);
}

TEST_F(GuardsScene, AMenuSceneWithoutStartUpNeverShowsIt) {
    SetOnline(false);
    // The menu scene is loaded directly while already offline, and the 5 s that follow exceed the
    // grace period, so the screen's absence is not just a matter of waiting too briefly.
    ASSERT_TRUE(world.runtime.LoadScene(Content::kMenuScene));
    world.Step();
    world.AdvanceScaled(5);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(world.runtime.time().timeScale, 1);
}

}  // namespace
}  // namespace Testing
