// The ad network's app-open ad, offered once per run while the loading screen loads the menu
// scene: it publishes how far it got (openAdsState), which the loading screen waits on, and
// shows a loaded ad only while the loading screen still waits (DontShowOpenAds lowered).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "MainGame/Services/AdsService/Manager/AdEnums.h"
#include "MainGame/Services/AdsService/Manager/AdManager.h"
#include "Platform/Ads/AdNetworkTypes.h"
#include "Platform/Ads/AppOpenAd.h"

namespace MainGame::Services::AdsService::Manager {

class OpenAdsManager final : public AdManager {
public:
    // Created on first use and kept for the process.
    static OpenAdsManager& Instance();
    // Tests only: drops the manager (and an ad it holds); the next Instance() makes a new one.
    static void ResetInstance();

    std::string_view GetKeyRemoteEnable() const override;

    // Loads an app-open ad and shows it when it arrives in time; once per run.
    void LoadAndShowIfAvailable();

    // Loading while a load is outstanding (or an ad came too late); then ShowFailed or ShowSuccess.
    OpenAdsState openAdsState = OpenAdsState::Loading;
    // Raised by the loading screen when it stops waiting: an ad that arrives later is not shown.
    bool DontShowOpenAds = false;

private:
    OpenAdsManager();

    void OnLoadCompleted(std::shared_ptr<Platform::AdNetwork::AppOpenAd> ad, std::optional<Platform::AdNetwork::AdError> error);
    void ReleaseAd();

    inline static std::unique_ptr<OpenAdsManager> _instance;
    // The ad on screen, kept until it closes (or fails to show), when it is destroyed.
    std::shared_ptr<Platform::AdNetwork::AppOpenAd> shownAd_;
};

}  // namespace MainGame::Services::AdsService::Manager
