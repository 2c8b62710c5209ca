/*
 * Builds the polygon for the filled part of a unit square. Pairs of method and origin that do not
 * fit are refused first, then the empty and full cases are settled. What remains is a rectangle
 * for the straight fills, or for the radial one a fan of the centre, the start point, the corners
 * passed and the end point.
 */
#include "Engine/Render/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Engine::Render {

namespace {

const char* Name(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal: return "Horizontal";
        case FillMethod::Vertical: return "Vertical";
        case FillMethod::Radial360: return "Radial360";
    }
    return "?";
}

const char* Name(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Left: return "Left";
        case FillOrigin::Right: return "Right";
        case FillOrigin::Bottom: return "Bottom";
        case FillOrigin::Top: return "Top";
    }
    return "?";
}

void Rect(float left, float top, float right, float bottom, std::vector<Vec2>& out) {
    // The corners run clockwise on screen from the top left.
    out.assign({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Where the ray from the centre at `degrees` from `start` (turning clockwise on screen when
// `sign` is 1) leaves the unit square.
Vec2 EdgePoint(Vec2 start, double degrees, double sign) {
    const double radians = sign * degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // With y down, this turn is clockwise on screen for a positive angle.
    const double dx = start.x * c - start.y * s;
    const double dy = start.x * s + start.y * c;
    // Stretches the ray until its larger component is 0.5, which puts it on the nearest side. From
    // the top at 45 degrees clockwise, dx and dy are about 0.707 and -0.707, so the point is (1,
    // 0), the top right corner. A turned unit vector has a component of at least 0.707, so the
    // divisor is never zero.
    const double reach = 0.5 / std::max(std::abs(dx), std::abs(dy));
    // The clamp removes rounding that would land just outside the square.
    return {static_cast<float>(std::clamp(0.5 + dx * reach, 0.0, 1.0)),
            static_cast<float>(std::clamp(0.5 + dy * reach, 0.0, 1.0))};
}

}  // namespace

void BuildFillShape(FillMethod method, FillOrigin origin, float amount, bool clockwise, std::vector<Vec2>& out) {
    const bool fits = method == FillMethod::Radial360 ||
                      (method == FillMethod::Horizontal && (origin == FillOrigin::Left || origin == FillOrigin::Right)) ||
                      (method == FillMethod::Vertical && (origin == FillOrigin::Bottom || origin == FillOrigin::Top));
    // Tested before the amount, so a wrong pair throws even when nothing would be filled, and
    // `out` is left as it was.
    if (!fits) {
        throw std::invalid_argument(std::string("Render: fill method ") + Name(method) + " cannot start at " +
                                    Name(origin));
    }
    out.clear();
    if (!(amount > 0.0f)) return;  // also NaN
    if (amount >= 1.0f) {
        Rect(0.0f, 0.0f, 1.0f, 1.0f, out);
        return;
    }
    switch (method) {
        case FillMethod::Horizontal:
            // From the right, an amount of 0.25 covers x from 0.75 to 1.
            origin == FillOrigin::Left ? Rect(0.0f, 0.0f, amount, 1.0f, out) : Rect(1.0f - amount, 0.0f, 1.0f, 1.0f, out);
            return;
        case FillMethod::Vertical:
            origin == FillOrigin::Top ? Rect(0.0f, 0.0f, 1.0f, amount, out) : Rect(0.0f, 1.0f - amount, 1.0f, 1.0f, out);
            return;
        case FillMethod::Radial360: break;
    }

    // These are unit directions from the centre; y grows downwards, so the bottom is +1.
    Vec2 start{};
    switch (origin) {
        case FillOrigin::Left: start = {-1.0f, 0.0f}; break;
        case FillOrigin::Right: start = {1.0f, 0.0f}; break;
        case FillOrigin::Bottom: start = {0.0f, 1.0f}; break;
        case FillOrigin::Top: start = {0.0f, -1.0f}; break;
    }
    const double sign = clockwise ? 1.0 : -1.0;
    const double sweep = static_cast<double>(amount) * 360.0;
    // The centre comes first because it sees the whole region even when a sweep over 180 degrees
    // makes it concave. Half a turn from the top adds the corners at 45 and 135 degrees and ends
    // at (0.5, 1). A sweep of exactly 45 gets its corner from the last push alone, as the loop's
    // test is strict.
    out.push_back({0.5f, 0.5f});
    out.push_back(EdgePoint(start, 0.0, sign));
    // The sweep starts mid-edge, so it passes a corner every 90 degrees from 45.
    for (double corner = 45.0; corner < sweep; corner += 90.0) out.push_back(EdgePoint(start, corner, sign));
    out.push_back(EdgePoint(start, sweep, sign));
}

}  // namespace Engine::Render
