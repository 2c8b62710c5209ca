/*
 * Keeps the cash and the counter of one scene and reacts to their changes. Initial publishes the
 * surviving manager, loads the values and starts the delayed notification request. Every cash
 * change ends in SaveCash, which updates the observable and the stored preference together.
 * Counter changes come back through the subscription to OnNumberChanged, which opens a result
 * screen at either limit and resets the counter.
 */
#include "MainGame/Controllers/GameManager.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "MainGame/Controllers/UIManager.h"
#include "MainGame/GameService/Preference/GamePreference.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/NotificationService/NotificationManager.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Controllers {

using Services::Utils::GameLogger;

namespace {

int Saturated(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

GameManager::GameManager() : preferenceService(Scripts::GameService::Preference::GamePreference::Instance()) {}

void GameManager::Initial(GameManager& instanceObject) {
    // Publishes the survivor, while the calls below work on this instance. A duplicate therefore
    // loads its own values too, but its reminder finds it destroyed after the delay.
    instance_ = &instanceObject;
    InitGameData();
    RequestReminder().Forget();
}

void GameManager::InitGameData() {
    cashData.SetValue(preferenceService->GetCash());
    // Must come before Subscribe: the counter is created at 0, which is the lose number, and a
    // rule that saw it would open the lose screen.
    numberValue.SetValue(kStartNumber);
    counterRule_ = numberValue.Subscribe([this](int value) { OnNumberChanged(value); });
}

void GameManager::OnNumberChanged(int value) {
    // Values 1 to 9 end here. An increase from 9 gives 10, opens the win screen and leaves the
    // counter at 5; the reset happens even when no UI manager is there.
    if (value > kLoseNumber && value < kWinNumber) return;
    if (Interfaces::IUIManager* ui = UIManager::Instance.get()) {
        if (value >= kWinNumber) ui->OpenGameWin();
        else ui->OpenGameLose();
    } else {
        GameLogger::LogError(fmt::format("GameManager: no UI manager to open the {0} screen", value >= kWinNumber ? "win" : "lose"));
    }
    // Notifies this rule again, with a value it leaves alone.
    numberValue.SetValue(kStartNumber);
}

void GameManager::SaveCash(int cash) {
    cashData.SetValue(cash);
    preferenceService->SetCash(cash);
}

int GameManager::GetCash() { return cashData.Value(); }

// Widened before adding: 2147483647 + 1 would overflow an int, but here gives 2147483648, which
// Saturated cuts back to 2147483647.
void GameManager::AddCash(int value) { SaveCash(Saturated(int64_t{GetCash()} + value)); }

void GameManager::MinusCash(int value) { SaveCash(Saturated(int64_t{GetCash()} - value)); }

void GameManager::IncreaseNumber() { numberValue.SetValue(numberValue.Value() + 1); }

void GameManager::DecreaseNumber() { numberValue.SetValue(numberValue.Value() - 1); }

void GameManager::ReloadScene() { Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneName()); }

void GameManager::OnApplicationPause(bool paused) {
    GameLogger::Log(fmt::format("On Application Pause {0}", paused ? "True" : "False"));
    if (paused) return;
    if (auto* ads = Services::AdsService::AdService::instance.get()) ads->ShowResumeAds();
    else GameLogger::LogError("GameManager: no ad service to offer the resume ad");
}

Engine::Task<> GameManager::RequestReminder() {
    // Taken before the wait, because the manager may be destroyed during it; after the wait only
    // the pointer from this Ref is used, not this.
    const Engine::Ref<GameManager> self(this);
    co_await Engine::Delay(kReminderDelayMs);
    GameManager* manager = self.get();
    if (!manager) co_return;
    Services::NotificationService::NotificationManager notifications;
    manager->StartCoroutine(notifications.CheckRegisterNotificationChannel());
}

}  // namespace MainGame::Controllers
