// Builds the lost-connection screen from code, for content and tests: a dark full-screen
// backdrop that takes every touch (Bg), and on it a card with a character waiting for its
// sound (Card/Picture), "No connection" (Card/Title), what to do (Card/Message) and the RETRY
// button (Card/RetryButton) that reloads the scene. docs/objects.md lists the paths.
#pragma once

#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"

namespace Game::UI::NetworkUI {

class NetworkUIBuilder {
public:
    // The size the picture is drawn at, in canvas units (the characters' 5 : 6).
    static constexpr Engine::Vec2 kPictureSize{250, 300};

    // The screen as a template named "NetworkUI" (a modal screen of the host); `picture` is
    // drawn above the title (none: the card has no picture).
    static Engine::Template MakeTemplate(std::shared_ptr<Engine::Sprite> picture = nullptr);
};

}  // namespace Game::UI::NetworkUI
