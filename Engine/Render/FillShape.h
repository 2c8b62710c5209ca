// The part of an image that a fill amount shows, as a polygon in the unit square (y down).
#pragma once

#include <vector>

#include "Engine/Render/FillMethod.h"
#include "Engine/Render/Vec2.h"

namespace Engine::Render {

// Replaces `out` with the filled region's polygon, whose first corner sees every other one, so
// it can be drawn as a fan of triangles from it. Empty for an amount of 0 or less; the whole
// square for 1 or more. `clockwise` (as seen on screen) matters to Radial360 only. Throws
// std::invalid_argument for an origin the method does not take.
void BuildFillShape(FillMethod method, FillOrigin origin, float amount, bool clockwise, std::vector<Vec2>& out);

}  // namespace Engine::Render
