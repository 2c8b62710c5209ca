// The base of controls the player operates (buttons, sliders): they react only while they are
// interactable themselves and every canvas group above them lets them.
#pragma once

#include "Engine/Core/Component.h"

namespace Engine {

class Selectable : public Behaviour {
    ENGINE_TYPE(Selectable, Behaviour, "Engine::Selectable")

public:
    bool interactable = true;

    // Its own flag, and the canvas groups above it (up to one that ignores its parents).
    bool IsInteractable() const;
};

}  // namespace Engine
