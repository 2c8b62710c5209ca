// Builds the toast from code, for content and tests: a root canvas drawn over every other
// layer, carrying the ToastUIScript, with a container near the bottom of the screen holding
// the glow and the label. Build it at the root, so that it can survive scene changes.
#pragma once

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"

namespace PalloxLibs::ToastUI {

class ToastUIBuilder {
public:
    // Above the game's screens, popups and their fade layers.
    static constexpr int kSortingOrder = 30000;
    static constexpr int kFontSize = 44;

    // The toast as a template named `name`.
    static Engine::Template MakeTemplate(std::string name = "ToastUI");
    // Builds the toast at the root of the active scene and wakes it; returns its object, which
    // is already marked for removal when a toast existed before it.
    static Engine::GameObject& Build();
};

}  // namespace PalloxLibs::ToastUI
