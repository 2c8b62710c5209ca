#include "MainGame/Services/AdsService/Manager/AdManager.h"

#include "Engine/Core/Resources.h"
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Services::AdsService::Manager {

namespace {

Constants::SDKConfigSetting LoadSetting() {
    if (auto asset = Engine::Resources::Load<Constants::SDKConfigSetting>(Constants::SDKConfigSetting::kResourceName)) return *asset;
    Utils::GameLogger::LogError(fmt::format("AdManager: the asset \"{}\" could not be loaded; its defaults are used",
                                            Constants::SDKConfigSetting::kResourceName));
    return {};
}

}  // namespace

AdManager::AdManager()
    : preferenceService(PreferenceService::Instance()),
      eventTrackingService(Tracking::AdTrackingService::Instance()),
      sdkConfigSetting(LoadSetting()) {}

bool AdManager::IsEnableAds() const { return remoteConfig.GetBool(GetKeyRemoteEnable()); }
bool AdManager::IsEnableRewardAds() const { return remoteConfig.GetBool(GetKeyRemoteEnable()); }
bool AdManager::IsEnableResumeAds() const { return remoteConfig.GetBool(Constants::ConfigConstants::KeyResumeAdsEnabled); }

}  // namespace MainGame::Services::AdsService::Manager
