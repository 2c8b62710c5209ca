// The ad facade as a process-wide service: initialises the mediation SDK, starts ad-revenue
// attribution and routes every request to its format manager.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "MainGame/Services/AdsService/IAdService.h"
#include "MainGame/Services/AdsService/Manager/SdkSubscriptions.h"
#include "MainGame/Services/Constants/SDKConfigSetting.h"
#include "MainGame/Services/Utils/Singleton.h"

namespace MainGame::Services::AdsService {

class AdService : public Utils::Singleton<AdService>, public IAdService {
    ENGINE_TYPE(AdService, Utils::Singleton<AdService>, "MainGame::Services::AdsService::AdService")

public:
    // The facade as every caller reaches it; none until the surviving instance is created.
    inline static Engine::Ref<IAdService> instance;
    // A banner or MREC of either source was clicked since the last reset.
    inline static bool isBannerClick = false;

    // The SDK settings asset, loaded at creation.
    Constants::SDKConfigSetting sdkConfigSetting;

    void InitAdService() override;
    void LoadAds() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DisplayMRec() override;
    void HideMRec() override;
    bool IsBannerClicked() override;
    void ResetBannerClicked() override;
    void ShowInter(const std::string& intersSource, std::function<void()> completeAction) override;
    bool IsAvailableInter() override;
    void DontShowResumeAds() override;
    void ShowResumeAds() override;
    bool IsAvailableRewarded() override;
    void ShowReward(const std::string& rewardedType, std::function<void(Manager::RewardedState)> rewardedAction) override;

    // The collapsible banner takes the mediated banner's place: the settings allow it and the
    // remote "show_collap_ad" is on (read only when the settings allow it), at every call.
    bool IsEnableCollapsibleAds();

    // Tests only: forgets every format manager and the banner click, so that the next use
    // starts afresh on the test's device.
    static void ResetForTests();

protected:
    void Initial() override;
    void OnDestroy() override;

private:
    // Waits for the attribution service and then starts its ad-revenue connector.
    Engine::Task<> InitAttributionAdRevenue();

    bool initialized_ = false;
    Manager::SdkSubscriptions subscriptions_;
};

}  // namespace MainGame::Services::AdsService
