/*
 * Runs a chapter start in a single Start call. The checks come first, so a missing stage screen,
 * catalogue or chapter logs an error and leaves the tray, the tracking and the preferences
 * untouched. After them, a missing GameControl or PrefManager skips only its own part.
 */
#include "content/Stage/StageOpener.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/MasterUI.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"

namespace Content {

void StageOpener::Start() {
    Game::UI::MasterUI* host = Game::UI::MasterUI::Global.get();
    auto* stage = host ? host->Get<Game::UI::InGameUI::InGameUI>() : nullptr;
    if (!stage) {
        Engine::Log::Error("StageOpener: there is no stage screen to open");
        return;
    }
    // Chapters count from 1, list entries from 0. Chapter 0 gives -1, which wraps to the largest
    // size_t, so the single bound check below also rejects numbers that are too low.
    const size_t index = static_cast<size_t>(chapter - 1);
    if (!stage->themeDataSO || index >= stage->themeDataSO->listThemeData.size()) {
        Engine::Log::Error(fmt::format("StageOpener: the theme catalogue has no chapter {}", chapter));
        return;
    }
    stage->Setup(stage->themeDataSO->listThemeData[index]);
    auto& tracking = MainGame::GameService::Tracking::GameTrackingService::Instance();
    tracking.StartStage(chapter);
    if (Game::GameControl* holder = Game::GameControl::Global.get()) holder->currentChapter = chapter;
    if (Game::Manager::PrefManager* prefs = Game::Manager::PrefManager::Global.get()) {
        // Read once and reported before the counter rises: at level 4, StartLevel gets 4 and 5 is
        // stored.
        const int level = prefs->Level();
        tracking.StartLevel(level);
        prefs->SetLevel(level + 1);
    }
}

}  // namespace Content
