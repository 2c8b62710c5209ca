/*
 * Builds the game's ad service on a fresh object and wraps it in a SoakFacade, whose callbacks let
 * the soak read the managers' flags and steer the app-open offer. The keep member ties the
 * service's life to the facade.
 */
#include "tools/soak/GameFacade.h"

#include "Engine/Core/GameObject.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/OpenAdsManager.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"

namespace Soak {

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::OpenAdsManager;
using MainGame::Services::AdsService::Manager::OpenAdsState;
using MainGame::Services::AdsService::Manager::RewardedAdManager;

SoakFacade MakeGameFacade(Engine::Runtime& /*runtime*/, Platform::Device& /*device*/) {
    // A facade of an earlier run in this process would answer for the old device.
    AdService::ResetForTests();
    auto& object = Engine::GameObject::Create("AdService");
    AdService& service = object.AddComponent<AdService>();
    SoakFacade facade;
    facade.service = &service;
    // The manager is looked up at each read, so no reference to one is held across a reset.
    facade.flags.interstitial = [] { return InterstitialAdManager::Instance().IsShowingAds(); };
    facade.flags.rewarded = [] { return RewardedAdManager::Instance().IsShowingAds(); };
    facade.offerAppOpen = [] { OpenAdsManager::Instance().LoadAndShowIfAvailable(); };
    facade.appOpenSettled = [] { return OpenAdsManager::Instance().openAdsState != OpenAdsState::Loading; };
    facade.endAppOpenOffer = [] { OpenAdsManager::Instance().DontShowOpenAds = true; };
    Engine::Ref<Engine::GameObject> ref(&object);
    // A shared_ptr made from nullptr with a deleter still runs that deleter when its last copy
    // goes. The object may have been destroyed by then, so the Ref is asked first.
    facade.keep = std::shared_ptr<void>(nullptr, [ref](void*) {
        AdService::ResetForTests();
        if (auto* o = ref.get()) Engine::Destroy(o);
    });
    return facade;
}

}  // namespace Soak
