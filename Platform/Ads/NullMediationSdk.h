// The mediation SDK of a device that does not have it: every call is journaled, nothing is
// ever ready, loads and shows are answered with their failure notifications (code
// kNotAvailable) so that a caller waiting for an answer goes on, and initialisation never
// completes.
#pragma once

#include "Platform/Ads/MediationSdk.h"

namespace Platform::Mediation {

class NullMediationSdk final : public MediationSdk {
public:
    explicit NullMediationSdk(DeviceContext& context) : MediationSdk(context, true) {}
    bool initialized() const override { return false; }

private:
    void DoInit(const std::string&) override {}
    void DoCheckIntegration() override;
    void DoLoadInterstitial() override;
    bool DoIsInterstitialReady() const override { return false; }
    void DoShowInterstitial(const std::string& placement) override;
    void DoLoadRewarded() override;
    bool DoIsRewardedAvailable() const override { return false; }
    void DoShowRewarded(const std::string& placement) override;
    void DoLoadBanner(const BannerSize& size, BannerPosition position, const std::string& placement) override;
    void DoDisplayBanner() override {}
    void DoHideBanner() override {}
    void DoDestroyBanner() override {}

    static AdError NotAvailable();
};

}  // namespace Platform::Mediation
