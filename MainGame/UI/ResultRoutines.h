// What the win and lose screens share: the reload that ends every result, the rewarded
// outcome, and the ad calls they make, which go on without the ad facade when it is missing
// (an interstitial step that is over at once, a rewarded video that is not available).
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "MainGame/Services/AdsService/Manager/AdEnums.h"

namespace MainGame::UI {

class ResultRoutines {
public:
    ResultRoutines() = delete;

    static constexpr const char* kSkippedToast = "You have skipped the reward video";
    static constexpr const char* kNotAvailableToast = "No video available";

    // The banner back, then the scene again.
    static void Reload();
    static void DisplayMRec();
    static void ShowInter(const std::string& intersSource, std::function<void()> completeAction);
    static void ShowReward(const std::string& rewardedType,
                           std::function<void(Services::AdsService::Manager::RewardedState)> rewardedAction);

    // Completed hides the button's object and answers true: the screen goes on. Skip and
    // NotAvailable make the button usable again, say so in a toast and answer false.
    static bool RewardedOutcome(Services::AdsService::Manager::RewardedState state, const Engine::Ref<Engine::Button>& button);
};

}  // namespace MainGame::UI
