// What the two banner views of the ad network have in common: the view, made once with its
// manager and never replaced, its four notifications, the banner-click flags and the reload
// after a failed load. CollapsibleBannerAdManager and MRecAdManager say what they load and
// how they report.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Task.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Ads/BannerView.h"

namespace MainGame::Services::AdsService::Manager {

class NetworkBannerAdManager : public AdManager {
public:
    ~NetworkBannerAdManager() override;

    // Registers the view's loaded, load-failed, clicked and paid handlers.
    void InitAdCallback();
    // The reload after a failed load.
    void CheckReloadBanner();

    // A click on this manager's view was seen (never lowered).
    bool IsBannerClicked = false;
    // The view's ad-unit identifier, from the settings asset.
    std::string AdUnitId;
    // None in editor mode, where the ad network is absent.
    const std::shared_ptr<Platform::AdNetwork::BannerView>& BannerView() const { return bannerView; }

protected:
    NetworkBannerAdManager() = default;

    // Makes the view for `AdUnitId` at the bottom edge; the log line names the identifier.
    void CreateBannerView(const Platform::AdNetwork::AdSize& size, const std::string& initLogPrefix);
    // Destroys the view for good, unless it already is.
    void DestroyView();

    // "Banner" or "MRec", in the log lines.
    virtual std::string LogType() const = 0;
    // What a reload after a failure loads.
    virtual void Reload() = 0;
    virtual void ReportLoaded() = 0;
    virtual void ReportLoadFailed(const std::string& code) = 0;
    virtual void ReportClicked() = 0;
    virtual void ReportPaid(const Platform::AdNetwork::AdValue& value) = 0;

    std::shared_ptr<Platform::AdNetwork::BannerView> bannerView;

private:
    Engine::Task<> ReloadAfterFailure();

    int _retryLoadBanner = 0;
};

}  // namespace MainGame::Services::AdsService::Manager
