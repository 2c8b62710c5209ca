/*
 * Each showing schedules one delayed callback that asks for the resume interstitial and then hides
 * the screen.
 */
#include "Game/UI/LoadingWait/LoadingWaitUI.h"

#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"

namespace Game::UI::LoadingWait {

void LoadingWaitUI::OnShow() {
    // The callback runs later, so it checks a Ref instead of relying on this still existing.
    Engine::Ref<LoadingWaitUI> self(this);
    MainGame::Services::Utils::ToolUtils::DelayFunction(
        *this,
        [self] {
            LoadingWaitUI* screen = self.get();
            if (!screen) return;
            if (auto* ads = MainGame::Services::AdsService::AdService::instance.get()) ads->ShowResumeAds();
            else MainGame::Services::Utils::GameLogger::LogError("LoadingWaitUI: no ad service for the resume interstitial");
            // Reached with or without an ad service, so a missing one does not leave the cover up.
            screen->HideScreen();
        },
        kWaitSeconds);
}

}  // namespace Game::UI::LoadingWait
