// Clips its object's subtree to its rectangle: nothing below it draws or takes hits outside it.
// The clip is the upright screen rectangle around the element, so a turned mask clips to the
// box around it.
#pragma once

#include "Engine/Core/Component.h"

namespace Engine {

class RectMask2D : public Behaviour {
    ENGINE_TYPE(RectMask2D, Behaviour, "Engine::RectMask2D")
};

}  // namespace Engine
