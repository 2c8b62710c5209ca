// The ad event catalogue: each operation sends its analytics event first and, where it has one,
// its attribution event second. No state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "MainGame/Services/AdsService/Tracking/IAdTrackingService.h"

namespace MainGame::Services::AdsService::Tracking {

class AdTrackingService final : public IAdTrackingService {
public:
    // The network and mediation names as the impressions and revenue reports carry them. The
    // ad network's is the one its SDK writes as an ad's source ("TestNetwork"), the same name
    // the mediation SDK's impressions give the ads that network served, so that the back ends
    // count one network's revenue under one name; the short name is it in lower case.
    static constexpr std::string_view AdNetworkName = "TestNetwork";
    static constexpr std::string_view AdNetworkShortName = "testnetwork";
    static constexpr std::string_view MediationName = "TestMediation";
    static constexpr std::string_view Currency = "USD";

    // Exists from the first use and never changes.
    static IAdTrackingService& Instance();

    void BannerShow(const std::string& adNetwork) override;
    void BannerClick(const std::string& adNetwork) override;
    void BannerLoadFail(const std::string& error) override;
    void InterReady() override;
    void InterCanShow(const std::string& intersSource) override;
    void InterNotReady(const std::string& intersSource, Manager::AdsFailReason reason) override;
    void InterLoadFailed(const std::string& errorCode, const std::string& message) override;
    void InterShowFail(const std::string& intersSource, const std::string& adNetwork, const std::string& error) override;
    void InterShow(const std::string& intersSource, const std::string& adNetwork) override;
    void InterClose(const std::string& intersSource, const std::string& adNetwork) override;
    void InterClick(const std::string& intersSource, const std::string& adNetwork) override;
    void CountInterShow(int count) override;
    void RewardReady() override;
    void RewardedLoadFailed(const std::string& errorCode, const std::string& message) override;
    void RewardClickToShow(const std::string& rewardedType, const std::string& adsNetwork) override;
    void RewardNotReady(const std::string& rewardedType, Manager::AdsFailReason reason) override;
    void RewardShow(const std::string& rewardedType, const std::string& adsNetwork) override;
    void RewardShowFail(const std::string& rewardedType, const std::string& error) override;
    void RewardClick(const std::string& rewardedType, const std::string& adsNetwork) override;
    void RewardComplete(const std::string& rewardedType, const std::string& adsNetwork) override;
    void RewardSkip(const std::string& rewardedType) override;
    void MRecShow(const std::string& adNetwork) override;
    void MRecClick(const std::string& adNetwork) override;
    void MRecLoadFail(const std::string& error) override;
    void MRecAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) override;
    void OpenAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) override;
    void CollapsibleBannerAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) override;
    void AdRevenuePaidEvent(const Platform::Mediation::Impression* impression) override;
    void InterClickToShow(const std::string& intersSource) override;

    // The ad network's paid impression: "ad_impression" to analytics, then its revenue to
    // attribution when attribution is available. None is ignored.
    static void TrackingNetworkAdPaidEvent(const std::string& adType, const Platform::AdNetwork::AdValue* adValue);
};

}  // namespace MainGame::Services::AdsService::Tracking
