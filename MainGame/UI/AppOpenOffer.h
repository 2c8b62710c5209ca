// The app-open ad as the start-up sequence drives it: offered once after the analytics wait,
// watched while the menu scene loads, and forbidden once the loading screen stops waiting.
// The loading screen holds one; tests give it their own functions to time each state.
#pragma once

#include <functional>

#include "MainGame/Services/AdsService/Manager/AdEnums.h"

namespace MainGame::UI {

struct AppOpenOffer {
    using OpenAdsState = Services::AdsService::Manager::OpenAdsState;

    // Loads the app-open ad and shows it when it arrives while the loading screen still waits.
    std::function<void()> LoadAndShowIfAvailable;
    // Where the ad stands: Loading until it was shown or refused.
    std::function<OpenAdsState()> openAdsState;
    // Raises the manager's DontShowOpenAds: an ad that arrives from now on is not shown.
    std::function<void()> DontShowOpenAds;

    // The game's app-open ad manager.
    static AppOpenOffer Default();
};

}  // namespace MainGame::UI
