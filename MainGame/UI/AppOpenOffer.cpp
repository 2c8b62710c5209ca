/*
 * Binds the offer's three functions to the ad manager; each looks up Instance() when called, so
 * building the offer does not touch the manager.
 */
#include "MainGame/UI/AppOpenOffer.h"

#include "MainGame/Services/AdsService/Manager/OpenAdsManager.h"

namespace MainGame::UI {

AppOpenOffer AppOpenOffer::Default() {
    using Services::AdsService::Manager::OpenAdsManager;
    return {[] { OpenAdsManager::Instance().LoadAndShowIfAvailable(); }, [] { return OpenAdsManager::Instance().openAdsState; },
            [] { OpenAdsManager::Instance().DontShowOpenAds = true; }};
}

}  // namespace MainGame::UI
