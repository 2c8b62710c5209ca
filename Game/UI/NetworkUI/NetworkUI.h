// The lost-connection screen: it stops game time (the loop clock, the countdowns, the fades)
// and offers one way on, a reload of the scene, which starts it afresh at time scale 1.
#pragma once

#include "Game/UI/ScreenUI.h"

namespace Game::UI::NetworkUI {

class NetworkUI : public ScreenUI {
    ENGINE_TYPE(NetworkUI, ScreenUI, "Game::UI::NetworkUI::NetworkUI")

public:
    static constexpr const char* kTitle = "No connection";
    static constexpr const char* kMessage = "Check your Wi-Fi or mobile data, then tap Retry.";

    void OnShow() override;
    // The retry button: loads the active scene again, by its name.
    void ReloadGame();
};

}  // namespace Game::UI::NetworkUI
