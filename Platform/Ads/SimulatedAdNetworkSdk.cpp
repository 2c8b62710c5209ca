/*
 * Runs initialisation and app-open loads as delayed callbacks on the device context, taking
 * latencies and outcomes from its profile. A load with a malformed unit id is refused at once;
 * otherwise its result is decided when the latency has passed, recorded with Notify and then
 * passed to the caller's callback.
 */
#include "Platform/Ads/SimulatedAdNetworkSdk.h"

#include <fmt/format.h>

namespace Platform::AdNetwork {

void SimulatedAdNetworkSdk::DoInitialize(std::function<void(const InitializationStatus&)> onComplete) {
    context_.After(context_.profile().adNetwork.initLatency, [this, onComplete = std::move(onComplete)] {
        // Set before the callback runs, so a caller that asks initialized() from inside it gets
        // true.
        initialized_ = true;
        InitializationStatus status{true, {{"stand-in", "Ready"}}};
        Notify("InitializationCompleted", {{"initialized", true}});
        if (onComplete) onComplete(status);
    });
}

void SimulatedAdNetworkSdk::DoLoadAppOpenAd(const std::string& adUnitId, const AdRequest&, AppOpenAdLoadCallback onLoaded) {
    if (!ValidAdUnitId(adUnitId)) {
        AdError e = InvalidAdUnitIdError(adUnitId);
        Deliver(0, "AppOpenAd.LoadCompleted", {{"ad", nullptr}, {"error", ToJson(e)}}, [onLoaded = std::move(onLoaded), e] {
            if (onLoaded) onLoaded(nullptr, e);
        });
        return;
    }
    const AdFormatProfile& format = context_.profile().adNetwork.appOpen;
    context_.After(format.latency, [this, adUnitId, onLoaded = std::move(onLoaded)] {
        // Connectivity and fill are looked up now, not when the load was requested, so going
        // offline during the latency fails the load.
        const auto& network = context_.profile().adNetwork;
        std::shared_ptr<AppOpenAd> ad;
        std::optional<AdError> error;
        if (network.appOpenAnswersNeither) {
            // The completion fires with nothing in it; the game must cope.
        } else if (!context_.Online()) {
            error = AdError{ErrorCode::kNetworkError, "Network error"};
        } else if (!context_.Draw(network.appOpen.fill)) {
            error = AdError{ErrorCode::kNoFill, "No fill"};
        } else {
            // The counter moves only for a filled load: after two fills and a failure, the next
            // fill is test-response-3.
            ResponseInfo response{fmt::format("test-response-{}", ++responses_), network.appOpen.network};
            ad = std::make_shared<AppOpenAd>(WeakContext(), false, context_.NextObjectId(), adUnitId, response);
        }
        Notify("AppOpenAd.LoadCompleted",
               {{"ad", ad ? nlohmann::json(ad->id()) : nlohmann::json(nullptr)},
                {"error", error ? ToJson(*error) : nlohmann::json(nullptr)}});
        if (onLoaded) onLoaded(ad, error);
    });
}

}  // namespace Platform::AdNetwork
