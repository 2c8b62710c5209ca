// Every ad event of the format managers, as analytics events and a few attribution events, and
// the revenue of every paid impression to both.
#pragma once

#include <string>

#include "MainGame/Services/AdsService/Manager/AdEnums.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Ads/MediationTypes.h"

namespace MainGame::Services::AdsService::Tracking {

class IAdTrackingService {
public:
    virtual ~IAdTrackingService() = default;

    virtual void BannerShow(const std::string& adNetwork) = 0;
    virtual void BannerClick(const std::string& adNetwork) = 0;
    virtual void BannerLoadFail(const std::string& error) = 0;
    virtual void InterReady() = 0;
    virtual void InterCanShow(const std::string& intersSource) = 0;
    virtual void InterNotReady(const std::string& intersSource, Manager::AdsFailReason reason) = 0;
    virtual void InterLoadFailed(const std::string& errorCode, const std::string& message) = 0;
    virtual void InterShowFail(const std::string& intersSource, const std::string& adNetwork, const std::string& error) = 0;
    virtual void InterShow(const std::string& intersSource, const std::string& adNetwork) = 0;
    virtual void InterClose(const std::string& intersSource, const std::string& adNetwork) = 0;
    virtual void InterClick(const std::string& intersSource, const std::string& adNetwork) = 0;
    virtual void CountInterShow(int count) = 0;
    virtual void RewardReady() = 0;
    virtual void RewardedLoadFailed(const std::string& errorCode, const std::string& message) = 0;
    virtual void RewardClickToShow(const std::string& rewardedType, const std::string& adsNetwork) = 0;
    virtual void RewardNotReady(const std::string& rewardedType, Manager::AdsFailReason reason) = 0;
    virtual void RewardShow(const std::string& rewardedType, const std::string& adsNetwork) = 0;
    virtual void RewardShowFail(const std::string& rewardedType, const std::string& error) = 0;
    virtual void RewardClick(const std::string& rewardedType, const std::string& adsNetwork) = 0;
    virtual void RewardComplete(const std::string& rewardedType, const std::string& adsNetwork) = 0;
    virtual void RewardSkip(const std::string& rewardedType) = 0;
    virtual void MRecShow(const std::string& adNetwork) = 0;
    virtual void MRecClick(const std::string& adNetwork) = 0;
    virtual void MRecLoadFail(const std::string& error) = 0;
    // The ad network's paid values; none is ignored.
    virtual void MRecAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) = 0;
    virtual void OpenAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) = 0;
    virtual void CollapsibleBannerAdPaidEvent(const Platform::AdNetwork::AdValue* adInfo) = 0;
    // The mediation SDK's impression record; none is ignored.
    virtual void AdRevenuePaidEvent(const Platform::Mediation::Impression* impression) = 0;
    // Not part of the interstitial flow; offered for callers that want it.
    virtual void InterClickToShow(const std::string& intersSource) = 0;
};

}  // namespace MainGame::Services::AdsService::Tracking
