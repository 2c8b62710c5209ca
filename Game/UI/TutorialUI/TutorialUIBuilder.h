// Builds the tutorial screen from code, for content and tests: a card above the room of the
// medium rectangle ad with four illustrated steps, each drawn with the stage's own pictures
// (drag a sound onto a character, tap to mute, hold for the volume, swipe down to give the
// sound back), a "GOT IT" button and a close cross, both closing the screen. docs/objects.md
// lists the paths.
#pragma once

#include <memory>

#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"

namespace Game::UI::TutorialUI {

struct TutorialArt {
    // A tray item's picture, a slot's empty character, a character with a sound and the mute icon.
    std::shared_ptr<Engine::Sprite> item;
    std::shared_ptr<Engine::Sprite> empty;
    std::shared_ptr<Engine::Sprite> character;
    std::shared_ptr<Engine::Sprite> muteIcon;
};

class TutorialUIBuilder {
public:
    static constexpr int kSteps = 4;

    // The tutorial as a template named "TutorialUI" (a modal screen of the host).
    static Engine::Template MakeTemplate(TutorialArt art);
};

}  // namespace Game::UI::TutorialUI
