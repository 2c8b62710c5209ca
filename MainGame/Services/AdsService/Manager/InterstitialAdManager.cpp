#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"

#include <utility>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/FPS.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using Platform::Mediation::AdError;
using Platform::Mediation::AdInfo;
using Utils::GameLogger;
using Utils::ToolUtils;

namespace {

constexpr int kCountedShows = 20;
constexpr int kResumeWaitMs = 500;

const PalloxStudio::Scripts::Tools::Log::FPS* LiveFrameRateMeter() {
    for (Engine::GameObject* root : Engine::Runtime::Current().Roots())
        if (const auto* meter = root->GetComponentInChildren<PalloxStudio::Scripts::Tools::Log::FPS>()) return meter;
    return nullptr;
}

}  // namespace

InterstitialAdManager& InterstitialAdManager::Instance() {
    if (!_instance) {
        _instance.reset(new InterstitialAdManager());
        _instance->InitAdCallback();
    }
    return *_instance;
}

void InterstitialAdManager::ResetInstance() { _instance.reset(); }

InterstitialAdManager::InterstitialAdManager() : AdManager() {}

std::string_view InterstitialAdManager::GetKeyRemoteEnable() const { return ConfigConstants::KeyIntersEnabled; }

void InterstitialAdManager::InitAdCallback() {
    if (IsEditor()) return;
    auto& sdk = Mediation();
    subscriptions.Add(sdk.onInterstitialReady, [this](const AdInfo& info) { OnAdReadyEvent(info); });
    subscriptions.Add(sdk.onInterstitialShowSucceeded, [this](const AdInfo& info) { InterstitialAdShowSucceededEvent(info); });
    subscriptions.Add(sdk.onInterstitialShowFailed,
                      [this](const AdError& error, const AdInfo& info) { InterstitialAdShowFailedEvent(error, info); });
    subscriptions.Add(sdk.onInterstitialClicked, [this](const AdInfo& info) { InterstitialAdClickedEvent(info); });
    subscriptions.Add(sdk.onInterstitialOpened, [this](const AdInfo& info) { InterstitialAdOpenedEvent(info); });
    subscriptions.Add(sdk.onInterstitialClosed, [this](const AdInfo& info) { InterstitialAdClosedEvent(info); });
    subscriptions.Add(sdk.onInterstitialLoadFailed, [this](const AdError& error) { InterstitialAdLoadFailedEvent(error); });
}

void InterstitialAdManager::LoadInterstitial() {
    if (IsEditor() || !IsEnableAds()) return;
    GameLogger::Log("Interstitial start loading ads....");
    if (Mediation().IsInterstitialReady()) {
        GameLogger::Log("Interstitial is already loaded");
        return;
    }
    Mediation().LoadInterstitial();
}

bool InterstitialAdManager::IsEnoughTimeToShow() {
    // Wall-clock seconds, so the interval runs across restarts; a stamp in the future (the
    // clock moved back) keeps refusing until the clock has passed it by the interval.
    const int64_t sinceLastClose = ToolUtils::GetCurrentUnixTimestampSeconds() - preferenceService->GetLastTimeShowInters();
    return sinceLastClose > remoteConfig.GetLong(ConfigConstants::KeyAdsInterval);
}

bool InterstitialAdManager::IsAvailableToShow() {
    if (IsEditor()) return false;  // nothing is ever loaded without the SDK
    return IsEnableAds() && IsEnoughTimeToShow() && !isShowingAds_ && !RewardedAdManager::Instance().IsShowingAds() &&
           Mediation().IsInterstitialReady();
}

void InterstitialAdManager::ShowInterstitial(const std::string& intersSource, std::function<void()> callbackAfterShowInter,
                                             bool isResumeAd) {
    ShowSequence(intersSource, std::move(callbackAfterShowInter), isResumeAd).Forget();
}

Engine::Task<> InterstitialAdManager::ShowSequence(std::string intersSource, std::function<void()> callback, bool isResumeAd) {
    if (isResumeAd) {
        if (isShowingAds_) co_return;
        if (DontShowResumeAds) {
            DontShowResumeAds = false;
            co_return;
        }
    }
    if (IsEditor()) {
        if (callback) callback();
        co_return;
    }
    // One request at a time. A second one, while the first waits or its ad is on screen, is
    // answered at once and leaves the first its completion and its placement, so that every
    // caller goes on exactly once and the ad on screen is reported under its own placement.
    if (requestInFlight_) {
        GameLogger::Log(fmt::format("Interstitial for {0} refused: another request is in progress", intersSource));
        if (callback) callback();
        co_return;
    }
    _currentIntersSource = intersSource;
    _callbackEndInter = std::move(callback);
    requestInFlight_ = true;

    // A resume request is exempt from "inters_enabled" and from the interval.
    const bool switchedOn = isResumeAd ? IsEnableResumeAds() : IsEnableAds();
    if (!switchedOn || (!isResumeAd && !IsEnoughTimeToShow()) || RewardedAdManager::Instance().IsShowingAds() || isShowingAds_) {
        ResumeToGame();
        co_return;
    }

    if (isResumeAd) {
        const auto alive = AliveToken();
        co_await Engine::Delay(kResumeWaitMs);
        if (alive.expired()) co_return;
        // The player came back from a banner they clicked: no interstitial for that.
        if (AdService::isBannerClick) {
            AdService::isBannerClick = false;
            ResumeToGame();
            co_return;
        }
        // A rewarded video may have been asked for during the wait; it is on screen, or its
        // outcome still to come, and the resume interstitial is refused as it would have been
        // before the wait.
        if (RewardedAdManager::Instance().IsShowingAds()) {
            ResumeToGame();
            co_return;
        }
    }

    eventTrackingService.InterCanShow(intersSource);
    if (Mediation().IsInterstitialReady()) {
        if (remoteConfig.GetLong(ConfigConstants::KeyMinFPSInters) < GameFPS()) {
            isShowingAds_ = true;
            // The completion now waits for the SDK's closed or show-failed notification. The
            // stand-in always sends one (a show it cannot make fails at once; a shown ad stays
            // until it is closed); a real SDK that sent neither would leave the game waiting
            // behind its ad, and this manager refusing further requests at once.
            Mediation().ShowInterstitial(intersSource);
        } else {
            eventTrackingService.InterNotReady(intersSource, AdsFailReason::LowFPS);
            ResumeToGame();
        }
        co_return;
    }
    ResumeToGame();
    LoadInterstitial();
    eventTrackingService.InterNotReady(intersSource,
                                       ToolUtils::IsInternetAvailable() ? AdsFailReason::NoFills : AdsFailReason::NoInternet);
}

void InterstitialAdManager::ResumeToGame() {
    GameLogger::Log(fmt::format("Interstitial resume to game with callback check null = {0}", _callbackEndInter ? "False" : "True"));
    requestInFlight_ = false;
    // Taken out before the call: a completion that asks for the next interstitial at once
    // stores its own, which must not be cleared here.
    if (auto callback = std::exchange(_callbackEndInter, nullptr)) callback();
}

int InterstitialAdManager::GameFPS() {
    if (const auto* meter = LiveFrameRateMeter()) preferenceService->SetLastGameFPS(static_cast<int>(meter->GetFPS()));
    return preferenceService->GetLastGameFPS();
}

void InterstitialAdManager::OnAdReadyEvent(const AdInfo& /*info*/) {
    GameLogger::Log("Interstitial is ready");
    retryAttempt = 0;
    eventTrackingService.InterReady();
}

void InterstitialAdManager::InterstitialAdShowSucceededEvent(const AdInfo& info) {
    GameLogger::Log("Interstitial show succeeded");
    isShowingAds_ = true;
    eventTrackingService.InterShow(_currentIntersSource, info.adNetwork);
    if (preferenceService->GetCountInterShow() < kCountedShows) {
        preferenceService->IncreaseInterShow();
        eventTrackingService.CountInterShow(preferenceService->GetCountInterShow());
    }
}

void InterstitialAdManager::InterstitialAdShowFailedEvent(const AdError& error, const AdInfo& info) {
    GameLogger::Log(fmt::format("Interstitial show failed with code {0} and message {1}", error.code, error.description));
    isShowingAds_ = false;
    eventTrackingService.InterShowFail(_currentIntersSource, info.adNetwork, std::to_string(error.code));
    ResumeToGame();
    LoadInterstitial();
}

void InterstitialAdManager::InterstitialAdClickedEvent(const AdInfo& info) {
    GameLogger::Log("Interstitial ad clicked");
    eventTrackingService.InterClick(_currentIntersSource, info.adNetwork);
}

void InterstitialAdManager::InterstitialAdOpenedEvent(const AdInfo& /*info*/) { GameLogger::Log("Interstitial ad opened"); }

void InterstitialAdManager::InterstitialAdClosedEvent(const AdInfo& info) {
    GameLogger::Log("Interstitial ad closed");
    LoadInterstitial();
    preferenceService->SetLastTimeShowInters(ToolUtils::GetCurrentUnixTimestampSeconds());
    isShowingAds_ = false;
    eventTrackingService.InterClose(_currentIntersSource, info.adNetwork);
    ResumeToGame();
}

void InterstitialAdManager::InterstitialAdLoadFailedEvent(const AdError& error) { RetryLoad(error).Forget(); }

Engine::Task<> InterstitialAdManager::RetryLoad(AdError error) {
    GameLogger::Log(fmt::format("Interstitial ad load failed with code {0} and message {1}", error.code, error.description));
    eventTrackingService.InterLoadFailed(std::to_string(error.code), error.description);
    ++retryAttempt;
    const auto alive = AliveToken();
    // Every failure starts its own retry; several may wait at once, and each ends in a load
    // that asks the SDK only when no interstitial is ready by then.
    co_await Engine::Delay(LoadRetryDelaySeconds(retryAttempt) * 1000);
    if (alive.expired()) co_return;
    LoadInterstitial();
}

}  // namespace MainGame::Services::AdsService::Manager
