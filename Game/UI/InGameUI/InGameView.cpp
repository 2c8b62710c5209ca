#include "Game/UI/InGameUI/InGameView.h"

#include <cmath>

#include "Engine/Core/Runtime.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/DirectBannerAds.h"
#include "Game/Manager/GameControl.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/ToolUtils.h"

namespace Game::UI::InGameUI {

using Manager::DirectBannerAds;

void InGameView::OnEnable() {
    DirectBannerAds::HideCollapsibleBanner();
    // Read now, never kept: a changed remote value counts from the next time the stage opens.
    if (MainGame::Services::AnalyticsConfigService::RemoteValues::GetBool(MainGame::Constants::ConfigConstants::KeyBannerEnabled)) {
        // On this component: a stage closed within the second shows no banner.
        MainGame::Services::Utils::ToolUtils::DelayFunction(*this, [] { DirectBannerAds::DisplayBanner(); }, kBannerDelaySeconds);
    }
    timer = runtime().time().time;
    minMultiply = 1;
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
    DirectBannerAds::HideBanner();
    minMultiply = 1;
}

}  // namespace Game::UI::InGameUI
