// Full-screen interstitials of the mediation SDK, for the placements screens name and for the
// resume interstitial after a return to the foreground. Decides whether one may show (remote
// switch, the interval since the last full-screen ad, the frame-rate floor, no other
// full-screen ad, an ad ready), keeps the caller's completion until the game may go on,
// reports every step, counts the first twenty shows, and reloads with a growing delay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Task.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "Platform/Ads/MediationTypes.h"

namespace MainGame::Services::AdsService::Manager {

class InterstitialAdManager final : public AdManager {
public:
    // Created on first use and kept for the process.
    static InterstitialAdManager& Instance();
    // Tests only: drops the manager (and its SDK handlers); the next Instance() makes a new one.
    static void ResetInstance();

    std::string_view GetKeyRemoteEnable() const override;

    void InitAdCallback();
    // Asks the SDK for an interstitial when none is ready.
    void LoadInterstitial();
    // More than "ads_interval" seconds have passed since the last close of a full-screen ad.
    bool IsEnoughTimeToShow();
    // Whether a request would find an ad now (no frame-rate test, resume flags ignored).
    bool IsAvailableToShow();
    // Returns at once; `callbackAfterShowInter` is called once, when the game may go on.
    void ShowInterstitial(const std::string& intersSource, std::function<void()> callbackAfterShowInter, bool isResumeAd);
    // Calls and forgets the pending completion.
    void ResumeToGame();

    // An interstitial is on screen.
    bool IsShowingAds() const { return isShowingAds_; }
    // One-shot: the next resume request is dropped, and the flag lowered.
    bool DontShowResumeAds = false;

    // The mediation SDK's interstitial notifications.
    void OnAdReadyEvent(const Platform::Mediation::AdInfo& info);
    void InterstitialAdShowSucceededEvent(const Platform::Mediation::AdInfo& info);
    void InterstitialAdShowFailedEvent(const Platform::Mediation::AdError& error, const Platform::Mediation::AdInfo& info);
    void InterstitialAdClickedEvent(const Platform::Mediation::AdInfo& info);
    void InterstitialAdOpenedEvent(const Platform::Mediation::AdInfo& info);
    void InterstitialAdClosedEvent(const Platform::Mediation::AdInfo& info);
    void InterstitialAdLoadFailedEvent(const Platform::Mediation::AdError& error);

private:
    InterstitialAdManager();

    Engine::Task<> ShowSequence(std::string intersSource, std::function<void()> callback, bool isResumeAd);
    Engine::Task<> RetryLoad(Platform::Mediation::AdError error);
    // The game's frame rate: what a frame-rate meter in the scene measures now, recorded as
    // "last_fps"; without a meter, the last recorded value.
    int GameFPS();

    std::function<void()> _callbackEndInter;
    bool isShowingAds_ = false;
    std::string _currentIntersSource;
    inline static std::unique_ptr<InterstitialAdManager> _instance;
    int retryAttempt = 0;
    // A request holds the manager from storing its completion until that completion is called:
    // through the resume request's wait and while its ad is on screen.
    bool requestInFlight_ = false;
};

}  // namespace MainGame::Services::AdsService::Manager
