// The ad network SDK simulated from the device profile's "adNetwork" section.
#pragma once

#include "Platform/Ads/AdNetworkSdk.h"

namespace Platform::AdNetwork {

class SimulatedAdNetworkSdk final : public AdNetworkSdk {
public:
    explicit SimulatedAdNetworkSdk(DeviceContext& context) : AdNetworkSdk(context, false) {}
    bool initialized() const override { return initialized_; }

private:
    void DoInitialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void DoLoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenAdLoadCallback onLoaded) override;

    bool initialized_ = false;
    int responses_ = 0;
};

}  // namespace Platform::AdNetwork
