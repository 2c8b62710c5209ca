// The software compositor: draws prepared rasters and flat colours straight into a 32-bit
// surface in memory (an offscreen target or a window's surface), with SDL's blending rule
// (source over, the surface keeping straight alpha). Pictures come premultiplied in the
// surface's own channel order, so an unscaled draw is one multiply-add per pixel, an opaque
// one a copy, and a transparent texel costs a test. Turned or resized draws sample bilinearly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>

#include "Engine/Render/Color.h"
#include "Engine/Render/Raster.h"
#include "Engine/Render/RectF.h"
#include "Engine/Render/Vec2.h"

namespace Engine::Render {

// A premultiplied source multiplied by a colour: nothing to do, one factor for every channel
// (a fade), or a factor per channel.
struct Tint {
    enum class Kind { None, Uniform, PerChannel };
    Kind kind = Kind::None;
    std::uint32_t factor = 255;     // Uniform
    std::uint32_t lanes[4] = {255, 255, 255, 255};  // PerChannel: the factor of each byte, low to high

    static Tint Of(Color color, PixelLayout layout);
    std::uint32_t Apply(std::uint32_t p) const {
        if (kind == Kind::None) return p;
        if (kind == Kind::Uniform) return ScalePixel(p, factor);
        std::uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t x = ((p >> (i * 8)) & 0xFFu) * lanes[i] + 128u;
            out |= ((x + (x >> 8)) >> 8) << (i * 8);
        }
        return out;
    }
};

// Maps the centre of pixel (x, y) to raster coordinates (texels, continuous):
// u = u0 + (x + 0.5) * dudx + (y + 0.5) * dudy, and v alike.
struct TexelMap {
    double u0 = 0, v0 = 0;
    double dudx = 1, dvdx = 0;
    double dudy = 0, dvdy = 1;

    // Maps the rectangle `from` (pixels) onto `to` (texels), turned by `degrees` clockwise about `pivot`.
    static TexelMap Between(RectF from, RectF to, float degrees = 0.0f, Vec2 pivot = {0, 0});
    // Whether it only moves (no scale, no turn), by any amount.
    bool Shifted() const;
    // Whether every pixel centre lands on a texel centre at an offset of whole texels.
    std::optional<SDL_Point> WholeOffset() const;
};

class PixelCanvas {
public:
    // `pixels` rows of `stride` 32-bit pixels; the layout says where the colours sit.
    PixelCanvas(std::uint32_t* pixels, int stride, int width, int height, PixelLayout layout);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelLayout layout() const { return layout_; }

    // Sets every pixel of the clip to the straight colour, blending nothing.
    void Clear(Color color);
    // Where drawing may land; the whole surface when none.
    void SetClip(const std::optional<SDL_Rect>& clip);

    // A premultiplied colour over `rect`.
    void FillRect(SDL_Rect rect, std::uint32_t premultiplied);

    // Draws `raster` through `map` over the pixels of `area` — only those whose centres map
    // inside `window` (texels) when `insideOnly`. Taps are clamped to `window` when given, else
    // to the raster, so that a tile's edge does not bleed in the neighbour's texels.
    void Draw(const Raster& raster, const TexelMap& map, SDL_Rect area, const std::optional<RectF>& window, const Tint& tint,
              bool insideOnly = true);

    // Draws `raster` through `map` inside the polygon (pixel coordinates; drawn where pixel
    // centres fall inside, so neighbours sharing an edge meet exactly).
    void DrawPolygon(const Raster& raster, const TexelMap& map, std::span<const Vec2> polygon, const Tint& tint);

private:
    struct Source;
    void PaintRow(const Source& source, int y, int x0, int x1);
    SDL_Rect Clipped(SDL_Rect rect) const;

    std::uint32_t* pixels_;
    int stride_;
    int width_;
    int height_;
    PixelLayout layout_;
    SDL_Rect clip_;
};

}  // namespace Engine::Render
