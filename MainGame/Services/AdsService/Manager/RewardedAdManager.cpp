#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"

#include <utility>

#include <fmt/format.h>

#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using Platform::Mediation::AdError;
using Platform::Mediation::AdInfo;
using Platform::Mediation::Placement;
using Utils::GameLogger;
using Utils::ToolUtils;

namespace {

// The reward may arrive after the close: it counts within 20 checks, 0.1 s apart.
constexpr int kRewardCheckMs = 100;
constexpr int kRewardChecks = 20;

}  // namespace

RewardedAdManager& RewardedAdManager::Instance() {
    if (!_instance) {
        _instance.reset(new RewardedAdManager());
        _instance->InitAdCallback();
    }
    return *_instance;
}

void RewardedAdManager::ResetInstance() { _instance.reset(); }

RewardedAdManager::RewardedAdManager() : AdManager() {}

std::string_view RewardedAdManager::GetKeyRemoteEnable() const { return ConfigConstants::KeyRewardedEnabled; }

void RewardedAdManager::InitAdCallback() {
    if (IsEditor()) return;
    auto& sdk = Mediation();
    subscriptions.Add(sdk.onRewardedOpened, [this](const AdInfo& info) { OnAdOpenedEvent(info); });
    subscriptions.Add(sdk.onRewardedClicked, [this](const Placement& p, const AdInfo& info) { OnAdClickedEvent(p, info); });
    subscriptions.Add(sdk.onRewardedClosed, [this](const AdInfo& info) { OnAdClosedEvent(info); });
    subscriptions.Add(sdk.onRewardGranted, [this](const Placement& p, const AdInfo& info) { OnAdRewardedEvent(p, info); });
    subscriptions.Add(sdk.onRewardedShowFailed, [this](const AdError& error, const AdInfo& info) { OnAdShowFailedEvent(error, info); });
    subscriptions.Add(sdk.onRewardedReady, [this](const AdInfo& info) { OnAdReadyEvent(info); });
    subscriptions.Add(sdk.onRewardedLoadFailed, [this](const AdError& error) { OnAdLoadFailedEvent(error); });
}

void RewardedAdManager::LoadRewardedAd() {
    if (IsEditor() || !IsEnableRewardAds()) return;
    GameLogger::Log("Rewarded start loading ads....");
    if (Mediation().IsRewardedAvailable()) {
        GameLogger::Log("Rewarded is already loaded");
        return;
    }
    Mediation().LoadRewarded();
}

bool RewardedAdManager::IsAvailableRewarded() {
    if (IsEditor()) return false;  // nothing is ever loaded without the SDK
    return Mediation().IsRewardedAvailable();
}

void RewardedAdManager::ShowRewarded(std::function<void(RewardedState)> rewardedAction, const std::string& type) {
    if (IsEditor()) {
        if (rewardedAction) rewardedAction(RewardedState::Completed);
        return;
    }
    // One request at a time: a second one, while the first's video shows or its outcome is
    // still to come, gets NotAvailable at once and leaves the first its callback, so that each
    // caller hears exactly one outcome, its own.
    if (isShowingAds_) {
        GameLogger::Log(fmt::format("Rewarded for {0} refused: another rewarded video is in progress", type));
        if (rewardedAction) rewardedAction(RewardedState::NotAvailable);
        return;
    }
    // Nor over an interstitial: the SDK would refuse the show (another full-screen ad is
    // showing). Refused the same way, the caller goes on at once.
    if (InterstitialAdManager::Instance().IsShowingAds()) {
        GameLogger::Log(fmt::format("Rewarded for {0} refused: an interstitial is on screen", type));
        if (rewardedAction) rewardedAction(RewardedState::NotAvailable);
        return;
    }
    _rewardedType = type;
    // The caller's callback runs first, then the manager lowers its flag.
    onRewardedAction_ = [this, action = std::move(rewardedAction)](RewardedState state) {
        if (action) action(state);
        isShowingAds_ = false;
    };

    if (IsEnableRewardAds()) {
        eventTrackingService.RewardClickToShow(type, "");
        const bool online = ToolUtils::IsInternetAvailable();
        if (online && IsAvailableRewarded()) {
            // The outcome now waits for the SDK's closed (then the reward window) or
            // show-failed notification. The stand-in always sends one of them (a show it cannot
            // make fails at once; a shown video stays until it is closed); a real SDK that sent
            // neither would leave this request, and so every later one, without an outcome.
            _shownAuctionId.clear();  // until this video opens, no reward is its own
            Mediation().ShowRewarded(type);
            _isRewardedAds = false;
            isShowingAds_ = true;
            return;
        }
        LoadRewardedAd();
        eventTrackingService.RewardNotReady(type, online ? AdsFailReason::NoFills : AdsFailReason::NoInternet);
    }
    DeliverOutcome(RewardedState::NotAvailable);
}

void RewardedAdManager::DeliverOutcome(RewardedState state) {
    if (auto action = std::exchange(onRewardedAction_, nullptr)) action(state);
}

void RewardedAdManager::RewardedAdCompleted() { DeliverOutcome(RewardedState::Completed); }

void RewardedAdManager::RewardedAdSkipped() {
    DeliverOutcome(RewardedState::Skip);
    eventTrackingService.RewardSkip(_rewardedType);
}

Engine::Task<> RewardedAdManager::WaitCheckRewarded() {
    const auto alive = AliveToken();
    for (int checks = 0;;) {
        co_await Engine::Delay(kRewardCheckMs);
        if (alive.expired()) co_return;
        if (_isRewardedAds) {
            RewardedAdCompleted();
            co_return;
        }
        if (++checks >= kRewardChecks) {
            RewardedAdSkipped();
            co_return;
        }
    }
}

void RewardedAdManager::OnAdOpenedEvent(const AdInfo& info) {
    GameLogger::Log("Rewarded ad video opened");
    _shownAuctionId = info.auctionId;
    eventTrackingService.RewardShow(_rewardedType, "");
}

void RewardedAdManager::OnAdClickedEvent(const Placement& /*placement*/, const AdInfo& /*info*/) {
    GameLogger::Log("Rewarded ad clicked");
    eventTrackingService.RewardClick(_rewardedType, "");
}

void RewardedAdManager::OnAdRewardedEvent(const Placement& /*placement*/, const AdInfo& info) {
    // A reward later than the window still counts for the report, but its request has had
    // its outcome (Skip) by then. It may come while the next video is out: only the reward of
    // the video that opened last is that video's.
    if (info.auctionId == _shownAuctionId) _isRewardedAds = true;
    GameLogger::Log("Rewarded ad rewarded");
    eventTrackingService.RewardComplete(_rewardedType, "");
}

void RewardedAdManager::OnAdClosedEvent(const AdInfo& /*info*/) {
    GameLogger::Log("Rewarded ad closed");
    preferenceService->SetLastTimeShowInters(ToolUtils::GetCurrentUnixTimestampSeconds());
    LoadRewardedAd();
    WaitCheckRewarded().Forget();
}

void RewardedAdManager::OnAdShowFailedEvent(const AdError& error, const AdInfo& /*info*/) {
    eventTrackingService.RewardShowFail(_rewardedType, std::to_string(error.code));
    GameLogger::Log("Rewarded ad show failed");
    DeliverOutcome(RewardedState::NotAvailable);
    LoadRewardedAd();
}

void RewardedAdManager::OnAdReadyEvent(const AdInfo& /*info*/) {
    GameLogger::Log("Rewarded ad available");
    retryAttempt = 0;
    eventTrackingService.RewardReady();
}

void RewardedAdManager::OnAdLoadFailedEvent(const AdError& error) { RetryLoad(error).Forget(); }

Engine::Task<> RewardedAdManager::RetryLoad(AdError error) {
    GameLogger::Log(fmt::format("Rewarded ad load failed with code {0} and message {1}", error.code, error.description));
    eventTrackingService.RewardedLoadFailed(std::to_string(error.code), error.description);
    ++retryAttempt;
    const auto alive = AliveToken();
    co_await Engine::Delay(LoadRetryDelaySeconds(retryAttempt) * 1000);
    if (alive.expired()) co_return;
    LoadRewardedAd();
}

}  // namespace MainGame::Services::AdsService::Manager
