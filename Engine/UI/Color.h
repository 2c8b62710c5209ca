// The colour of UI elements: the drawing module's colour, float channels 0..1, straight alpha.
#pragma once

#include "Engine/Render/Color.h"

namespace Engine {

using Color = Render::Color;

}  // namespace Engine
