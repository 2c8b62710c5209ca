// Ease curves as pure functions of normalised time t in [0, 1] (0 maps to 0, 1 maps to 1).
#pragma once

namespace Engine {

enum class Ease { Linear, OutBack, OutCubic, InOutQuad, InQuad, OutQuad, InCubic, InOutCubic, InBack };

float Evaluate(Ease ease, float t);

}  // namespace Engine
