// The mediation SDK simulated from the device profile's "mediation" section: loads fill with
// the format's fill rate after its latency (and fail at once when offline), full-screen ads stay
// on screen until the player (or a scenario step) closes them, and the rewarded video's reward
// comes before the close, some seconds after it, or never, as the profile says.
#pragma once

#include "Platform/Ads/MediationSdk.h"

namespace Platform::Mediation {

class SimulatedMediationSdk final : public MediationSdk {
public:
    explicit SimulatedMediationSdk(DeviceContext& context);

    bool initialized() const override { return initialized_; }
    // The banner slot, for tests.
    bool bannerLoaded() const { return banner_.state == BannerState::Loaded; }
    bool bannerVisible() const { return bannerLoaded() && !banner_.hidden; }
    bool bannerIsRectangle() const { return banner_.size.IsRectangle(); }

private:
    enum class LoadState { None, Loading, Ready };
    enum class BannerState { Empty, Loading, Loaded };
    struct FullScreenSlot {
        LoadState state = LoadState::None;
        int generation = 0;
        AdInfo ad;
    };
    struct Showing {
        bool active = false;
        bool rewarded = false;
        int itemId = 0;
        int generation = 0;
        AdInfo ad;
        Placement placement;
        bool watched = false;
        bool paused = false;
    };
    struct BannerSlot {
        BannerState state = BannerState::Empty;
        int generation = 0;
        BannerSize size = BannerSize::Banner();
        BannerPosition position = BannerPosition::Bottom;
        bool hidden = false;
        int itemId = 0;
        AdInfo ad;
        std::string placement;
    };

    void DoInit(const std::string& appKey) override;
    void DoCheckIntegration() override;
    void DoLoadInterstitial() override;
    bool DoIsInterstitialReady() const override { return interstitial_.state == LoadState::Ready; }
    void DoShowInterstitial(const std::string& placement) override;
    void DoLoadRewarded() override;
    bool DoIsRewardedAvailable() const override { return rewarded_.state == LoadState::Ready; }
    void DoShowRewarded(const std::string& placement) override;
    void DoLoadBanner(const BannerSize& size, BannerPosition position, const std::string& placement) override;
    void DoDisplayBanner() override;
    void DoHideBanner() override;
    void DoDestroyBanner() override;

    void LoadFullScreen(bool rewarded);
    // Whether the load can start; if not, the load-failed notification is on its way.
    bool CanLoad(bool rewarded);
    void FailLoad(bool rewarded, int code, const std::string& description, double delay);
    void FailShow(bool rewarded, int code, const std::string& description, const AdInfo& ad);
    void ShowFullScreen(bool rewarded, const std::string& placement);
    void OnFullScreenAction(int generation, std::string_view action);
    void VideoWatched(int generation);
    void CloseFullScreen(int generation);
    void Reward(const Placement& placement, const AdInfo& ad);
    void OnBannerAction(int generation, std::string_view action);
    void RemoveBannerItem();
    void ReportImpression(const AdInfo& ad, const std::string& placement);
    void LoadRewardedByItself();

    AdInfo MakeAdInfo(const AdFormatProfile& format, const char* adUnit);
    const AdFormatProfile& FormatProfile(bool rewarded) const;
    FullScreenSlot& Slot(bool rewarded) { return rewarded ? rewarded_ : interstitial_; }
    double WaitForInit() const;

    bool initStarted_ = false;
    bool initialized_ = false;
    double initDoneAt_ = 0;
    int auctions_ = 0;
    FullScreenSlot interstitial_;
    FullScreenSlot rewarded_;
    Showing showing_;
    int showGeneration_ = 0;
    BannerSlot banner_;
};

}  // namespace Platform::Mediation
