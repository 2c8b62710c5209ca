// The geometry of a tiled picture along one axis: where each tile (or piece of a tile) falls on
// whole pixels, and which part of the texture it shows. Piece edges are shared exactly, so
// tiles meet without gaps or overlaps on any renderer, and the texture coordinate of a pixel
// moves with the offset, so a scrolling offset scrolls smoothly.
#pragma once

#include <vector>

namespace Engine::Render {

struct TileSpan {
    float from = 0.0f;  // pixel edges, whole numbers
    float to = 0.0f;
    float uvFrom = 0.0f;  // texture coordinates within one tile, 0..1
    float uvTo = 0.0f;
};

// Most tiles along one axis; more is a mistake (and more than one per pixel would alias anyway).
inline constexpr double kMaxTilesPerAxis = 4096.0;

// Splits the pixel span [pixelFrom, pixelTo) (rounded to whole pixels) showing texture
// coordinates offset .. offset + repeat into pieces of one tile each, appended to `out`.
// False, with nothing appended, when the numbers are not finite or ask for too many tiles.
bool SplitTileSpan(float pixelFrom, float pixelTo, double offset, double repeat, std::vector<TileSpan>& out);

}  // namespace Engine::Render
