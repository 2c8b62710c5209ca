// The ad network's loader of native ads for one ad unit: every LoadAd is answered on its own,
// with a native ad or a failure, after the native format's latency.
#pragma once

#include <memory>
#include <string>

#include "Platform/Device/SdkObject.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Ads/NativeAd.h"
#include "Platform/Device/Event.h"

namespace Platform::AdNetwork {

class AdLoader final : public SdkObject {
public:
    AdLoader(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string adUnitId);

    void LoadAd(const AdRequest& request);

    Event<std::shared_ptr<NativeAd>> onLoaded;
    Event<AdError> onLoadFailed;

    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
};

}  // namespace Platform::AdNetwork
