/*
 * Computes each curve directly as a polynomial of the clamped time, keeping no state.
 */
#include "Engine/Core/Ease.h"

#include <algorithm>

namespace Engine {

float Evaluate(Ease ease, float t) {
    // Times outside the range hold the end values, so 1.3 gives 1.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f;  // the usual overshoot of "back" curves, about 10%
    constexpr float c3 = c1 + 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = -2 * t + 2;
        return 1 - u * u * u / 2;
    }
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
        // u runs from -1 to 0. At t = 0.5 it is -0.5 and the result about 1.09, already past the
        // target.
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

}  // namespace Engine
