/*
 * Stands between the result screens and the ad service so that a missing service never stalls
 * them. Each call looks the service up anew and, when there is none, logs it and answers the
 * callback itself, so a callback may run before ShowInter or ShowReward returns. A reward callback
 * asks RewardedOutcome first and pays only on true.
 */
#include "MainGame/UI/ResultRoutines.h"

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "MainGame/Controllers/GameManager.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::UI {

using Services::AdsService::Manager::RewardedState;
using Services::Utils::GameLogger;

namespace {

Services::AdsService::IAdService* Ads(const char* call) {
    auto* ads = Services::AdsService::AdService::instance.get();
    if (!ads) GameLogger::LogError(fmt::format("Result screen: no ad service for {0}", call));
    return ads;
}

}  // namespace

void ResultRoutines::Reload() {
    if (auto* ads = Ads("DisplayBanner")) ads->DisplayBanner();
    if (auto* game = Controllers::GameManager::Instance().get()) game->ReloadScene();
    else GameLogger::LogError("Result screen: no game manager to reload the scene");
}

void ResultRoutines::DisplayMRec() {
    if (auto* ads = Ads("DisplayMRec")) ads->DisplayMRec();
}

void ResultRoutines::ShowInter(const std::string& intersSource, std::function<void()> completeAction) {
    if (auto* ads = Ads("ShowInter")) {
        // The callback now belongs to the service; the return keeps it from also running below.
        ads->ShowInter(intersSource, std::move(completeAction));
        return;
    }
    // An empty std::function throws when called, hence the test.
    if (completeAction) completeAction();
}

void ResultRoutines::ShowReward(const std::string& rewardedType, std::function<void(RewardedState)> rewardedAction) {
    if (auto* ads = Ads("ShowReward")) {
        ads->ShowReward(rewardedType, std::move(rewardedAction));
        return;
    }
    // This state leads RewardedOutcome to free the button again, so the player can still choose
    // another way on.
    if (rewardedAction) rewardedAction(RewardedState::NotAvailable);
}

bool ResultRoutines::RewardedOutcome(RewardedState state, const Engine::Ref<Engine::Button>& button) {
    // The button may be gone with its scene by now. The answer depends on the state alone, so a
    // completed video still counts.
    Engine::Button* pressed = button.get();
    if (state == RewardedState::Completed) {
        if (pressed) pressed->gameObject().SetActive(false);
        return true;
    }
    if (pressed) pressed->interactable = true;
    PalloxLibs::ToastUI::ToastUIScript::ShowToast(state == RewardedState::Skip ? kSkippedToast : kNotAvailableToast);
    return false;
}

}  // namespace MainGame::UI
