/*
 * Turns load and show requests into failure events: one helper builds the error, Deliver records
 * it under the notification's name, and the lambda raises the matching event.
 */
#include "Platform/Ads/NullMediationSdk.h"

#include "Engine/Log/Log.h"

namespace Platform::Mediation {

AdError NullMediationSdk::NotAvailable() {
    return {ErrorCode::kNotAvailable, "The mediation SDK is not available on this device"};
}

void NullMediationSdk::DoCheckIntegration() {
    Engine::Log::Debug("Mediation: integration check: the SDK is not available on this device");
}

void NullMediationSdk::DoLoadInterstitial() {
    // The same value goes into the recorded JSON and, copied into the lambda, to the event, so the
    // two agree.
    AdError e = NotAvailable();
    Deliver(0, "InterstitialLoadFailed", ToJson(e), [this, e] { onInterstitialLoadFailed.Raise(e); });
}

void NullMediationSdk::DoShowInterstitial(const std::string&) {
    AdError e = NotAvailable();
    // No ad exists to report here, so listeners get a default AdInfo beside the error and must not
    // expect a network or auction in it.
    Deliver(0, "InterstitialShowFailed", ToJson(e), [this, e] { onInterstitialShowFailed.Raise(e, AdInfo{}); });
}

void NullMediationSdk::DoLoadRewarded() {
    AdError e = NotAvailable();
    Deliver(0, "RewardedLoadFailed", ToJson(e), [this, e] { onRewardedLoadFailed.Raise(e); });
}

void NullMediationSdk::DoShowRewarded(const std::string&) {
    AdError e = NotAvailable();
    Deliver(0, "RewardedShowFailed", ToJson(e), [this, e] { onRewardedShowFailed.Raise(e, AdInfo{}); });
}

void NullMediationSdk::DoLoadBanner(const BannerSize&, BannerPosition, const std::string&) {
    AdError e = NotAvailable();
    Deliver(0, "BannerLoadFailed", ToJson(e), [this, e] { onBannerLoadFailed.Raise(e); });
}

}  // namespace Platform::Mediation
