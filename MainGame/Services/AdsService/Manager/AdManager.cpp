/*
 * Supplies ad managers with their services, settings, remote switches, SDK handles and retry
 * timing. The settings are read once, when a manager is constructed, whereas the switches are read
 * from the remote configuration at each call.
 */
#include "MainGame/Services/AdsService/Manager/AdManager.h"

#include <algorithm>

#include "Engine/Core/Application.h"
#include "Engine/Core/Resources.h"
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService::Manager {

namespace {

Constants::SDKConfigSetting LoadSetting() {
    if (auto asset = Engine::Resources::Load<Constants::SDKConfigSetting>(Constants::SDKConfigSetting::kResourceName)) return *asset;
    Utils::GameLogger::LogError(fmt::format("AdManager: the asset \"{}\" could not be loaded; its defaults are used",
                                            Constants::SDKConfigSetting::kResourceName));
    return {};
}

// Not owned: a test keeps its service alive while it is installed, and null brings back the real
// one.
Tracking::IAdTrackingService* trackingForTests = nullptr;

}  // namespace

// The tracking service is fixed at this point, so a test has to install its own before the manager
// is constructed.
AdManager::AdManager()
    : preferenceService(PreferenceService::Instance()),
      eventTrackingService(TrackingService()),
      sdkConfigSetting(LoadSetting()) {}

bool AdManager::IsEnableAds() const { return remoteConfig.GetBool(GetKeyRemoteEnable()); }
bool AdManager::IsEnableRewardAds() const { return remoteConfig.GetBool(GetKeyRemoteEnable()); }
// Uses a fixed key, unlike the two checks above, which ask GetKeyRemoteEnable for theirs.
bool AdManager::IsEnableResumeAds() const { return remoteConfig.GetBool(Constants::ConfigConstants::KeyResumeAdsEnabled); }

bool AdManager::IsEditor() { return Engine::Application::isEditor(); }

Tracking::IAdTrackingService& AdManager::TrackingService() {
    return trackingForTests ? *trackingForTests : Tracking::AdTrackingService::Instance();
}

void AdManager::UseTrackingServiceForTests(Tracking::IAdTrackingService* service) { trackingForTests = service; }

// The delay doubles with each attempt: 1 gives 2 s, 3 gives 8 s, and 6 or more stays at 64 s. The
// clamp also keeps the shift in range, so zero or a negative attempt gives 2 s.
int AdManager::LoadRetryDelaySeconds(int attempt) { return 1 << std::clamp(attempt, 1, 6); }

Platform::Mediation::MediationSdk& AdManager::Mediation() { return Platform::Device::Current().mediation(); }
Platform::AdNetwork::AdNetworkSdk& AdManager::AdNetwork() { return Platform::Device::Current().adNetwork(); }

}  // namespace MainGame::Services::AdsService::Manager
