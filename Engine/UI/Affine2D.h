// A 2D affine map (x' = a·x + c·y + tx, y' = b·x + d·y + ty): how an element's local space, in
// canvas units around its pivot, lands in screen pixels.
#pragma once

#include <cmath>
#include <optional>

#include "Engine/Core/Math.h"

namespace Engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise, y up.
    static Affine2D Rotation(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Images of the unit axes: their lengths are the scale along each axis.
    Vec2 xAxis() const { return {a, b}; }
    Vec2 yAxis() const { return {c, d}; }

    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    // None when the map squashes the plane (a zero scale), as nothing can be mapped back then.
    std::optional<Affine2D> Inverse() const {
        const float det = a * d - b * c;
        if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return std::nullopt;
        const float inv = 1.0f / det;
        return Affine2D{d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

}  // namespace Engine
