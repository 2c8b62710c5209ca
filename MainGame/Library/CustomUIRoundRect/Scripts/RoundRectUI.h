// Settings for the rounded-rectangle look of the element it sits on: the colours of the button
// and its shadow, how round the shape is and how far the shadow reaches. Read by whatever draws
// the look; no behaviour of its own.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/Color.h"

namespace CustomBtn::Scripts {

class RoundRectUI : public Engine::Behaviour {
    ENGINE_TYPE(RoundRectUI, Engine::Behaviour, "CustomBtn::Scripts::RoundRectUI")

public:
    Engine::Color buttonColor{0, 0, 0, 1};
    Engine::Color shadowColor{0, 0, 0, 1};
    float shapeMultiplier = 2;
    Engine::Vec2 shadowMultiplier{1, 1};
};

}  // namespace CustomBtn::Scripts
