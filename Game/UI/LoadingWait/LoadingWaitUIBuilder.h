// Builds the loading-wait cover from code, for content and tests: a full-screen picture that
// takes every touch (Cover), "Welcome back!" (Message) and "One moment..." (Note) over it. It
// is up for half a second, until the resume interstitial is asked for. docs/objects.md lists
// the paths.
#pragma once

#include <memory>

#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"

namespace Game::UI::LoadingWait {

class LoadingWaitUIBuilder {
public:
    static constexpr const char* kNote = "One moment...";

    // The cover as a template named "LoadingWaitUI" (a modal screen of the host), showing
    // `background` darkened (none: a flat dark cover).
    static Engine::Template MakeTemplate(std::shared_ptr<Engine::Sprite> background = nullptr);
};

}  // namespace Game::UI::LoadingWait
