// The template lobby: read-outs of the game manager's counter, the cash and the stored level,
// and the buttons that drive the counter and try the message popup and both ways of asking
// for a rating.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Observable.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace MainGame::UI {

class LobbyScreen : public ScreenMgr::BaseScreen {
    ENGINE_TYPE(LobbyScreen, ScreenMgr::BaseScreen, "MainGame::UI::LobbyScreen")

public:
    static constexpr const char* kTestPopupMessage = "This is a test popup message";

    // Authored read-outs.
    Engine::Ref<Engine::Text> numberValue;
    Engine::Ref<Engine::Text> cashValue;
    Engine::Ref<Engine::Text> levelTxt;

    // Buttons.
    void IncreaseNumber();
    void DecreaseNumber();
    void TestPopup();
    void TestNativeReview();
    void TestDialogReview();

protected:
    void Start() override;

private:
    Engine::Subscription number_;
    Engine::Subscription cash_;
};

}  // namespace MainGame::UI
