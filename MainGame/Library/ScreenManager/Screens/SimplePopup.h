// The library's message box: a title, a text and up to two buttons. Shown by
// BaseScreen::ShowPopupMessage, which fills the fields below before the popup's turn comes;
// OnShow puts them on the labels. Each button runs its action and then hides the popup; a
// popup answers once, so a second tap while it closes does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/ScreenManager/Screens/Popup.h"

namespace ScreenMgr {

class SimplePopup : public Popup {
    ENGINE_TYPE(SimplePopup, Popup, "ScreenMgr::SimplePopup")

public:
    static constexpr const char* kDefaultPositive = "OK";

    // The message; none keeps the template's text.
    std::optional<std::string> content;
    // The title; none hides the title label.
    std::optional<std::string> title;
    // The second button's label; none hides that button.
    std::optional<std::string> negative;
    // The first button's label; none reads "OK".
    std::optional<std::string> positive;
    std::function<void()> negativeAction;
    std::function<void()> positiveAction;

    // Authored.
    Engine::Ref<Engine::Text> contentMessage;
    Engine::Ref<Engine::Text> titleMessage;
    Engine::Ref<Engine::Button> negativeButton;
    Engine::Ref<Engine::Button> positiveButton;

protected:
    void OnShow() override;

private:
    void Answer(const std::function<void()>& action);

    bool answered_ = false;
};

}  // namespace ScreenMgr
