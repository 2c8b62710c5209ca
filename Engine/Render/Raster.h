// Pixels ready for the software compositor: 32 bits each, alpha premultiplied, in the channel
// order of the surface they are drawn onto, so that drawing needs no conversion. Also the
// one-off resampling that prepares a picture at the size it is drawn at.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::Render {

// Where the colour channels sit in a 32-bit pixel; alpha (or an unused byte) is always the top
// byte. RGBA32 surfaces (ABGR8888 in SDL's words on little-endian machines) and the ARGB/XRGB
// surfaces of most windows both fit.
struct PixelLayout {
    int rShift = 0;
    int gShift = 8;
    int bShift = 16;

    // The layout of an SDL pixel format, or none for one with other than four 8-bit channels.
    static std::optional<PixelLayout> Of(Uint32 sdlFormat);
    // The byte order SDL calls SDL_PIXELFORMAT_RGBA32.
    static constexpr PixelLayout Rgba32() { return {0, 8, 16}; }

    constexpr std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
        return static_cast<std::uint32_t>(r) << rShift | static_cast<std::uint32_t>(g) << gShift |
               static_cast<std::uint32_t>(b) << bShift | static_cast<std::uint32_t>(a) << 24;
    }
    friend constexpr bool operator==(const PixelLayout&, const PixelLayout&) = default;
};

// x × 255 / 255 rounded, for each of the two 8-bit lanes held in bits 0-15 and 16-31 of a
// product of two bytes: the exact rounding that blending needs.
constexpr std::uint32_t DivideLanesBy255(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Every channel of a premultiplied pixel times `factor` / 255.
constexpr std::uint32_t ScalePixel(std::uint32_t p, std::uint32_t factor) {
    return DivideLanesBy255((p & 0x00FF00FFu) * factor) | DivideLanesBy255(((p >> 8) & 0x00FF00FFu) * factor) << 8;
}

// Premultiplied straight colour.
std::uint32_t Premultiply(PixelLayout layout, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // rows top to bottom, premultiplied, in `layout`
    PixelLayout layout;
    bool opaque = false;  // every alpha is 255
    // Set when every pixel is the same; such a picture draws as a flat colour at any size.
    std::optional<std::uint32_t> solid;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }

    // The surface's pixels premultiplied into `layout`; the surface may be in any format SDL
    // can convert. Empty when it cannot be converted.
    static Raster FromSurface(SDL_Surface* surface, PixelLayout layout);
    // The same picture at width × height: averaged over each target pixel's area where it
    // shrinks, interpolated where it grows a little, and in sharp blocks where it grows more
    // than twice (a picture that small is drawn large for its texels).
    Raster Resized(int width, int height) const;
    // The same pixels in another channel order.
    void Reorder(PixelLayout to);
    // Straight-alpha RGBA32 pixels, for uploading or reading back.
    std::vector<std::uint8_t> ToStraightRgba() const;

    // Sets opaque and solid from the pixels.
    void Inspect();
};

}  // namespace Engine::Render
