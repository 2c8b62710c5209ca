// A short cover shown when the player comes back to the game: half a second of game time after
// it is shown it asks the ad facade for the resume interstitial and removes itself.
#pragma once

#include "Game/UI/ScreenUI.h"

namespace Game::UI::LoadingWait {

class LoadingWaitUI : public ScreenUI {
    ENGINE_TYPE(LoadingWaitUI, ScreenUI, "Game::UI::LoadingWait::LoadingWaitUI")

public:
    static constexpr float kWaitSeconds = 0.5f;
    static constexpr const char* kMessage = "Welcome back!";

    void OnShow() override;
};

}  // namespace Game::UI::LoadingWait
