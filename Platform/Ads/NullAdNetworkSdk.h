// The ad network SDK of a device that does not have it: initialisation completes without
// adapters, app-open loads fail with kNotAvailable, and the views and loaders it hands out
// answer every load with that failure.
#pragma once

#include "Platform/Ads/AdNetworkSdk.h"

namespace Platform::AdNetwork {

class NullAdNetworkSdk final : public AdNetworkSdk {
public:
    explicit NullAdNetworkSdk(DeviceContext& context) : AdNetworkSdk(context, true) {}
    bool initialized() const override { return false; }

private:
    void DoInitialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void DoLoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenAdLoadCallback onLoaded) override;
};

}  // namespace Platform::AdNetwork
