// A rectangle of the UI: a corner and a size, with y growing upwards, in canvas units or in
// screen pixels (origin bottom-left) as the function that gives it says.
#pragma once

#include "Engine/Core/Math.h"

namespace Engine {

struct Rect {
    float x = 0;  // left edge
    float y = 0;  // bottom edge
    float width = 0;
    float height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the left and bottom, excluded on the right and top, so that two
    // rectangles side by side never both hold a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace Engine
