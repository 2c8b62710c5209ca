/*
 * Builds, resizes and converts pictures held as premultiplied 32-bit pixels. A surface comes in
 * through FromSurface, which brings it to RGBA32 and packs each pixel through Premultiply; Resized
 * then makes other sizes from the tap lists of MakeTaps, one list per axis. Whatever fills the
 * pixels must leave opaque and solid in step with them: FromSurface and the general path of
 * Resized run Inspect last, while the flat path and Reorder carry the values over. Failures come
 * back as an empty Raster, with no message.
 */
#include "Engine/Render/Raster.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/SurfacePtr.h"

namespace Engine::Render {

namespace {

// Only the three low bytes are accepted, as the top byte belongs to alpha; -1 makes
// PixelLayout::Of refuse the format.
int ShiftOf(Uint32 mask) {
    switch (mask) {
        case 0x000000FFu: return 0;
        case 0x0000FF00u: return 8;
        case 0x00FF0000u: return 16;
        default: return -1;
    }
}

// One axis of a resampling: for each target position, the source positions it reads and their
// weights (summing to 1).
struct Taps {
    std::vector<int> first;   // per target: index into the weights and the first source position
    std::vector<int> count;
    // source and weight run in parallel: target i owns the entries from first[i] up to first[i] +
    // count[i].
    std::vector<int> source;
    std::vector<float> weight;
};

// Both sizes must be at least 1, which Resized checks before it calls. Shrinking 3 to 2 gives
// scale 1.5: target 0 covers 0 to 1.5 and reads texel 0 with weight 2/3 and texel 1 with 1/3;
// target 1 reads texel 1 with 1/3 and texel 2 with 2/3.
Taps MakeTaps(int from, int to) {
    Taps taps;
    const double scale = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        taps.first.push_back(static_cast<int>(taps.source.size()));
        if (scale > 1.0) {
            // Shrinking: the source interval under target pixel i, each texel weighted by overlap.
            const double begin = i * scale;
            const double end = begin + scale;
            for (int s = static_cast<int>(std::floor(begin)); s < static_cast<int>(std::ceil(end)); ++s) {
                const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
                if (overlap <= 0.0) continue;
                // Rounding can push the end of the last interval a hair past the source, so the
                // index is held inside it.
                taps.source.push_back(std::clamp(s, 0, from - 1));
                taps.weight.push_back(static_cast<float>(overlap / scale));
            }
        } else if (scale <= 0.5) {
            // Growing more than twice: each texel stays a sharp block, as a picture that small is
            // drawn large for its texels (a pattern, a stripe), not to be smoothed away.
            taps.source.push_back(std::clamp(static_cast<int>((i + 0.5) * scale), 0, from - 1));
            // One tap of full weight means no blending. Going from 2 to 8, scale is 0.25, so
            // targets 0 to 3 read texel 0 and targets 4 to 7 read texel 1.
            taps.weight.push_back(1.0f);
        } else {
            // Growing a little: linear between the two nearest texel centres.
            const double centre = (i + 0.5) * scale - 0.5;
            // At the left edge the centre can be negative, so this must round down, not towards
            // zero. From 3 to 4, target 0 has centre -0.125, base -1 and t 0.875; both taps clamp
            // to texel 0 and their weights still sum to 1. An axis that keeps its size also comes
            // here, with t 0, and is copied unchanged.
            const double base = std::floor(centre);
            const double t = centre - base;
            const int s = static_cast<int>(base);
            taps.source.push_back(std::clamp(s, 0, from - 1));
            taps.weight.push_back(static_cast<float>(1.0 - t));
            taps.source.push_back(std::clamp(s + 1, 0, from - 1));
            taps.weight.push_back(static_cast<float>(t));
        }
        taps.count.push_back(static_cast<int>(taps.source.size()) - taps.first.back());
    }
    return taps;
}

}  // namespace

std::optional<PixelLayout> PixelLayout::Of(Uint32 sdlFormat) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_ISPIXELFORMAT_INDEXED(sdlFormat) || SDL_ISPIXELFORMAT_FOURCC(sdlFormat) ||
        !SDL_PixelFormatEnumToMasks(sdlFormat, &bpp, &r, &g, &b, &a) || bpp != 32 || SDL_BYTESPERPIXEL(sdlFormat) != 4) {
        return std::nullopt;
    }
    // No alpha mask is accepted too: the top byte is then unused, and pixels can still be written
    // with alpha there.
    if (a != 0 && a != 0xFF000000u) return std::nullopt;
    const PixelLayout layout{ShiftOf(r), ShiftOf(g), ShiftOf(b)};
    if (layout.rShift < 0 || layout.gShift < 0 || layout.bShift < 0) return std::nullopt;
    return layout;
}

// Adding 128 and then folding in the high byte gives c × a / 255 rounded to nearest without a
// division. For c 200 and a 128, x is 25728, and (25728 + 100) >> 8 is 100; the exact value is
// 100.39. A channel of 255 gives a itself, so no channel ends above its alpha.
std::uint32_t Premultiply(PixelLayout layout, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const auto scale = [a](std::uint8_t c) {
        const std::uint32_t x = static_cast<std::uint32_t>(c) * a + 128u;
        return static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
    };
    return layout.Pack(scale(r), scale(g), scale(b), a);
}

Raster Raster::FromSurface(SDL_Surface* surface, PixelLayout layout) {
    Raster out;
    if (!surface || surface->w <= 0 || surface->h <= 0) return out;
    SurfacePtr converted;
    SDL_Surface* rgba = surface;
    // RGBA32 names a byte order in memory, so p[0] to p[3] below are red, green, blue and alpha on
    // any machine. The converted copy is owned here and freed on return.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return out;
        rgba = converted.get();
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.layout = layout;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, which may be larger than width × 4; the raster's own rows are
        // packed without gaps.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            dst[x] = Premultiply(layout, p[0], p[1], p[2], p[3]);
        }
    }
    if (locked) SDL_UnlockSurface(rgba);
    out.Inspect();
    return out;
}

void Raster::Inspect() {
    // A raster without pixels is neither opaque nor solid.
    opaque = !pixels.empty();
    solid.reset();
    if (pixels.empty()) return;
    bool same = true;
    const std::uint32_t first = pixels.front();
    for (const std::uint32_t p : pixels) {
        if ((p >> 24) != 0xFFu) opaque = false;
        if (p != first) same = false;
        // Once both answers are no, further pixels cannot change them.
        if (!opaque && !same) break;
    }
    if (same) solid = first;
}

Raster Raster::Resized(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) return *this;
    Raster out;
    if (empty() || newWidth <= 0 || newHeight <= 0) return out;
    out.width = newWidth;
    out.height = newHeight;
    out.layout = layout;
    // A flat picture needs no taps, and its flags hold at any size, so Inspect is not run again.
    if (solid) {
        out.pixels.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), *solid);
        out.opaque = opaque;
        out.solid = solid;
        return out;
    }
    // Separable: rows first into floats, then columns. Premultiplied channels resample without
    // dark fringes around transparent parts.
    const Taps across = MakeTaps(width, newWidth);
    const Taps down = MakeTaps(height, newHeight);
    // The first pass changes only the width, so this holds newWidth × the old height, four floats
    // per pixel. Keeping floats between the passes means values are rounded once, at the end.
    std::vector<float> wide(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        float* dst = wide.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth) * 4;
        for (int x = 0; x < newWidth; ++x) {
            float c[4] = {0, 0, 0, 0};
            const int first = across.first[static_cast<std::size_t>(x)];
            for (int k = 0; k < across.count[static_cast<std::size_t>(x)]; ++k) {
                const std::uint32_t p = row[across.source[static_cast<std::size_t>(first + k)]];
                const float w = across.weight[static_cast<std::size_t>(first + k)];
                // Channels are taken by byte position, not by colour, so the same code serves
                // every layout; index 3 is alpha in all of them.
                for (int ch = 0; ch < 4; ++ch) c[ch] += w * static_cast<float>((p >> (ch * 8)) & 0xFFu);
            }
            for (int ch = 0; ch < 4; ++ch) dst[x * 4 + ch] = c[ch];
        }
    }
    out.pixels.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        const int first = down.first[static_cast<std::size_t>(y)];
        for (int x = 0; x < newWidth; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (int k = 0; k < down.count[static_cast<std::size_t>(y)]; ++k) {
                const float* src = wide.data() + (static_cast<std::size_t>(down.source[static_cast<std::size_t>(first + k)]) *
                                                      static_cast<std::size_t>(newWidth) + static_cast<std::size_t>(x)) * 4;
                const float w = down.weight[static_cast<std::size_t>(first + k)];
                for (int ch = 0; ch < 4; ++ch) c[ch] += w * src[ch];
            }
            std::uint32_t p = 0;
            std::uint32_t bytes[4];
            // Float weights may sum to slightly more than 1, hence the clamp. An opaque white
            // texel averaged with a fully transparent one gives 127.5 in each channel, rounded to
            // 128: half-transparent white, not grey.
            for (int ch = 0; ch < 4; ++ch) bytes[ch] = static_cast<std::uint32_t>(std::clamp(std::lround(c[ch]), 0L, 255L));
            // Premultiplied channels never exceed their alpha.
            for (int ch = 0; ch < 3; ++ch) bytes[ch] = std::min(bytes[ch], bytes[3]);
            for (int ch = 0; ch < 4; ++ch) p |= bytes[ch] << (ch * 8);
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth) + static_cast<std::size_t>(x)] = p;
        }
    }
    out.Inspect();
    return out;
}

// Alpha stays in the top byte, so opaque remains true or false as it was. Going from shifts 0, 8,
// 16 to 16, 8, 0 turns 0xFF0000C8 into 0xFFC80000.
void Raster::Reorder(PixelLayout to) {
    if (to == layout) return;
    const auto move = [&](std::uint32_t p) {
        return ((p >> layout.rShift) & 0xFFu) << to.rShift | ((p >> layout.gShift) & 0xFFu) << to.gShift |
               ((p >> layout.bShift) & 0xFFu) << to.bShift | (p & 0xFF000000u);
    };
    for (std::uint32_t& p : pixels) p = move(p);
    // The flat colour is a packed pixel as well; left in the old order it would no longer equal
    // the pixels.
    if (solid) solid = move(*solid);
    layout = to;
}

// Undoes the premultiplying as far as 8 bits allow: 200 at alpha 128 is stored as 100 and comes
// back as 199. Alpha 0 has lost its colour and gives zeros, which also avoids dividing by zero.
std::vector<std::uint8_t> Raster::ToStraightRgba() const {
    std::vector<std::uint8_t> out(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t a = p >> 24;
        const auto unscale = [a](std::uint32_t c) {
            return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255u, (c * 255u + a / 2) / a));
        };
        out[i * 4 + 0] = unscale((p >> layout.rShift) & 0xFFu);
        out[i * 4 + 1] = unscale((p >> layout.gShift) & 0xFFu);
        out[i * 4 + 2] = unscale((p >> layout.bShift) & 0xFFu);
        out[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

}  // namespace Engine::Render
