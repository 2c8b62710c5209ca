/*
 * Pays the win in Start, then leaves through one of two buttons. Start fixes currentReward, which
 * DoubleRewarded pays a second time, so the buttons rely on Start having run. Both exits refresh
 * the cash label, wait briefly and end in ResultRoutines::Reload.
 */
#include "MainGame/UI/GameWinScreen.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "MainGame/Controllers/GameManager.h"
#include "MainGame/GameService/Preference/GamePreference.h"
#include "MainGame/UI/ResultRoutines.h"

namespace MainGame::UI {

using Services::AdsService::Manager::RewardedState;

namespace {

Controllers::Interfaces::IGameManager& Game() { return *Controllers::GameManager::Instance(); }

}  // namespace

void GameWinScreen::Start() {
    // The cash before the reward.
    ShowCash();
    // The upper bound of an integer range is exclusive, so the + 1 is what lets 299 come up.
    currentReward = Engine::Random::Range(kMinReward, kMaxReward + 1);
    if (Engine::Text* label = cashBonus.get()) label->text = std::to_string(currentReward);
    Game().AddCash(currentReward);
    auto preference = Scripts::GameService::Preference::GamePreference::Instance();
    preference->SetLevel(preference->GetLevel() + 1);
    ResultRoutines::DisplayMRec();
}

void GameWinScreen::ShowCash() {
    if (Engine::Text* label = cashTotal.get()) label->text = std::to_string(Game().GetCash());
}

void GameWinScreen::NextGame(Engine::Button& button) {
    // The label still shows the total from before Start paid. With 1000 cash and a reward of 200
    // it reads 1000 until this call makes it 1200.
    ShowCash();
    // Hiding the button also stops a second tap from starting a second delayed reload.
    button.gameObject().SetActive(false);
    StartCoroutine(NextGameAfterDelay());
}

Engine::Routine GameWinScreen::NextGameAfterDelay() {
    co_await Engine::WaitForSeconds(kReloadDelaySeconds);
    ResultRoutines::ShowInter("GameWin", [] { ResultRoutines::Reload(); });
}

void GameWinScreen::DoubleRewarded(Engine::Button& button) {
    button.interactable = false;
    const Engine::Ref<GameWinScreen> self(this);
    const Engine::Ref<Engine::Button> pressed(&button);
    // The video earned this win's reward again, even if the screen is gone when it ends.
    const int reward = currentReward;
    ResultRoutines::ShowReward("CashBonus", [self, pressed, reward](RewardedState state) {
        if (!ResultRoutines::RewardedOutcome(state, pressed)) return;
        // Paid before the screen is tested, as the cash belongs to the game manager. The 1200
        // above becomes 1400.
        if (auto* game = Controllers::GameManager::Instance().get()) game->AddCash(reward);
        GameWinScreen* screen = self.get();
        if (!screen) return;
        screen->ShowCash();
        screen->StartCoroutine(screen->ReloadAfterDelay());
    });
}

// Unlike NextGameAfterDelay, this goes to the reload without an interstitial.
Engine::Routine GameWinScreen::ReloadAfterDelay() {
    co_await Engine::WaitForSeconds(kReloadDelaySeconds);
    ResultRoutines::Reload();
}

}  // namespace MainGame::UI
