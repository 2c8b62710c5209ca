/*
 * Keeps an ad network medium rectangle loaded but out of sight until a display call shows it. The
 * view is made at construction; loading and showing also require the remote flag, read at each
 * call, while hiding does not. The base's hooks are passed on as MREC tracking events.
 */
#include "MainGame/Services/AdsService/Manager/MRecAdManager.h"

#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/Constants/ConfigConstants.h"

namespace MainGame::Services::AdsService::Manager {

using Platform::AdNetwork::AdRequest;
using Platform::AdNetwork::AdSize;
using Tracking::AdTrackingService;

MRecAdManager& MRecAdManager::Instance() {
    if (!_instance) _instance.reset(new MRecAdManager());
    return *_instance;
}

void MRecAdManager::ResetInstance() { _instance.reset(); }

MRecAdManager::MRecAdManager() {
    // The id goes in first, because the creation call below does not carry it.
    AdUnitId = sdkConfigSetting.MRecBannerAdUnitId;
    CreateBannerView();
}

std::string_view MRecAdManager::GetKeyRemoteEnable() const { return Constants::ConfigConstants::KeyMRecEnabled; }

void MRecAdManager::CreateBannerView() {
    NetworkBannerAdManager::CreateBannerView(AdSize::MediumRectangle(), "Init mrec banner with id ");
}

void MRecAdManager::LoadMRec() {
    if (!bannerView || !IsEnableAds()) return;
    bannerView->LoadAd(AdRequest{});
    // A loaded view would otherwise show itself, and the MREC would appear before a screen had
    // asked for it.
    bannerView->Hide();
}

void MRecAdManager::DisplayMRecBanner() {
    // An MREC loaded while the flag was on stays hidden if the flag is off by now.
    if (bannerView && IsEnableAds()) bannerView->Show();
}

void MRecAdManager::HideMRecBanner() {
    if (bannerView) bannerView->Hide();
}

void MRecAdManager::DestroyAllMRecBanner() { DestroyView(); }

void MRecAdManager::ReportLoaded() { eventTrackingService.MRecShow(std::string(AdTrackingService::AdNetworkShortName)); }
void MRecAdManager::ReportLoadFailed(const std::string& code) { eventTrackingService.MRecLoadFail(code); }
void MRecAdManager::ReportClicked() { eventTrackingService.MRecClick(std::string(AdTrackingService::AdNetworkShortName)); }
void MRecAdManager::ReportPaid(const Platform::AdNetwork::AdValue& value) { eventTrackingService.MRecAdPaidEvent(&value); }

}  // namespace MainGame::Services::AdsService::Manager
