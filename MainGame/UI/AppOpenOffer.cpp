#include "MainGame/UI/AppOpenOffer.h"

#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::UI {

// This build has no app-open ad manager yet: the offer says at once that no ad will show
// (ShowFailed), which releases the loading screen as soon as the menu scene is loaded, just as
// a switched-off app-open ad does. Once the manager is in, this becomes:
//   using Services::AdsService::Manager::OpenAdsManager;
//   return {[] { OpenAdsManager::Instance().LoadAndShowIfAvailable(); },
//           [] { return OpenAdsManager::Instance().openAdsState; },
//           [] { OpenAdsManager::Instance().DontShowOpenAds = true; }};
AppOpenOffer AppOpenOffer::Default() {
    return {[] { Services::Utils::GameLogger::Log("LoadingScreen: no app-open ad manager in this build"); },
            [] { return OpenAdsState::ShowFailed; }, [] {}};
}

}  // namespace MainGame::UI
