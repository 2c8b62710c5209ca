// Rewarded videos of the mediation SDK for the placements screens name. Turns the SDK's
// notifications into exactly one outcome per request (Completed, Skip or NotAvailable), loads
// videos on request with a growing delay after failures, and stamps every close so that the
// interstitial interval also counts from the end of a rewarded video.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Task.h"
#include "MainGame/Services/AdsService/Manager/AdEnums.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "Platform/Ads/MediationTypes.h"

namespace MainGame::Services::AdsService::Manager {

class RewardedAdManager final : public AdManager {
public:
    // Created on first use and kept for the process.
    static RewardedAdManager& Instance();
    // Tests only: drops the manager (and its SDK handlers); the next Instance() makes a new one.
    static void ResetInstance();

    std::string_view GetKeyRemoteEnable() const override;

    void InitAdCallback();
    // Asks the SDK for a video when none is available.
    void LoadRewardedAd();
    // The SDK has a video available; no remote flag is read.
    bool IsAvailableRewarded();
    // The outcome arrives through `rewardedAction`, at once or after the video.
    void ShowRewarded(std::function<void(RewardedState)> rewardedAction, const std::string& type);
    void RewardedAdCompleted();
    void RewardedAdSkipped();

    // A rewarded request is in progress: its video is on screen, or its outcome is still to come.
    bool IsShowingAds() const { return isShowingAds_; }
    // The outcome callback of the current request, followed by the manager's own step that
    // lowers IsShowingAds. It is called at most once: delivering an outcome takes it.
    const std::function<void(RewardedState)>& OnRewardedAction() const { return onRewardedAction_; }

    // The mediation SDK's rewarded-video notifications.
    void OnAdOpenedEvent(const Platform::Mediation::AdInfo& info);
    void OnAdClickedEvent(const Platform::Mediation::Placement& placement, const Platform::Mediation::AdInfo& info);
    void OnAdClosedEvent(const Platform::Mediation::AdInfo& info);
    void OnAdRewardedEvent(const Platform::Mediation::Placement& placement, const Platform::Mediation::AdInfo& info);
    void OnAdShowFailedEvent(const Platform::Mediation::AdError& error, const Platform::Mediation::AdInfo& info);
    void OnAdReadyEvent(const Platform::Mediation::AdInfo& info);
    void OnAdLoadFailedEvent(const Platform::Mediation::AdError& error);

private:
    RewardedAdManager();

    // After a close, waits up to 2 s for the reward notification.
    Engine::Task<> WaitCheckRewarded();
    Engine::Task<> RetryLoad(Platform::Mediation::AdError error);
    void DeliverOutcome(RewardedState state);

    std::function<void(RewardedState)> onRewardedAction_;
    bool isShowingAds_ = false;
    std::string _rewardedType;
    bool _isRewardedAds = false;
    // The auction of the video that opened for the current request: the SDK's rewards name
    // their video by it.
    std::string _shownAuctionId;
    inline static std::unique_ptr<RewardedAdManager> _instance;
    int retryAttempt = 0;
};

}  // namespace MainGame::Services::AdsService::Manager
