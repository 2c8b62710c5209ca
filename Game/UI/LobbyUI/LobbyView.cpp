/*
 * Ties the banner to this component's enabled state and runs two timers from Update, one for the
 * collapsible banner and one for the rate-me prompt. Start must come first: it finds the screens
 * that hold the timers back, starts both clocks and stores the remote values. A clock restarts
 * only when its timer fires, so a timer that was held back past its time fires on the first frame
 * its screen is gone.
 */
#include "Game/UI/LobbyUI/LobbyView.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/RateMeUI/RateMeUI.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"

namespace Game {
namespace {

using MainGame::Constants::ConfigConstants;
using MainGame::Services::AnalyticsConfigService::RemoteValues;
using MainGame::Services::Utils::GameLogger;

MainGame::Services::AdsService::IAdService* Ads() { return MainGame::Services::AdsService::AdService::instance.get(); }

// The built screen whose class has the simple name `className`; none when the host has none.
UI::ScreenUI* BuiltScreenNamed(UI::MasterUI& host, std::string_view className) {
    // Screens are looked for under screenParent when the host has one, otherwise directly under
    // the host.
    Engine::GameObject& parent = host.screenParent ? host.screenParent->gameObject() : host.gameObject();
    for (int i = 0; i < parent.childCount(); ++i) {
        Engine::GameObject& child = parent.GetChild(i);
        if (!child.IsAlive()) continue;
        // Hidden screens match too, which Start needs, as it looks only once and the screen may
        // not be up then. The first match in child order wins.
        if (auto* screen = child.GetComponent<UI::ScreenUI>(); screen && screen->GetType().name() == className) return screen;
    }
    return nullptr;
}

}  // namespace

bool LobbyView::Showing(const UI::ScreenUI* screen) { return screen && screen->gameObject().activeSelf(); }

void LobbyView::OnEnable() {
    if (auto* ads = Ads()) ads->DisplayBanner();
}

void LobbyView::OnDisable() {
    if (auto* ads = Ads()) ads->HideBanner();
}

void LobbyView::Start() {
    if (UI::MasterUI* host = UI::MasterUI::Global.get()) {
        afkUI = BuiltScreenNamed(*host, kIdleCountdownScreen);
        inGameUI = host->Get<UI::InGameUI::InGameUI>();
    } else {
        GameLogger::LogError("LobbyView: there is no screen host; the lobby cannot tell which screens are up");
    }
    // Both clocks start now, not at zero, so earlier game time does not count: a view starting at
    // 400 s first prompts at 700 s.
    const double now = runtime().time().time;
    timeRateMe = now;
    timeLoadCollap = now;
    collapInterval = static_cast<float>(RemoteValues::GetLong(ConfigConstants::KeyCollapsibleBannerReloadTime));
    isShowCollap = RemoteValues::GetBool(ConfigConstants::KeyCollapsibleBannerEnabled);
    // A true FirstTimeOpen means the first launch has already been reported; false means the
    // report is still due.
    Manager::PrefManager* prefs = Manager::PrefManager::Global.get();
    if (!prefs) {
        GameLogger::LogError("LobbyView: there is no PrefManager, so the first launch is not reported");
    } else if (!prefs->FirstTimeOpen()) {
        // On this component: the report and its mark go together, or neither happens.
        MainGame::Services::Utils::ToolUtils::DelayFunction(
            *this,
            [] {
                MainGame::GameService::Tracking::GameTrackingService::Instance().FirstOpen();
                // Looked up again, since the manager seen in Start may be gone once the delay is
                // over.
                if (Manager::PrefManager* p = Manager::PrefManager::Global.get()) p->SetFirstTimeOpen(true);
            },
            kFirstOpenDelaySeconds);
    }
    isShowRating = RemoteValues::GetBool(ConfigConstants::KeyRatingPopup);
}

void LobbyView::Update() {
    const double now = runtime().time().time;
    if (now - timeLoadCollap > collapInterval && isShowCollap && !Showing(inGameUI.get())) {
        // Restarted before the device check, so without a device the next try still waits a full
        // interval.
        timeLoadCollap = now;
        // The banner lives on the device; a lobby outliving it (the program's end) loads none.
        if (Platform::Device::CurrentOrNull())
            MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager::Instance().LoadAndShowBanner();
    }
    // If the countdown screen covers 290 s to 320 s on this clock, the prompt comes at 320 s and
    // the next is due 300 s after that.
    if (now - timeRateMe >= kRateMeSeconds && isShowRating && !Showing(afkUI.get())) {
        timeRateMe = now;
        if (UI::MasterUI* host = UI::MasterUI::Global.get()) host->Show<UI::RateMeUI::RateMeUI>();
    }
}

}  // namespace Game
