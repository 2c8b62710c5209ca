#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/PreparedPictures.h"
#include "Engine/Render/RasterCache.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

constexpr const char* kSquaresSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

class PreparedPicturesTest : public ::testing::Test {
protected:
    PreparedPicturesTest() { RasterCache::SetFolder(dir.File("cache")); }
    ~PreparedPicturesTest() override { RasterCache::SetFolder({}); }

    std::shared_ptr<Texture> Svg() {
        const std::string path = dir.File("squares.svg");
        std::ofstream(path) << kSquaresSvg;
        return ImageLoader::Load(path);
    }

    ScratchDir dir;
    PreparedPictures pictures{PixelLayout::Rgba32()};
};

TEST_F(PreparedPicturesTest, ASteadySizeGetsAVersionOfItsOwnAndKeepsIt) {
    auto stripes = StripedTexture({kRed, kBlue}, 8, 8);  // 16 × 8
    // Near its own size: drawn from that until the size has held for a few frames.
    std::shared_ptr<const PreparedPicture> first = pictures.Select(*stripes, 16, 8, 1);
    EXPECT_EQ(first->width, 16);
    EXPECT_EQ(pictures.Select(*stripes, 18, 9, 2), first);
    EXPECT_EQ(pictures.Select(*stripes, 18, 9, 3), first);
    const auto own = pictures.Select(*stripes, 18, 9, 4);
    EXPECT_EQ(own->width, 18);
    EXPECT_EQ(own->height, 9);
    for (std::uint64_t frame = 5; frame < 50; ++frame) EXPECT_EQ(pictures.Select(*stripes, 18, 9, frame), own);
    EXPECT_EQ(pictures.madeCount(), 2u);
}

TEST_F(PreparedPicturesTest, ASizeThatKeepsChangingDrawsFromTheNearestVersion) {
    auto stripes = StripedTexture({kRed, kBlue}, 30, 60);  // 60 × 60
    pictures.Select(*stripes, 60, 60, 1);
    // A dance: a different size every frame, all within a third of the first.
    for (std::uint64_t frame = 2; frame < 100; ++frame) {
        const int w = 56 + static_cast<int>(frame % 9), h = 64 - static_cast<int>(frame % 7);
        EXPECT_EQ(pictures.Select(*stripes, w, h, frame)->width, 60) << frame;
    }
    EXPECT_EQ(pictures.madeCount(), 1u);
    // Far from any version: one of its own at once.
    EXPECT_EQ(pictures.Select(*stripes, 200, 200, 100)->width, 200);
}

TEST_F(PreparedPicturesTest, AFlatPictureHasOneVersionForEverySize) {
    auto white = SolidTexture(kWhite, 1, 1);
    const auto flat = pictures.Select(*white, 80, 80, 1);
    EXPECT_EQ(pictures.Select(*white, 3, 500, 2), flat);
    EXPECT_EQ(pictures.Select(*white, 1920, 1080, 3), flat);
    EXPECT_EQ(pictures.madeCount(), 1u);
    EXPECT_EQ(flat->raster.bytes(), 4u);
}

TEST_F(PreparedPicturesTest, VersionsOfTexturesThatAreGoneOrLongUndrawnAreDropped) {
    auto kept = StripedTexture({kRed}, 4, 4);
    auto dropped = StripedTexture({kRed, kBlue}, 4, 4);
    auto idle = StripedTexture({kGreen, kBlue}, 4, 4);
    pictures.Select(*kept, 8, 4, 1);
    pictures.Select(*dropped, 8, 4, 1);
    pictures.Select(*idle, 8, 4, 1);
    dropped.reset();
    pictures.EndFrame(31);
    EXPECT_EQ(pictures.versionCount(), 2u);
    for (std::uint64_t frame = 32; frame < 32 + PreparedPictures::kKeepFrames + 40; ++frame) {
        pictures.Select(*kept, 8, 4, frame);
        pictures.EndFrame(frame);
    }
    EXPECT_EQ(pictures.versionCount(), 1u);  // `idle` was not drawn for kKeepFrames
}

TEST_F(PreparedPicturesTest, OverBudgetTheLeastRecentlyDrawnGoFirst) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 4; ++i) textures.push_back(StripedTexture({kRed, kBlue, {0, 0, 0, static_cast<std::uint8_t>(i)}}, 10, 30));
    // Each version is 30 × 30 × 4 bytes; the budget takes two and a half.
    pictures.SetBudget(30 * 30 * 4 * 5 / 2);
    for (std::size_t i = 0; i < textures.size(); ++i) pictures.Select(*textures[i], 30, 30, 10 + i);
    pictures.EndFrame(13);
    EXPECT_EQ(pictures.versionCount(), 2u);
    EXPECT_LE(pictures.bytes(), pictures.budget());
    // The two drawn last are the ones kept: drawing them again makes nothing new.
    const std::uint64_t made = pictures.madeCount();
    pictures.Select(*textures[2], 30, 30, 14);
    pictures.Select(*textures[3], 30, 30, 14);
    EXPECT_EQ(pictures.madeCount(), made);
}

TEST_F(PreparedPicturesTest, AnSvgIsRasterisedAtTheDrawnSizeAndAPrefetchIsTakenAsItIs) {
    auto svg = Svg();
    ASSERT_NE(svg, nullptr);
    EXPECT_TRUE(svg->scalable());
    // Drawn at four times its own size, it is rasterised there: the edge between the squares
    // is sharp, where a resampled picture would blur it over several pixels.
    const auto big = pictures.Select(*svg, 80, 40, 1);
    pictures.Finish(*big);
    ASSERT_EQ(big->raster.width, 80);
    const auto left = big->raster.At(38, 20), right = big->raster.At(41, 20);
    EXPECT_EQ(left & 0xFFu, 255u);
    EXPECT_EQ((right >> 16) & 0xFFu, 255u);

    svg->Prefetch(120, 60);
    const auto prefetched = pictures.Select(*svg, 118, 61, 2);  // near it: that one, waited for
    EXPECT_EQ(prefetched->width, 120);
    EXPECT_TRUE(svg->PrefetchSizes().empty());
}

}  // namespace
}  // namespace Engine::Render
