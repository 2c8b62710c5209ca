// The ad network SDK as the game calls it: initialisation with a completion, banner views
// (anchored adaptive banners, medium rectangles), app-open ads loaded with a completion that
// carries an ad, an error, or (rarely) neither, and native ads through an ad loader. The
// objects it hands out are shared with the game and stay valid after the device is gone
// (they go quiet then). The device's `adNetwork()` is the simulation or, when the profile marks
// the SDK absent, the null variant.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Ads/AdLoader.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Ads/AppOpenAd.h"
#include "Platform/Ads/BannerView.h"
#include "Platform/Device/StandIn.h"

namespace Platform::AdNetwork {

using AppOpenAdLoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

class AdNetworkSdk : public StandIn {
public:
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, const AdSize& size, AdPosition position);
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenAdLoadCallback onLoaded);
    // A loader of native ads for `adUnitId`.
    std::shared_ptr<AdLoader> CreateAdLoader(const std::string& adUnitId);

    virtual bool initialized() const = 0;

protected:
    AdNetworkSdk(DeviceContext& context, bool absent) : StandIn(context, "adNetwork", absent) {}

    virtual void DoInitialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual void DoLoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenAdLoadCallback onLoaded) = 0;

    std::weak_ptr<DeviceContext> WeakContext() { return context_.weak_from_this(); }
};

}  // namespace Platform::AdNetwork
