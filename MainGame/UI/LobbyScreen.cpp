/*
 * Connects the lobby's labels and buttons to the game manager, the UI manager and the review
 * service. The counter and the cash follow their observables, while the level is read once in
 * Start and does not follow later changes.
 */
#include "MainGame/UI/LobbyScreen.h"

#include <string>

#include <fmt/format.h>

#include "MainGame/Controllers/GameManager.h"
#include "MainGame/Controllers/UIManager.h"
#include "MainGame/GameService/Preference/GamePreference.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::UI {

using Services::Utils::GameLogger;

namespace {

// Writes each value into the label while the label lives.
auto ShowIn(const Engine::Ref<Engine::Text>& label) {
    // The lambda holds its own copy of the reference, because it is called long after this
    // function returns; a value that arrives once the label is destroyed is dropped.
    return [label](const int& value) {
        if (Engine::Text* text = label.get()) text->text = std::to_string(value);
    };
}

}  // namespace

void LobbyScreen::Start() {
    if (auto* game = Controllers::GameManager::Instance().get()) {
        number_ = game->CurrentNumber().Subscribe(ShowIn(numberValue));
        cash_ = game->CurrentCash().Subscribe(ShowIn(cashValue));
    } else {
        GameLogger::LogError("LobbyScreen: no game manager to show the counter and the cash");
    }
    // Outside the manager test, so the level appears even without a game manager. A stored level
    // of 7 reads "LEVEL 7".
    if (Engine::Text* label = levelTxt.get())
        label->text = fmt::format("LEVEL {0}", Scripts::GameService::Preference::GamePreference::Instance()->GetLevel());
}

void LobbyScreen::IncreaseNumber() { Controllers::GameManager::Instance()->IncreaseNumber(); }

void LobbyScreen::DecreaseNumber() { Controllers::GameManager::Instance()->DecreaseNumber(); }

void LobbyScreen::TestPopup() { ShowPopupMessage(std::string(kTestPopupMessage)); }

void LobbyScreen::TestNativeReview() {
    // The fallback opens the rating dialog of the scene that asked.
    const Engine::Ref<Controllers::Interfaces::IUIManager> ui = Controllers::UIManager::Instance;
    // The reference is taken at the press and tested when the fallback runs, so nothing opens if
    // that manager is gone by then.
    Services::RatingService::InAppReviewService::instance->RateAndReview([ui] {
        if (auto* manager = ui.get()) manager->OpenRateDialog();
    });
}

void LobbyScreen::TestDialogReview() { Controllers::UIManager::Instance->OpenRateDialog(); }

}  // namespace MainGame::UI
