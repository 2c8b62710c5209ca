// The base of every ad format manager: the enable rules. Every format is switched on or off by
// a remote flag, read anew at every call.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MainGame/Services/AdsService/Tracking/IAdTrackingService.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/SDKConfigSetting.h"
#include "MainGame/Services/Preference/IPreferenceService.h"

namespace MainGame::Services::AdsService::Manager {

class AdManager {
public:
    virtual ~AdManager() = default;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The remote key that switches this format on.
    virtual std::string_view GetKeyRemoteEnable() const = 0;

    bool IsEnableAds() const;
    // The same flag; the rewarded manager's test.
    bool IsEnableRewardAds() const;
    // "resume_ads": an ad may show when the player comes back to the application.
    bool IsEnableResumeAds() const;

protected:
    AdManager();

    AnalyticsConfigService::RemoteValues remoteConfig;
    std::shared_ptr<Interfaces::IPreferenceService> preferenceService;
    Tracking::IAdTrackingService& eventTrackingService;
    // Loaded again by name; the constructor's defaults when the asset cannot be loaded.
    Constants::SDKConfigSetting sdkConfigSetting;
};

}  // namespace MainGame::Services::AdsService::Manager
