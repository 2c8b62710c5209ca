// Builds the countdown screen from code, for content and tests: over a full-screen background
// (Bg, dimmed in idle mode) a card in the middle says what is coming (Card/Title), counts down
// in large digits (Card/CountTxt) and says what happens at 0 (Card/Note); below it the idle
// mode's KEEP PLAYING button (CancelButton) cancels the countdown. docs/objects.md lists the
// paths.
#pragma once

#include "Engine/Core/Resources.h"

namespace Game::UI::AfkUI {

class AfkUIBuilder {
public:
    // The countdown screen as a template named "AfkUI" (a modal screen of the host).
    static Engine::Template MakeTemplate();
};

}  // namespace Game::UI::AfkUI
