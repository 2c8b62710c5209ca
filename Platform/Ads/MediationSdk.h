// The ad mediation SDK as the game calls it: consent and metadata, initialisation with the app
// key, interstitials, rewarded videos (loaded on request once manual loading is on), the one
// banner slot (a banner or a medium rectangle), and the revenue of every impression. Results
// arrive as notifications, raised on the main thread in a later frame step, never inside the
// call. The device's `mediation()` is either the simulation or, when the profile marks the SDK
// absent, the null variant.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "Platform/Ads/MediationTypes.h"
#include "Platform/Device/Event.h"
#include "Platform/Device/StandIn.h"

namespace Platform::Mediation {

class MediationSdk : public StandIn {
public:
    // --- set-up ---
    void SetConsent(bool consent);
    void SetMetaData(const std::string& key, const std::string& value);
    // On: rewarded videos load only when LoadRewarded asks; off (the SDK's default): the
    // SDK loads one after initialisation and after every show.
    void SetManualRewardedLoading(bool manual);
    // `appKey`: 9 hexadecimal digits. A bad key leaves the SDK uninitialised (an error line).
    void Init(const std::string& appKey);
    // Writes the SDK's integration report to the device log.
    void CheckIntegration();

    Event<> onInitialized;
    // One per impression of any format.
    Event<std::optional<Impression>> onImpression;

    // --- interstitial ---
    void LoadInterstitial();
    bool IsInterstitialReady();
    void ShowInterstitial(const std::string& placement = "");

    Event<AdInfo> onInterstitialReady;
    Event<AdError> onInterstitialLoadFailed;
    Event<AdInfo> onInterstitialOpened;
    Event<AdInfo> onInterstitialShowSucceeded;
    Event<AdError, AdInfo> onInterstitialShowFailed;
    Event<AdInfo> onInterstitialClicked;
    Event<AdInfo> onInterstitialClosed;

    // --- rewarded video ---
    void LoadRewarded();
    bool IsRewardedAvailable();
    void ShowRewarded(const std::string& placement = "");

    Event<AdInfo> onRewardedReady;  // a video became available
    Event<AdError> onRewardedLoadFailed;
    Event<AdInfo> onRewardedOpened;
    Event<Placement, AdInfo> onRewardedClicked;
    Event<Placement, AdInfo> onRewardGranted;
    Event<AdError, AdInfo> onRewardedShowFailed;
    Event<AdInfo> onRewardedClosed;

    // --- the banner slot ---
    // Loads a banner into the slot, replacing whatever it held; it shows when loaded unless
    // HideBanner came first.
    void LoadBanner(const BannerSize& size, BannerPosition position, const std::string& placement = "");
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();

    Event<AdInfo> onBannerLoaded;
    Event<AdError> onBannerLoadFailed;
    Event<AdInfo> onBannerClicked;
    Event<AdInfo> onBannerScreenPresented;
    Event<AdInfo> onBannerScreenDismissed;
    Event<AdInfo> onBannerLeftApplication;

    // --- what the SDK was told, for tests ---
    bool consent() const { return consent_; }
    const std::map<std::string, std::string>& metaData() const { return metaData_; }
    bool manualRewardedLoading() const { return manualRewarded_; }
    virtual bool initialized() const = 0;

protected:
    MediationSdk(DeviceContext& context, bool absent) : StandIn(context, "mediation", absent) {}

    virtual void DoInit(const std::string& appKey) = 0;
    virtual void DoCheckIntegration() = 0;
    virtual void DoLoadInterstitial() = 0;
    virtual bool DoIsInterstitialReady() const = 0;
    virtual void DoShowInterstitial(const std::string& placement) = 0;
    virtual void DoLoadRewarded() = 0;
    virtual bool DoIsRewardedAvailable() const = 0;
    virtual void DoShowRewarded(const std::string& placement) = 0;
    virtual void DoLoadBanner(const BannerSize& size, BannerPosition position, const std::string& placement) = 0;
    virtual void DoDisplayBanner() = 0;
    virtual void DoHideBanner() = 0;
    virtual void DoDestroyBanner() = 0;

    bool consent_ = false;
    std::map<std::string, std::string> metaData_;
    bool manualRewarded_ = false;
};

}  // namespace Platform::Mediation
