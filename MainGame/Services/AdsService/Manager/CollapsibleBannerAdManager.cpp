/*
 * Loads a collapsible ad into a view made at construction, and turns the base's report hooks into
 * tracking events. Loading and showing need both a view and the remote flag, while hiding needs
 * only the view. Loads, failures and clicks go out as the same banner events the mediated banner
 * uses; paid events have their own.
 */
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"

#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/Constants/ConfigConstants.h"

namespace MainGame::Services::AdsService::Manager {

using Platform::AdNetwork::AdRequest;
using Platform::AdNetwork::AdSize;
using Tracking::AdTrackingService;

CollapsibleBannerAdManager& CollapsibleBannerAdManager::Instance() {
    if (!_instance) _instance.reset(new CollapsibleBannerAdManager());
    return *_instance;
}

void CollapsibleBannerAdManager::ResetInstance() { _instance.reset(); }

CollapsibleBannerAdManager::CollapsibleBannerAdManager() {
    // Set before the view is made, since CreateBannerView passes the base only a size and a log
    // text, not the id.
    AdUnitId = sdkConfigSetting.CollapsibleBannerAdUnitId;
    CreateBannerView();
}

std::string_view CollapsibleBannerAdManager::GetKeyRemoteEnable() const {
    return Constants::ConfigConstants::KeyCollapsibleBannerEnabled;
}

void CollapsibleBannerAdManager::CreateBannerView() {
    NetworkBannerAdManager::CreateBannerView(AdSize::AnchoredAdaptive(AdSize::kFullWidth), "Init banner collapsible with id ");
}

void CollapsibleBannerAdManager::LoadAndShowBanner() {
    // The base's reload hook also comes through here, so switching the flag off stops reloads too.
    if (!bannerView || !IsEnableAds()) return;
    AdRequest request;
    // This extra is what asks for a collapsible ad; without it the request would carry no sign of
    // the format.
    request.extras["collapsible"] = "bottom";
    bannerView->LoadAd(request);
}

void CollapsibleBannerAdManager::DisplayBanner() {
    if (bannerView && IsEnableAds()) bannerView->Show();
}

void CollapsibleBannerAdManager::HideBanner() {
    // No flag test, so a banner already on screen can still be removed after the flag goes off.
    if (bannerView) bannerView->Hide();
}

void CollapsibleBannerAdManager::DestroyAllBanner() { DestroyView(); }

// The hook receives no ad information, so the network's name comes from a constant.
void CollapsibleBannerAdManager::ReportLoaded() { eventTrackingService.BannerShow(std::string(AdTrackingService::AdNetworkShortName)); }
void CollapsibleBannerAdManager::ReportLoadFailed(const std::string& code) { eventTrackingService.BannerLoadFail(code); }
void CollapsibleBannerAdManager::ReportClicked() { eventTrackingService.BannerClick(std::string(AdTrackingService::AdNetworkShortName)); }
void CollapsibleBannerAdManager::ReportPaid(const Platform::AdNetwork::AdValue& value) {
    eventTrackingService.CollapsibleBannerAdPaidEvent(&value);
}

}  // namespace MainGame::Services::AdsService::Manager
