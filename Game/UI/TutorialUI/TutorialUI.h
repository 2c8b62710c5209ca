// How to play, above the lobby: a few illustrated steps and a way out. While it is up the
// medium rectangle ad takes the bottom banner's place; when it goes the banner comes back.
#pragma once

#include "Game/UI/ScreenUI.h"

namespace Game::UI::TutorialUI {

class TutorialUI : public ScreenUI {
    ENGINE_TYPE(TutorialUI, ScreenUI, "Game::UI::TutorialUI::TutorialUI")

public:
    // The banner hidden, then the medium rectangle shown.
    void OnShow() override;

protected:
    // The banner shown, then the medium rectangle hidden: once for each time the screen was
    // shown, so that building it hidden swaps nothing.
    void OnDisable() override;

private:
    bool swapped_ = false;
};

}  // namespace Game::UI::TutorialUI
