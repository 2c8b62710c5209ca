#include "MainGame/Services/AdsService/Manager/OpenAdsManager.h"

#include <utility>

#include <fmt/format.h>

#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using Platform::AdNetwork::AdError;
using Platform::AdNetwork::AdValue;
using Platform::AdNetwork::AppOpenAd;
using Utils::GameLogger;

OpenAdsManager& OpenAdsManager::Instance() {
    if (!_instance) _instance.reset(new OpenAdsManager());
    return *_instance;
}

void OpenAdsManager::ResetInstance() { _instance.reset(); }

OpenAdsManager::OpenAdsManager() : AdManager() {}

std::string_view OpenAdsManager::GetKeyRemoteEnable() const { return ConfigConstants::KeyShowOpenAdsAdNetwork; }

void OpenAdsManager::LoadAndShowIfAvailable() {
    if (IsEditor()) {
        openAdsState = OpenAdsState::ShowSuccess;
        return;
    }
    // Switched off: the first-run mark stays, so the first run with the switch on still counts
    // as the first run.
    if (!IsEnableAds()) {
        openAdsState = OpenAdsState::ShowFailed;
        return;
    }
    if (preferenceService->IsFirstOpen() && !remoteConfig.GetBool(ConfigConstants::KeyShowOpenAdsAdNetworkFirstOpen)) {
        openAdsState = OpenAdsState::ShowFailed;
        preferenceService->UpdateFirstOpen();
        return;
    }
    preferenceService->UpdateFirstOpen();
    GameLogger::Log("Loading app open ad.");
    // The completion always comes from the stand-in (an ad, an error, or neither). Should a
    // real network never answer, the state stays Loading and the loading screen's own limit
    // of 10 s ends its wait; the late ad is then not shown.
    const auto alive = AliveToken();
    AdNetwork().LoadAppOpenAd(sdkConfigSetting.AppOpenAdUnitId, Platform::AdNetwork::AdRequest{},
                              [this, alive](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                                  if (!alive.expired()) OnLoadCompleted(std::move(ad), std::move(error));
                              });
}

void OpenAdsManager::OnLoadCompleted(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    if (error) {
        GameLogger::LogWarning(fmt::format("App open ad failed to load an ad with error : {0}", error->ToString()));
        openAdsState = OpenAdsState::ShowFailed;
        return;
    }
    if (!ad) {
        GameLogger::LogWarning("Unexpected error: App open ad load event fired with  null ad and null error.");
        openAdsState = OpenAdsState::ShowFailed;
        return;
    }
    const auto response = ad->GetResponseInfo();
    GameLogger::Log("App open ad loaded with response : " + (response ? response->ToString() : std::string()));
    // Too late: the menu scene is already up. The ad is dropped and the state stays Loading.
    if (DontShowOpenAds) return;

    shownAd_ = ad;
    // Handlers hold the ad weakly; this manager keeps it alive while it shows.
    std::weak_ptr<AppOpenAd> weak = ad;
    ad->onPaid.Add([this](const AdValue& value) { eventTrackingService.OpenAdPaidEvent(&value); });
    ad->onClosed.Add([this, weak] {
        if (weak.lock() == shownAd_) ReleaseAd();
    });
    ad->onShowFailed.Add([this, weak](const AdError& showError) {
        GameLogger::LogWarning(fmt::format("App open ad failed to show with error : {0}", showError.ToString()));
        if (weak.lock() == shownAd_) ReleaseAd();
    });
    ad->Show();
    openAdsState = OpenAdsState::ShowSuccess;
}

void OpenAdsManager::ReleaseAd() {
    // Destroying drops the ad's handlers, this one included; the ad goes once it returns.
    if (auto ad = std::exchange(shownAd_, nullptr)) ad->Destroy();
}

}  // namespace MainGame::Services::AdsService::Manager
