#include "Game/Manager/DirectBannerAds.h"

#include "MainGame/Services/AdsService/AdService.h"

namespace Game::Manager {
namespace {

MainGame::Services::AdsService::IAdService* Facade() { return MainGame::Services::AdsService::AdService::instance.get(); }

}  // namespace

void DirectBannerAds::LoadAndShowBanner() {}

void DirectBannerAds::DisplayBanner() {
    if (auto* ads = Facade()) ads->DisplayBanner();
}

void DirectBannerAds::HideBanner() {
    if (auto* ads = Facade()) ads->HideBanner();
}

void DirectBannerAds::HideCollapsibleBanner() {}

}  // namespace Game::Manager
