#include "Game/Manager/GameControl.h"

#include "Engine/Core/Runtime.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/BannerAdManager.h"

namespace Game {

int GameControl::CurrentChapterOrFirst() {
    const GameControl* holder = Global.get();
    return holder ? holder->currentChapter : kFirstChapter;
}

void GameControl::Awake() {
    if (auto* ads = MainGame::Services::AdsService::AdService::instance.get()) ads->LoadAds();
    // The mediated banner, also when the collapsible one is the chosen banner.
    MainGame::Services::AdsService::Manager::BannerAdManager::Instance().LoadAndShowBanner();
    runtime().SetTimeScale(1);
    Global = this;
}

}  // namespace Game
