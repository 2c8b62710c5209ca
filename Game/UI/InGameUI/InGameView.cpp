#include "Game/UI/InGameUI/InGameView.h"

#include <cmath>

#include "Engine/Core/Runtime.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AdsService/Manager/BannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace Game::UI::InGameUI {

namespace {

using MainGame::Services::AdsService::Manager::BannerAdManager;
using MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager;

// The banners live on the device: when the program ends, the device goes before the scene
// (and a scene made without one has no banners to switch).
bool HasBanners() { return Platform::Device::CurrentOrNull() != nullptr; }

}  // namespace

void InGameView::OnEnable() {
    timer = runtime().time().time;
    minMultiply = 1;
    if (!HasBanners()) return;
    CollapsibleBannerAdManager::Instance().HideBanner();
    // Read now, never kept: a changed remote value counts from the next time the stage opens.
    if (MainGame::Services::AnalyticsConfigService::RemoteValues::GetBool(MainGame::Constants::ConfigConstants::KeyBannerEnabled)) {
        // On this component: a stage closed within the second shows no banner.
        MainGame::Services::Utils::ToolUtils::DelayFunction(*this, [] { BannerAdManager::Instance().DisplayBanner(); }, kBannerDelaySeconds);
    }
}

void InGameView::Update() {
    if (runtime().time().time - timer >= minMultiply * kSecondsPerMinute) {
        MainGame::GameService::Tracking::GameTrackingService::Instance().TimeStage(GameControl::CurrentChapterOrFirst(), minMultiply);
        ++minMultiply;
    }
    if (Engine::Image* bar = timePlayImg.get())
        if (Manager::AudioControl* clock = Manager::AudioControl::Global.get())
            bar->fillAmount = static_cast<float>(std::fmod(clock->TimePlay(), kBarCycleSeconds) / kBarCycleSeconds);
}

void InGameView::OnDisable() {
    minMultiply = 1;
    if (HasBanners()) BannerAdManager::Instance().HideBanner();
}

}  // namespace Game::UI::InGameUI
