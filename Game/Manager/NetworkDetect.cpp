/*
 * Polls every frame through a chain of early returns. The flag that ends the polling is set only
 * once the host is found, so a missing host just means another try next frame.
 */
#include "Game/Manager/NetworkDetect.h"

#include "Engine/Core/Runtime.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/NetworkUI/NetworkUI.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "MainGame/UI/LoadingScreen.h"

namespace Game {

void NetworkDetect::Start() {
    lostConnection = false;
    timeCount = 0;
    MainGame::UI::LoadingScreen* screen = MainGame::UI::LoadingScreen::Global.get();
    loadScreen = screen ? &screen->gameObject() : nullptr;
}

void NetworkDetect::Update() {
    timeCount += Engine::Time::deltaTime();
    if (timeCount < kGraceSeconds) return;
    if (lostConnection || MainGame::Services::Utils::ToolUtils::IsInternetAvailable()) return;
    const Engine::GameObject* loading = loadScreen.get();
    // The loading screen is looked up only in Start, so a null reference here never recovers.
    if (!loading || loading->activeSelf()) return;
    UI::MasterUI* host = UI::MasterUI::Global.get();
    if (!host) return;
    lostConnection = true;
    host->Show<UI::NetworkUI::NetworkUI>();
}

}  // namespace Game
