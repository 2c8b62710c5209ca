/*
 * Both completions are answered through Deliver with a delay of 0 and a fixed result, and an empty
 * callback is skipped.
 */
#include "Platform/Ads/NullAdNetworkSdk.h"

namespace Platform::AdNetwork {

void NullAdNetworkSdk::DoInitialize(std::function<void(const InitializationStatus&)> onComplete) {
    Deliver(0, "InitializationCompleted", {{"initialized", false}}, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(InitializationStatus{false, {}});
    });
}

void NullAdNetworkSdk::DoLoadAppOpenAd(const std::string&, const AdRequest&, AppOpenAdLoadCallback onLoaded) {
    AdError e{ErrorCode::kNotAvailable, "The ad network SDK is not available on this device"};
    // The lambda copies the error, since the local is gone once this function returns.
    Deliver(0, "AppOpenAd.LoadCompleted", {{"ad", nullptr}, {"error", ToJson(e)}}, [onLoaded = std::move(onLoaded), e] {
        if (onLoaded) onLoaded(nullptr, e);
    });
}

}  // namespace Platform::AdNetwork
