/*
 * Checks the in-memory picture type: which pixel formats it has a layout for, how colours survive
 * conversion, and how resizing treats edges, blocks and flat colour. Small striped textures are
 * turned into a Raster by FromStripes, resized or reordered, and read back as straight RGBA
 * through Straight, so expectations are written in plain colours.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Raster.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

// The width is per stripe, so two stripes of width 1 give a raster 2 wide. The temporary texture
// lives to the end of the statement, which keeps its surface valid during the conversion.
Raster FromStripes(const std::vector<Rgba>& stripes, int width, int height) {
    return Raster::FromSurface(StripedTexture(stripes, width, height)->surface(), PixelLayout::Rgba32());
}

std::array<int, 4> Straight(const Raster& r, int x, int y) {
    const auto rgba = r.ToStraightRgba();
    // Four bytes per pixel, row by row: in a raster 8 wide, pixel (3, 0) starts at byte 12.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(PixelLayout, IsKnownForFourByteFormatsOnly) {
    EXPECT_EQ(PixelLayout::Of(SDL_PIXELFORMAT_RGBA32), PixelLayout::Rgba32());
    // The numbers are the bit positions of red, green and blue in the 32-bit pixel value. The next
    // format differs only in ignoring its top byte, so it shares the layout.
    EXPECT_EQ(PixelLayout::Of(SDL_PIXELFORMAT_ARGB8888), (PixelLayout{16, 8, 0}));
    EXPECT_EQ(PixelLayout::Of(SDL_PIXELFORMAT_XRGB8888), (PixelLayout{16, 8, 0}));
    EXPECT_FALSE(PixelLayout::Of(SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(PixelLayout::Of(SDL_PIXELFORMAT_RGBA8888));  // alpha in the low byte
    EXPECT_FALSE(PixelLayout::Of(SDL_PIXELFORMAT_RGB24));
}

TEST(Raster, KeepsColoursThroughPremultiplyingAndReordering) {
    auto texture = StripedTexture({{255, 0, 0, 255}, {0, 128, 255, 128}, {10, 20, 30, 0}}, 1, 1);
    Raster raster = Raster::FromSurface(texture->surface(), PixelLayout::Rgba32());
    EXPECT_FALSE(raster.opaque);
    EXPECT_FALSE(raster.solid);
    raster.Reorder(PixelLayout{16, 8, 0});
    const auto back = raster.ToStraightRgba();
    EXPECT_EQ((std::vector<std::uint8_t>(back.begin(), back.begin() + 4)), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // Scaling 128 by alpha 128 gives about 64, and dividing back gives 127 or 128, hence the
    // tolerance of one.
    EXPECT_NEAR(back[5], 128, 1);
    EXPECT_NEAR(back[6], 255, 2);
    EXPECT_EQ(back[7], 128);
    EXPECT_EQ(back[11], 0);  // fully transparent keeps no colour
}

TEST(Raster, ShrinkingAveragesWithoutDarkFringes) {
    // Opaque red beside transparent black: halved, a pixel is half-covered red, not dark red.
    const Raster raster = FromStripes({kRed, {0, 0, 0, 0}}, 1, 2);
    const Raster half = raster.Resized(1, 1);
    const auto p = Straight(half, 0, 0);
    // Alpha averages to 127.5. Red weighted by alpha also averages to 127.5, and dividing one by
    // the other restores 255. Averaging unweighted colours would give a red near 128.
    EXPECT_NEAR(p[3], 128, 1);
    EXPECT_NEAR(p[0], 255, 2);
    EXPECT_EQ(p[1], 0);
}

TEST(Raster, GrowingALittleInterpolatesAndGrowingMuchKeepsBlocks) {
    const Raster raster = FromStripes({kBlack, kWhite}, 1, 1);
    // Three halves: the middle pixel sits between the texels.
    const Raster a = raster.Resized(3, 1);
    EXPECT_EQ(Straight(a, 0, 0)[0], 0);
    EXPECT_NEAR(Straight(a, 1, 0)[0], 128, 1);
    EXPECT_EQ(Straight(a, 2, 0)[0], 255);
    // Eight times: each texel a sharp block of four.
    const Raster b = raster.Resized(8, 1);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Straight(b, x, 0)[0], x < 4 ? 0 : 255) << x;
}

TEST(Raster, AFlatPictureStaysFlatAtAnySize) {
    const Raster raster = FromStripes({{40, 80, 120, 200}}, 2, 2);
    ASSERT_TRUE(raster.solid);
    // Scales by 25 across and 3.5 down, so the axes are stretched by different amounts.
    const Raster big = raster.Resized(50, 7);
    EXPECT_EQ(big.width, 50);
    EXPECT_EQ(big.solid, raster.solid);
}

}  // namespace
}  // namespace Engine::Render
