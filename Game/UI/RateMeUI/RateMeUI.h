// The rate-me prompt that the lobby puts up every five minutes: rate the game in the store,
// or close the prompt.
#pragma once

#include "Game/UI/ScreenUI.h"

namespace Game::UI::RateMeUI {

class RateMeUI : public ScreenUI {
    ENGINE_TYPE(RateMeUI, ScreenUI, "Game::UI::RateMeUI::RateMeUI")

public:
    // The prompt's rate button: the game's page in the store.
    void RateMe();
};

}  // namespace Game::UI::RateMeUI
