/*
 * Routes both buttons through ResultRoutines to the same Reload. A retry reloads when the
 * interstitial step is over; a skip needs a completed video, then raises the level and waits a
 * moment first.
 */
#include "MainGame/UI/GameLoseScreen.h"

#include "MainGame/GameService/Preference/GamePreference.h"
#include "MainGame/UI/ResultRoutines.h"

namespace MainGame::UI {

using Services::AdsService::Manager::RewardedState;

void GameLoseScreen::Start() { ResultRoutines::DisplayMRec(); }

void GameLoseScreen::RetryGame() { ResultRoutines::ShowInter("GameLose", [] { ResultRoutines::Reload(); }); }

void GameLoseScreen::SkipGame(Engine::Button& button) {
    // Disabled before the request so that a second tap cannot ask for another video;
    // RewardedOutcome enables it again unless the video was completed.
    button.interactable = false;
    const Engine::Ref<GameLoseScreen> self(this);
    const Engine::Ref<Engine::Button> pressed(&button);
    ResultRoutines::ShowReward("SkipGame", [self, pressed](RewardedState state) {
        if (!ResultRoutines::RewardedOutcome(state, pressed)) return;
        // The video earned the skip, even if the screen is gone when it ends.
        auto preference = Scripts::GameService::Preference::GamePreference::Instance();
        preference->SetLevel(preference->GetLevel() + 1);
        // With the screen gone the raised level stays stored, but no reload is started.
        if (GameLoseScreen* screen = self.get()) screen->StartCoroutine(screen->ReloadAfterSkip());
    });
}

Engine::Routine GameLoseScreen::ReloadAfterSkip() {
    co_await Engine::WaitForSeconds(kSkipReloadDelaySeconds);
    ResultRoutines::Reload();
}

}  // namespace MainGame::UI
