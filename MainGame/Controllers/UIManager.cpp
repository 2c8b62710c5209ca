/*
 * Turns each request for a result or rating screen into a name and asks the screen manager to show
 * it. The three public calls all pass through Open, which logs a missing manager or a
 * ScreenManagerError and returns normally. GameManager relies on that return to reset its counter
 * after asking for a screen.
 */
#include "MainGame/Controllers/UIManager.h"

#include <string>

#include <fmt/format.h>

#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Controllers {

using Services::Utils::GameLogger;

std::string_view UIManager::NameOf(ScreenName screen) {
    switch (screen) {
        case ScreenName::GameWinScreen: return "GameWinScreen";
        case ScreenName::GameLoseScreen: return "GameLoseScreen";
        case ScreenName::RateMeDialog: return "RateMeDialog";
    }
    // Reached only by a value outside the enumerators; each of the three cases returns its name
    // above.
    return "";
}

void UIManager::Initial(UIManager& instanceObject) { Instance = &instanceObject; }

void UIManager::OpenGameWin() { Open(ScreenName::GameWinScreen); }
void UIManager::OpenGameLose() { Open(ScreenName::GameLoseScreen); }
void UIManager::OpenRateDialog() { Open(ScreenName::RateMeDialog); }

void UIManager::Open(ScreenName screen) {
    const std::string_view name = NameOf(screen);
    // Fetched on every call and not kept, so a manager that appears or goes between two calls is
    // noticed.
    ScreenMgr::ScreenManager* manager = ScreenMgr::ScreenManager::Instance.get();
    if (!manager) {
        GameLogger::LogError(fmt::format("UIManager: no screen manager to show {0}", name));
        return;
    }
    try {
        manager->Show(name);
    } catch (const ScreenMgr::ScreenManagerError& e) {
        // The library's own text says what is missing; the caller goes on without the screen.
        GameLogger::LogError(fmt::format("UIManager: {0} cannot be shown: {1}", name, e.what()));
    }
}

}  // namespace MainGame::Controllers
