#include "Game/UI/LobbyUI/LobbyUI.h"

#include <functional>
#include <utility>

#include <fmt/format.h>

#include "Game/Manager/GameControl.h"
#include "Game/UI/LobbyUI/LobbyView.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/SettingUI/SettingUI.h"
#include "Game/UI/TutorialUI/TutorialUI.h"
#include "MainGame/GameService/Audio/BackgroundMusic.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::UI::LobbyUI {
namespace {

using MainGame::Services::AdsService::Manager::RewardedState;
using MainGame::Services::Utils::GameLogger;

constexpr int kFirstChapter = 1;
constexpr int kSecondChapter = 2;

MainGame::GameService::Tracking::IGameTrackingService& Tracking() {
    return MainGame::GameService::Tracking::GameTrackingService::Instance();
}

MainGame::Services::AdsService::IAdService* Ads() { return MainGame::Services::AdsService::AdService::instance.get(); }

// The interstitial of `placement`, then `action`; without an ad service no ad is shown, which
// the facade answers by going on at once.
void ShowInterThen(const char* placement, std::function<void()> action) {
    if (auto* ads = Ads()) ads->ShowInter(placement, std::move(action));
    else action();
}

}  // namespace

void LobbyUI::StartGame(int level) {
    Engine::Ref<LobbyUI> self(this);
    auto open = [self, level] {
        if (LobbyUI* lobby = self.get()) lobby->OpenIngame(level);
    };
    if (level == kSecondChapter) {
        auto outcome = [open](RewardedState state) {
            switch (state) {
            case RewardedState::Completed: open(); break;
            case RewardedState::Skip: PalloxLibs::ToastUI::ToastUIScript::ShowToast(kAdSkippedToast); break;
            case RewardedState::NotAvailable: ShowInterThen(kPlayPlacement, open); break;
            }
        };
        if (auto* ads = Ads()) {
            ads->ShowReward(kChapter2Placement, outcome);
        } else {
            // No ad service, no video: the facade's NotAvailable, whose interstitial is not
            // shown either, so the chapter opens at once.
            outcome(RewardedState::NotAvailable);
        }
    } else if (level == kFirstChapter) {
        if (playCount == 0) OpenIngame(level);
        else ShowInterThen(kPlayPlacement, open);
    }
    ++playCount;
}

void LobbyUI::Init() {
    if (auto* view = GetComponent<LobbyView>()) view->SetEnabled(true);
    if (auto* music = GetComponent<MainGame::Services::BackgroundMusic>()) music->SetEnabled(true);
}

void LobbyUI::OpenTutorial() {
    if (MasterUI* host = Controller.get()) host->Show<TutorialUI::TutorialUI>();
}

void LobbyUI::OpenSetting() {
    if (MasterUI* host = Controller.get()) host->Show<SettingUI::SettingUI>();
}

void LobbyUI::OpenIngame(int level) {
    MasterUI* host = Controller.get();
    auto* stage = host ? host->Get<InGameUI::InGameUI>() : nullptr;
    if (!stage) {
        GameLogger::LogError(fmt::format("LobbyUI: there is no stage screen to open chapter {} on", level));
        return;
    }
    // A chapter the catalogue does not have would fill the tray from nowhere: the lobby stays.
    const size_t index = static_cast<size_t>(level - 1);
    if (!themeDataSO || index >= themeDataSO->listThemeData.size()) {
        GameLogger::LogError(fmt::format("LobbyUI: the theme catalogue has no chapter {}; the lobby stays", level));
        return;
    }
    host->ShowTransit<InGameUI::InGameUI>();
    // All before the stage shows, 0.3 s from now: it opens filled, on its chapter's background.
    stage->Setup(themeDataSO->listThemeData[index]);
    Tracking().StartStage(level);
    if (GameControl* holder = GameControl::Global.get()) holder->currentChapter = level;
    if (Manager::PrefManager* prefs = Manager::PrefManager::Global.get()) {
        const int n = prefs->Level();
        Tracking().StartLevel(n);
        prefs->SetLevel(n + 1);
    } else {
        GameLogger::LogError("LobbyUI: there is no PrefManager, so the level started is not counted");
    }
}

}  // namespace Game::UI::LobbyUI
