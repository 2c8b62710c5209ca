#include "Engine/Render/TileSpans.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

bool SplitTileSpan(float pixelFrom, float pixelTo, double offset, double repeat, std::vector<TileSpan>& out) {
    if (!std::isfinite(pixelFrom) || !std::isfinite(pixelTo) || !std::isfinite(offset) || !std::isfinite(repeat) ||
        std::abs(repeat) > kMaxTilesPerAxis) {
        return false;
    }
    const double from = std::round(static_cast<double>(pixelFrom));
    const double to = std::round(static_cast<double>(pixelTo));
    if (!(to > from)) return true;

    // Only the fraction of the offset matters; dropping the whole tiles keeps precision when an
    // offset has scrolled far.
    const double start = offset - std::floor(offset);
    const double end = start + repeat;
    if (end == start) {  // no repeat at all, or too little to register
        const auto uv = static_cast<float>(start);
        out.push_back(TileSpan{static_cast<float>(from), static_cast<float>(to), uv, uv});
        return true;
    }

    const double step = repeat > 0.0 ? 1.0 : -1.0;
    auto pixelAt = [&](double u) { return std::round(from + (u - start) / repeat * (to - from)); };
    double u = start;
    double pixel = from;
    while (step > 0.0 ? u < end : u > end) {
        // The tile that the texture coordinates just past `u` fall in, and where it ends.
        const double tile = step > 0.0 ? std::floor(u) : std::ceil(u) - 1.0;
        const double boundary = step > 0.0 ? tile + 1.0 : tile;
        const bool last = step > 0.0 ? boundary >= end : boundary <= end;
        const double next = last ? end : boundary;
        const double nextPixel = last ? to : pixelAt(next);
        if (nextPixel > pixel) {
            out.push_back(TileSpan{static_cast<float>(pixel), static_cast<float>(nextPixel),
                                   static_cast<float>(std::clamp(u - tile, 0.0, 1.0)),
                                   static_cast<float>(std::clamp(next - tile, 0.0, 1.0))});
            pixel = nextPixel;
        }
        u = next;
    }
    return true;
}

}  // namespace Engine::Render
