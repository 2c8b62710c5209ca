// A world for tests of the guards: the real ad facade on the simulated device (AdsWorld), with
// an interstitial loaded, a screen host holding a lobby, the stage screen, the rate-me prompt, the countdown, the
// loading-wait cover and the lost-connection screen as the game lays them out, the game's
// preferences, and the watcher (AdsDetect) outside the screens, on a 1080 × 1920 screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Game/Manager/AdsDetect.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/AfkUI/AfkUI.h"
#include "Game/UI/AfkUI/AfkUIBuilder.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/LoadingWait/LoadingWaitUI.h"
#include "Game/UI/LoadingWait/LoadingWaitUIBuilder.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/NetworkUI/NetworkUI.h"
#include "Game/UI/NetworkUI/NetworkUIBuilder.h"
#include "Game/UI/RateMeUI/RateMeUI.h"
#include "MainGame/Services/AdsService/AdsWorld.h"

namespace Testing::Guards {

// The lobby as the host sees it: the first main screen.
class LobbyUI : public Game::UI::ScreenUI {
    ENGINE_TYPE(LobbyUI, Game::UI::ScreenUI, "Testing::Guards::LobbyUI")
};

// Full-screen ads that stay until closed; loads answer quickly.
inline Platform::DeviceProfile GuardsProfile() {
    Platform::DeviceProfile p;
    p.mediation.interstitial.latency = 0.1;
    p.mediation.rewarded.latency = 0.1;
    return p;
}

struct GuardsOptions {
    int level = 3;                 // PrefManager.Level when the scene starts
    bool interstitialReady = true; // loaded before the watcher's first frame
    double watcherAfter = 0;       // seconds of game time before the scene's objects are made
};

class GuardsWorld {
public:
    using AfkUI = Game::UI::AfkUI::AfkUI;
    using InGameUI = Game::UI::InGameUI::InGameUI;
    using LoadingWaitUI = Game::UI::LoadingWait::LoadingWaitUI;
    using NetworkUI = Game::UI::NetworkUI::NetworkUI;

    explicit GuardsWorld(GuardsOptions options = {}, Platform::DeviceProfile profile = GuardsProfile()) : ads(std::move(profile)) {
        runtime().app().screenWidth = 1080;
        runtime().app().screenHeight = 1920;
        ads.InitAds();
        if (options.interstitialReady) LoadInterstitial();
        if (options.watcherAfter > 0) Wait(options.watcherAfter);
        prefs = &Engine::GameObject::Create("PrefManager").AddComponent<Game::Manager::PrefManager>();
        prefs->SetLevel(options.level);
        Game::UI::MasterUIBuilder hosts;
        hosts.AddScreen<LobbyUI>("LobbyUI", false);
        hosts.AddScreen<InGameUI>("InGameUI", false);
        hosts.AddScreen<Game::UI::RateMeUI::RateMeUI>("RateMeUI", true);
        hosts.AddScreen(Game::UI::AfkUI::AfkUIBuilder::MakeTemplate());
        hosts.AddScreen(Game::UI::LoadingWait::LoadingWaitUIBuilder::MakeTemplate());
        hosts.AddScreen(Game::UI::NetworkUI::NetworkUIBuilder::MakeTemplate());
        host = &hosts.Build();
        afk = host->Get<AfkUI>();
        detect = &Engine::GameObject::Create("AdsDetect").AddComponent<Game::Manager::AdsDetect>();
        Step();  // the host's first frame (the lobby) and the watcher's
    }

    Engine::Runtime& runtime() { return ads.device.world.runtime; }
    double now() const { return ads.device.world.runtime.time().time; }
    void Step(int frames = 1) { ads.Step(frames); }
    // Whole frames until at least `seconds` more of game time have passed.
    void Wait(double seconds) { ads.device.world.AdvanceScaled(seconds); }

    void LoadInterstitial() {
        ads.Facade().LoadAds();
        ASSERT_TRUE(ads.RunUntil([&] { return ads.device->mediation().IsInterstitialReady(); })) << ads.device.JournalText();
    }

    bool Shown(const Engine::Component* screen) const { return screen && screen->gameObject().activeInHierarchy(); }
    bool CountdownShown() const { return Shown(afk); }
    std::string CountText() const { return afk->countTxt->text; }
    float Dim() const { return afk->bg->color.a; }
    bool AdOnScreen() { return ads.Item(Platform::ItemKind::Interstitial) != nullptr; }
    // What the stand-in was asked to show, in order.
    size_t Shows(const std::string& placement) { return ads.journal().Count("mediation.ShowInterstitial", "\"placement\":\"" + placement + "\""); }

    // A finger on the screen, away from every button: down one frame, up the next.
    void Touch() {
        Engine::EventSystem::current().QueueDown({540, 1800});
        Step();
        Engine::EventSystem::current().QueueUp({540, 1800});
        Step();
    }
    void TapObject(const Engine::GameObject& object) {
        const Engine::Vec2 at = *Engine::ScreenCenterOf(object);
        Engine::EventSystem::current().QueueDown(at);
        Step();
        Engine::EventSystem::current().QueueUp(at);
        Step();
    }
    // The stage as the main screen, the lobby again.
    void OpenStage() {
        host->Show<InGameUI>();
        Step();
    }
    void BackToLobby() {
        host->Show<LobbyUI>();
        Step();
    }
    // The player leaves the game and comes back; the frame back delivers the resume.
    void BackgroundAndBack(double away = 5) {
        runtime().NotifyApplicationPause(true);
        Step();
        ads.device.world.AdvanceReal(away);
        runtime().NotifyApplicationPause(false);
        Step();
    }

    AdsWorld ads;
    Game::Manager::PrefManager* prefs = nullptr;
    Game::UI::MasterUI* host = nullptr;
    AfkUI* afk = nullptr;
    Game::Manager::AdsDetect* detect = nullptr;
};

}  // namespace Testing::Guards
