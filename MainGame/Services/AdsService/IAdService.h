// The one door through which every screen asks for advertising. Results come back through the
// function objects passed with a request, each called exactly once, on the main thread; no
// operation throws or reports an error to its caller.
#pragma once

#include <functional>
#include <string>

#include "MainGame/Services/AdsService/Manager/AdEnums.h"

namespace MainGame::Services::AdsService {

class IAdService {
public:
    virtual ~IAdService() = default;

    virtual void InitAdService() = 0;
    virtual void LoadAds() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DisplayMRec() = 0;
    virtual void HideMRec() = 0;
    virtual bool IsBannerClicked() = 0;
    virtual void ResetBannerClicked() = 0;
    // `completeAction` runs once the game may go on: at once when no interstitial is shown,
    // else when it closes or fails to show.
    virtual void ShowInter(const std::string& intersSource, std::function<void()> completeAction) = 0;
    virtual bool IsAvailableInter() = 0;
    virtual void DontShowResumeAds() = 0;
    virtual void ShowResumeAds() = 0;
    virtual bool IsAvailableRewarded() = 0;
    // `rewardedAction` gets exactly one outcome; the reward is granted only on Completed.
    virtual void ShowReward(const std::string& rewardedType, std::function<void(Manager::RewardedState)> rewardedAction) = 0;
};

}  // namespace MainGame::Services::AdsService
