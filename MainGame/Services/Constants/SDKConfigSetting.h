// The SDKs' deployment settings, a data asset loaded by the name "SDKConfigSetting". The keys
// are secrets of the deployment: they are handed to their SDK and never written to a log line,
// the trace or a file.
#pragma once

#include <string>

namespace MainGame::Constants {

struct SDKConfigSetting {
    // The attribution SDK's developer key: 22 letters and digits.
    std::string AttributionDevKey;
    // The mediation SDK's app key: 9 hexadecimal digits.
    std::string MediationAppKey;
    // Ad-unit identifiers of the ad network: 16-digit publisher, "/", 10-digit unit.
    std::string AppOpenAdUnitId = "0000000000000000/0000000000";
    bool EnableCollapsibleAds = false;
    std::string CollapsibleBannerAdUnitId = "0000000000000000/0000000001";
    bool UseNetworkMRec = false;
    std::string MRecBannerAdUnitId = "0000000000000000/0000000001";
    // The native ad panel's production ad unit, which it takes once "show_native" is on.
    std::string NativeAdUnitId = "0000000000000000/0000000003";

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
