// The base of every ad format manager: the enable rules. Every format is switched on or off by
// a remote flag, read anew at every call.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MainGame/Services/AdsService/Manager/SdkSubscriptions.h"
#include "MainGame/Services/AdsService/Tracking/IAdTrackingService.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/SDKConfigSetting.h"
#include "MainGame/Services/Preference/IPreferenceService.h"

namespace Platform::Mediation {
class MediationSdk;
}
namespace Platform::AdNetwork {
class AdNetworkSdk;
}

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

    // Inside the engine's editor the ad SDKs are absent: managers make no SDK call and answer
    // at once.
    static bool IsEditor();
    // Where managers (and the facade) report: AdTrackingService::Instance(), unless a test put
    // its own recorder in place. A manager takes it when it is created.
    static Tracking::IAdTrackingService& TrackingService();
    // Tests only: managers created from now on report to `service`; none puts the real one back.
    static void UseTrackingServiceForTests(Tracking::IAdTrackingService* service);

    // The seconds a manager waits before it loads again after `attempt` failed loads in a row:
    // 2, 4, 8, 16, 32 and then 64 for every further attempt.
    static int LoadRetryDelaySeconds(int attempt);

protected:
    AdManager();

    // The SDKs of the current device.
    static Platform::Mediation::MediationSdk& Mediation();
    static Platform::AdNetwork::AdNetworkSdk& AdNetwork();

    // Asynchronous sequences hold this across their waits and end when it has expired: a
    // manager that tests replaced is gone by then.
    std::weak_ptr<const bool> AliveToken() const { return alive_; }

    AnalyticsConfigService::RemoteValues remoteConfig;
    std::shared_ptr<Interfaces::IPreferenceService> preferenceService;
    Tracking::IAdTrackingService& eventTrackingService;
    // Loaded again by name; the constructor's defaults when the asset cannot be loaded.
    Constants::SDKConfigSetting sdkConfigSetting;
    // The SDK notifications this manager listens to; they stay registered for its lifetime.
    SdkSubscriptions subscriptions;

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace MainGame::Services::AdsService::Manager
