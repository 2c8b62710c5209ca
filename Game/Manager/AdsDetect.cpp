#include "Game/Manager/AdsDetect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Input.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/AfkUI/AfkUI.h"
#include "Game/UI/LoadingWait/LoadingWaitUI.h"
#include "Game/UI/MasterUI.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace Game::Manager {
namespace {

using MainGame::Services::AdsService::AdService;
using MainGame::Services::Utils::ToolUtils;

bool IsActive(const Engine::Component* screen) { return screen && screen->gameObject().activeInHierarchy(); }

}  // namespace

void AdsDetect::Start() {
    const float now = Engine::Time::time();
    timeInter = now;
    // The idle time counts from the scene's first frame too: a menu scene that comes long after
    // the application's start (a slow consent answer, a reload) must not greet the player with
    // an ad countdown before they have had 15 s to touch anything.
    timeAfk = now;
    UI::MasterUI* host = UI::MasterUI::Global.get();
    if (!host) return;
    inGameUI = host->Get<UI::InGameUI::InGameUI>();
    rateMeUI = host->Get<UI::RateMeUI::RateMeUI>();
}

void AdsDetect::Update() {
    const float now = Engine::Time::time();
    auto* ads = AdService::instance.get();
    if (!ads || !ads->IsAvailableInter() || !ToolUtils::IsInternetAvailable()) {
        timeAfk = now;
        timeInter = now;
        return;
    }
    if (IsActive(inGameUI.get())) timeAfk = now;
    else timeInter = now;
    if (Engine::Input::GetMouseButtonDown(0)) timeAfk = now;

    if (now - timeInter > kStageSeconds) {
        timeAfk = now;
        timeInter = now;
        ShowCountdown(true);
    }
    if (now - timeAfk > kIdleSeconds && !IsActive(rateMeUI.get())) {
        timeAfk = now;
        ShowCountdown(false);
    }
}

void AdsDetect::ShowCountdown(bool isInter) {
    UI::MasterUI* host = UI::MasterUI::Global.get();
    if (!host) return;
    auto* countdown = host->Get<UI::AfkUI::AfkUI>();
    if (!countdown) return;
    countdown->StatusInter(isInter);
    host->Show<UI::AfkUI::AfkUI>();
}

bool AdsDetect::IsResumeAd() const {
    Platform::Device* device = Platform::Device::CurrentOrNull();
    if (!device) return false;
    using MainGame::Services::AdsService::Manager::InterstitialAdManager;
    using MainGame::Services::AdsService::Manager::RewardedAdManager;
    return MainGame::Services::AnalyticsConfigService::RemoteValues::GetBool(
               MainGame::Constants::ConfigConstants::KeyResumeAdsEnabled) &&
           !InterstitialAdManager::Instance().IsShowingAds() && device->mediation().IsInterstitialReady() &&
           !RewardedAdManager::Instance().IsShowingAds();
}

void AdsDetect::OnApplicationPause(bool paused) {
    if (paused) return;
    UI::MasterUI* host = UI::MasterUI::Global.get();
    const UI::InGameUI::InGameUI* stage = host ? host->Get<UI::InGameUI::InGameUI>() : nullptr;
    const PrefManager* prefs = PrefManager::Global.get();
    if (!prefs) return;
    const int n = prefs->Level();
    // The first stage start is still ahead (1), or the player is in their first stage (2 on it).
    if (!(n >= 3 || (n == 2 && !IsActive(stage)))) return;
    if (!IsResumeAd()) return;
    ToolUtils::DelayFunction(*this, [self = Engine::Ref<AdsDetect>(this)] {
        if (AdsDetect* detect = self.get()) detect->ResumeStep();
    }, kResumeDelaySeconds);
}

void AdsDetect::ResumeStep() {
    auto* ads = AdService::instance.get();
    if (!ads) return;
    if (ads->IsBannerClicked()) {
        // The player left through a banner they clicked: no ad for coming back from it.
        ads->ResetBannerClicked();
        return;
    }
    if (UI::MasterUI* host = UI::MasterUI::Global.get()) host->Show<UI::LoadingWait::LoadingWaitUI>();
}

}  // namespace Game::Manager
