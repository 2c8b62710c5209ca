#include "Game/Manager/DirectBannerAds.h"

#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "Platform/Device/Device.h"

namespace Game::Manager {
namespace {

MainGame::Services::AdsService::IAdService* Facade() { return MainGame::Services::AdsService::AdService::instance.get(); }

// The manager reaches its banner view through the device; without one (a scene built without
// the platform) there is no banner to show or hide.
MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager* Collapsible() {
    if (!Platform::Device::CurrentOrNull()) return nullptr;
    return &MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager::Instance();
}

}  // namespace

void DirectBannerAds::LoadAndShowBanner() {}

void DirectBannerAds::DisplayBanner() {
    if (auto* ads = Facade()) ads->DisplayBanner();
}

void DirectBannerAds::HideBanner() {
    if (auto* ads = Facade()) ads->HideBanner();
}

void DirectBannerAds::HideCollapsibleBanner() {
    // With "show_collap_ad" off the view never loads, so there is nothing to hide, and the
    // manager (with its view) is not made for nothing.
    if (!Platform::Device::CurrentOrNull() ||
        !MainGame::Services::AnalyticsConfigService::RemoteValues::GetBool(MainGame::Constants::ConfigConstants::KeyCollapsibleBannerEnabled))
        return;
    if (auto* manager = Collapsible()) manager->HideBanner();
}

void DirectBannerAds::LoadAndShowCollapsibleBanner() {
    if (auto* manager = Collapsible()) manager->LoadAndShowBanner();
}

}  // namespace Game::Manager
