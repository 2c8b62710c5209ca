#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Render/PixelCanvas.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

// A canvas over its own pixels, in the channel order of RGBA32 surfaces.
struct Canvas {
    explicit Canvas(int w = 8, int h = 8, PixelLayout layout = PixelLayout::Rgba32())
        : pixels(static_cast<std::size_t>(w * h)), canvas(pixels.data(), w, w, h, layout), layout(layout) {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * canvas.width() + x)]; }
    std::array<int, 4> Rgba(int x, int y) const {
        const std::uint32_t p = At(x, y);
        return {static_cast<int>((p >> layout.rShift) & 0xFF), static_cast<int>((p >> layout.gShift) & 0xFF),
                static_cast<int>((p >> layout.bShift) & 0xFF), static_cast<int>(p >> 24)};
    }
    std::vector<std::uint32_t> pixels;
    PixelCanvas canvas;
    PixelLayout layout;
};

Raster Solid(int w, int h, std::uint32_t premultiplied, PixelLayout layout = PixelLayout::Rgba32()) {
    Raster r;
    r.width = w;
    r.height = h;
    r.layout = layout;
    r.pixels.assign(static_cast<std::size_t>(w * h), premultiplied);
    r.Inspect();
    return r;
}

struct BlendCase {
    const char* name;
    std::array<int, 4> src;   // straight
    std::array<int, 4> dst;   // straight, on the surface
    Color tint;
};

// What SDL's blend mode gives for a straight source over the surface, tint included.
std::array<double, 4> Expected(const BlendCase& c) {
    const double tr[4] = {c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    double s[4];
    for (int i = 0; i < 4; ++i) s[i] = c.src[static_cast<std::size_t>(i)] * tr[i];
    const double a = s[3] / 255.0;
    std::array<double, 4> out{};
    for (int i = 0; i < 3; ++i) out[static_cast<std::size_t>(i)] = s[i] * a + c.dst[static_cast<std::size_t>(i)] * (1 - a);
    out[3] = s[3] + c.dst[3] * (1 - a);
    return out;
}

TEST(PixelCanvas, BlendsAsSdlDoesInEitherChannelOrder) {
    const BlendCase cases[] = {
        {"opaque replaces", {200, 10, 30, 255}, {0, 0, 255, 255}, Color::White()},
        {"transparent leaves", {200, 10, 30, 0}, {5, 6, 7, 255}, Color::White()},
        {"half over white", {255, 0, 0, 128}, {255, 255, 255, 255}, Color::White()},
        {"faint over dark", {10, 250, 90, 20}, {30, 40, 50, 255}, Color::White()},
        {"faded by the tint", {0, 255, 0, 255}, {0, 0, 0, 255}, Color{1, 1, 1, 0.5f}},
        {"coloured by the tint", {255, 255, 255, 200}, {100, 100, 100, 255}, Color{1, 0.5f, 0.25f, 0.75f}},
        {"over a see-through surface", {0, 0, 255, 128}, {255, 0, 0, 64}, Color::White()},
    };
    for (const PixelLayout layout : {PixelLayout::Rgba32(), PixelLayout{16, 8, 0}}) {
        for (const BlendCase& c : cases) {
            SCOPED_TRACE(c.name);
            Canvas target(4, 1, layout);
            const auto& d = c.dst;
            std::fill(target.pixels.begin(), target.pixels.end(),
                      layout.Pack(static_cast<std::uint8_t>(d[0]), static_cast<std::uint8_t>(d[1]),
                                  static_cast<std::uint8_t>(d[2]), static_cast<std::uint8_t>(d[3])));
            const Raster source = Solid(4, 1, Premultiply(layout, static_cast<std::uint8_t>(c.src[0]), static_cast<std::uint8_t>(c.src[1]),
                                                          static_cast<std::uint8_t>(c.src[2]), static_cast<std::uint8_t>(c.src[3])), layout);
            // Not flat, so that the texel path runs rather than the flat colour's.
            Raster texels = source;
            texels.solid.reset();
            target.canvas.Draw(texels, TexelMap::Between({0, 0, 4, 1}, {0, 0, 4, 1}), {0, 0, 4, 1}, std::nullopt, Tint::Of(c.tint, layout));
            const auto want = Expected(c);
            for (int x = 0; x < 4; ++x) {
                const auto got = target.Rgba(x, 0);
                for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1.5) << "channel " << i << " at " << x;
            }
        }
    }
}

TEST(PixelCanvas, DrawsOnlyInsideTheClip) {
    Canvas target(8, 8);
    target.canvas.SetClip(SDL_Rect{2, 2, 3, 3});
    target.canvas.FillRect({0, 0, 8, 8}, PixelLayout::Rgba32().Pack(255, 255, 255, 255));
    int inside = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) inside += target.At(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(inside, 9);
    EXPECT_NE(target.At(2, 2), 0u);
    EXPECT_EQ(target.At(5, 5), 0u);
    // A clip outside the surface draws nothing at all.
    target.canvas.SetClip(SDL_Rect{20, 20, 4, 4});
    target.canvas.FillRect({0, 0, 8, 8}, PixelLayout::Rgba32().Pack(1, 2, 3, 255));
    EXPECT_EQ(target.At(0, 0), 0u);
}

TEST(PixelCanvas, PolygonsSharingAnEdgeMeetWithoutGapOrOverlap) {
    // Half-transparent white on black: a pixel drawn twice is brighter, one missed stays black.
    Canvas target(16, 16);
    target.canvas.Clear(Color::Black());
    const Raster half = Solid(1, 1, Premultiply(PixelLayout::Rgba32(), 255, 255, 255, 128));
    const TexelMap map = TexelMap::Between({0, 0, 16, 16}, {0, 0, 1, 1});
    const std::vector<Vec2> left{{0, 0}, {9.3f, 0}, {6.7f, 16}, {0, 16}};
    const std::vector<Vec2> right{{9.3f, 0}, {16, 0}, {16, 16}, {6.7f, 16}};
    target.canvas.DrawPolygon(half, map, left, Tint{});
    target.canvas.DrawPolygon(half, map, right, Tint{});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_NEAR(target.Rgba(x, y)[0], 128, 1) << x << ", " << y;
}

TEST(PixelCanvas, AFractionalMoveDrawsTheTexelsAtTheNearestWholePixel) {
    // Two texels, white then black, moved by 0.4 pixel: the same two texels, not a blur.
    Raster pair;
    pair.width = 2;
    pair.height = 1;
    pair.pixels = {PixelLayout::Rgba32().Pack(255, 255, 255, 255), PixelLayout::Rgba32().Pack(0, 0, 0, 255)};
    pair.Inspect();
    Canvas target(4, 1);
    target.canvas.Draw(pair, TexelMap::Between({0.4f, 0, 2, 1}, {0, 0, 2, 1}), {0, 0, 3, 1}, RectF{0, 0, 2, 1}, Tint{});
    EXPECT_EQ(target.Rgba(0, 0)[0], 255);
    EXPECT_EQ(target.Rgba(1, 0)[0], 0);
}

TEST(PixelCanvas, ATurnedPictureCoversTheTurnedRectangleOnly) {
    // A white square turned by 45° about its centre: its corners reach out, the middle of its
    // sides is cut in, and the pixels outside stay untouched.
    Canvas target(32, 32);
    const Raster white = Solid(8, 8, PixelLayout::Rgba32().Pack(255, 255, 255, 255));
    Raster texels = white;
    texels.solid.reset();
    const RectF square{8, 8, 16, 16};
    target.canvas.Draw(texels, TexelMap::Between(square, {0, 0, 8, 8}, 45.0f, {16, 16}), {0, 0, 32, 32}, RectF{0, 0, 8, 8}, Tint{});
    EXPECT_EQ(target.Rgba(16, 16)[3], 255);  // the middle
    EXPECT_EQ(target.Rgba(16, 5)[3], 255);   // the top corner, beyond the unturned square
    EXPECT_EQ(target.Rgba(9, 9)[3], 0);      // the unturned square's corner, now outside
    EXPECT_EQ(target.Rgba(2, 2)[3], 0);
}

}  // namespace
}  // namespace Engine::Render
