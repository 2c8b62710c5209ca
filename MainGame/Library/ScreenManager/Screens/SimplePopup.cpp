/*
 * Copies the popup's message fields onto its labels and buttons when it is shown, and turns the
 * first tap into one action followed by hiding. Both buttons lead to Answer, which keeps that
 * single-answer rule.
 */
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"

#include "Engine/Core/GameObject.h"

namespace ScreenMgr {
namespace {

void SetButtonLabel(Engine::Button& button, const std::string& text) {
    if (auto* label = button.gameObject().GetComponentInChildren<Engine::Text>(true)) label->text = text;
}

}  // namespace

void SimplePopup::OnShow() {
    if (content)
        if (Engine::Text* label = contentMessage.get()) label->text = *content;
    if (Engine::Text* label = titleMessage.get()) {
        if (title) label->text = *title;
        else label->gameObject().SetActive(false);
    }
    if (Engine::Button* button = positiveButton.get()) {
        SetButtonLabel(*button, positive.value_or(kDefaultPositive));
        // The action is read when the tap comes, so one assigned after OnShow still counts.
        button->onClick.AddListener([this] { Answer(positiveAction); });
    }
    if (Engine::Button* button = negativeButton.get()) {
        if (!negative) {
            button->gameObject().SetActive(false);
        } else {
            SetButtonLabel(*button, *negative);
            button->onClick.AddListener([this] { Answer(negativeAction); });
        }
    }
}

void SimplePopup::Answer(const std::function<void()>& action) {
    // The popup stays tappable while it closes: the first answer is the one that counts.
    if (answered_) return;
    // Set before the action runs, so an action that leads back here cannot answer a second time.
    answered_ = true;
    if (action) action();
    HideScreen();
}

}  // namespace ScreenMgr
