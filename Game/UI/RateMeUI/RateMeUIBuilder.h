// Builds the rate-me prompt from code, for content and tests: a card in the middle of the
// screen with five stars, a line asking for a rating, the rate button (the store page, then the
// prompt closes) and the later button (the prompt closes). docs/objects.md lists the paths.
#pragma once

#include "Engine/Core/Resources.h"

namespace Game::UI::RateMeUI {

class RateMeUIBuilder {
public:
    // The prompt as a template named "RateMeUI" (a modal screen of the host).
    static Engine::Template MakeTemplate();
};

}  // namespace Game::UI::RateMeUI
