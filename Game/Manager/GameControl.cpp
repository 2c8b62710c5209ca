#include "Game/Manager/GameControl.h"

#include "Engine/Core/Runtime.h"
#include "Game/Manager/DirectBannerAds.h"
#include "MainGame/Services/AdsService/AdService.h"

namespace Game {

int GameControl::CurrentChapterOrFirst() {
    const GameControl* holder = Global.get();
    return holder ? holder->currentChapter : kFirstChapter;
}

void GameControl::Awake() {
    if (auto* ads = MainGame::Services::AdsService::AdService::instance.get()) ads->LoadAds();
    Manager::DirectBannerAds::LoadAndShowBanner();
    runtime().SetTimeScale(1);
    Global = this;
}

}  // namespace Game
