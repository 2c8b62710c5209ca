// An axis-aligned rectangle in pixels: origin at the top-left, y growing downwards, as in SDL.
#pragma once

#include "Engine/Render/Vec2.h"

namespace Engine::Render {

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr bool empty() const { return !(w > 0.0f && h > 0.0f); }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    friend constexpr bool operator==(const RectF& a, const RectF& b) = default;
};

}  // namespace Engine::Render
