/*
 * Plays out a native ad request from the device profile. LoadAd tests for an absent SDK, then for
 * a bad unit id, and after the profile's latency for network and fill; the first failure is the
 * one reported. Each outcome is announced by name and raised on onLoaded or onLoadFailed.
 */
#include "Platform/Ads/AdLoader.h"

#include "Platform/Device/DeviceProfile.h"

namespace Platform::AdNetwork {

AdLoader::AdLoader(std::weak_ptr<DeviceContext> context, bool absent, int id, std::string adUnitId)
    : SdkObject(std::move(context), "adNetwork", absent, id, "AdLoader"), adUnitId_(std::move(adUnitId)) {}

void AdLoader::LoadAd(const AdRequest& request) {
    Record("LoadAd", {{"adUnitId", adUnitId_}, {"request", ToJson(request)}});
    auto c = Context();
    if (!c) return;
    if (absent()) {
        AdError e{ErrorCode::kNotAvailable, "The ad network SDK is not available on this device"};
        Deliver(0, "OnLoadFailed", ToJson(e), [this, e] { onLoadFailed.Raise(e); });
        return;
    }
    if (!ValidAdUnitId(adUnitId_)) {
        AdError e = InvalidAdUnitIdError(adUnitId_);
        Deliver(0, "OnLoadFailed", ToJson(e), [this, e] { onLoadFailed.Raise(e); });
        return;
    }
    After(c->profile().adNetwork.native.latency, [this] {
        // The context is held weakly and fetched again after the wait; if it is gone, no event is
        // raised.
        auto ctx = Context();
        if (!ctx) return;
        AdError error;
        // Tested after the latency, so going offline during the wait fails the load. Fill is drawn
        // only when online.
        if (!ctx->Online()) error = {ErrorCode::kNetworkError, "Network error"};
        else if (!ctx->Draw(ctx->profile().adNetwork.native.fill)) error = {ErrorCode::kNoFill, "No fill"};
        if (error.code != 0) {
            Notify("OnLoadFailed", ToJson(error));
            onLoadFailed.Raise(error);
            return;
        }
        const auto& content = ctx->profile().adNetwork.nativeContent;
        // The loader keeps no pointer to the ad, so a handler that wants it must hold the shared
        // one.
        auto ad = std::make_shared<NativeAd>(ctx, false, ctx->NextObjectId(), content.headline, content.body, content.callToAction);
        Notify("OnLoaded", {{"nativeAd", ad->id()}, {"headline", content.headline}});
        onLoaded.Raise(ad);
    });
}

}  // namespace Platform::AdNetwork
