// The SDKs' deployment settings, a data asset loaded by the name "SDKConfigSetting". The keys
// are secrets of the deployment: they are handed to their SDK and never written to a log line,
// the trace or a file. Keys and identifiers live in the authored asset only; without it every
// one of them is empty, which each SDK refuses, rather than some deployment's value.
#pragma once

#include <string>

namespace MainGame::Constants {

struct SDKConfigSetting {
    // The attribution SDK's developer key: 22 letters and digits.
    std::string AttributionDevKey;
    // The mediation SDK's app key: 9 hexadecimal digits.
    std::string MediationAppKey;
    // Ad-unit identifiers of the ad network: 16-digit publisher, "/", 10-digit unit. The
    // collapsible banner's and the MREC's share their default.
    std::string AppOpenAdUnitId;
    bool EnableCollapsibleAds = false;
    std::string CollapsibleBannerAdUnitId;
    bool UseNetworkMRec = false;
    std::string MRecBannerAdUnitId;
    // The native ad panel's ad unit, which it takes once "show_native" is on.
    std::string NativeAdUnitId;

    static constexpr const char* kResourceName = "SDKConfigSetting";

    template <class V>
    void Visit(V& v) {
        v("AttributionDevKey", AttributionDevKey);
        v("MediationAppKey", MediationAppKey);
        v("AppOpenAdUnitId", AppOpenAdUnitId);
        v("EnableCollapsibleAds", EnableCollapsibleAds);
        v("CollapsibleBannerAdUnitId", CollapsibleBannerAdUnitId);
        v("UseNetworkMRec", UseNetworkMRec);
        v("MRecBannerAdUnitId", MRecBannerAdUnitId);
        v("NativeAdUnitId", NativeAdUnitId);
    }
};

}  // namespace MainGame::Constants
