/*
 * Checks loading pictures from disk, and the cache that shares them. Each test writes its own
 * files into a scratch folder, loads them through ImageLoader or TextureCache, and compares sizes,
 * pixels or logged errors. Raster files must come back pixel for pixel, while SVGs are made at
 * their own size or at one asked for. A file or size that cannot be used gives a null texture and
 * an error in the log, which the tests read through a ScopedLogCapture that has to exist before
 * the load.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Log/Log.h"
#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

// Red left square, blue right square, 20 × 10 at its own size.
constexpr const char* kTwoSquaresSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

class ImageLoaderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = dir.File(name);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    ScratchDir dir;
};

TEST_F(ImageLoaderTest, PngKeepsEveryPixelIncludingAlpha) {
    const std::vector<std::uint8_t> rgba{
        255, 0,   0,   255, 0,   255, 0,   128,  // row 0: red, half-transparent green
        0,   0,   255, 0,   10,  20,  30,  40,   // row 1: transparent blue, a dim colour
        255, 255, 255, 255, 0,   0,   0,   255,  // row 2: white, black
    };
    auto source = Texture::FromPixels(2, 3, rgba, "built");
    ASSERT_NE(source, nullptr);
    const std::string path = dir.File("built.png");
    ASSERT_TRUE(ImageLoader::SavePng(source->surface(), path));

    auto loaded = ImageLoader::Load(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->name(), path);
    // Exact equality also covers colours under low alpha. Stored premultiplied, the 10 in {10, 20,
    // 30, 40} would become 2 and come back as 13, and the transparent blue would lose its colour.
    EXPECT_EQ(loaded->CopyPixels().rgba, rgba);
}

TEST_F(ImageLoaderTest, SvgRastersAtItsOwnSize) {
    auto texture = ImageLoader::Load(Write("squares.svg", kTwoSquaresSvg));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 20);
    EXPECT_EQ(texture->height(), 10);
    const PixelBuffer pixels = texture->CopyPixels();
    EXPECT_TRUE(PixelNear(pixels, 4, 5, kRed));
    EXPECT_TRUE(PixelNear(pixels, 15, 5, kBlue));
}

TEST_F(ImageLoaderTest, SvgRastersAtTheAskedSizeKeepingAspectForAZeroSide) {
    const std::string path = Write("squares.svg", kTwoSquaresSvg);
    auto big = ImageLoader::Load(path, 200, 100);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 200);
    EXPECT_EQ(big->height(), 100);
    const PixelBuffer pixels = big->CopyPixels();
    // Sharp at that size: the edge between the squares is within a pixel or two of x = 100.
    EXPECT_TRUE(PixelNear(pixels, 98, 50, kRed));
    EXPECT_TRUE(PixelNear(pixels, 102, 50, kBlue));

    // A zero width follows from the height: 40 × 20 / 10 = 80.
    auto byHeight = ImageLoader::Load(path, 0, 40);
    ASSERT_NE(byHeight, nullptr);
    EXPECT_EQ(byHeight->width(), 80);
    EXPECT_EQ(byHeight->height(), 40);
}

TEST_F(ImageLoaderTest, SvgIsRecognisedByContentNotName) {
    // SVG text under a .png name: going by the extension would hand it to the wrong decoder.
    auto texture = ImageLoader::Load(Write("squares.png", kTwoSquaresSvg));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 20);
}

struct BadFile {
    const char* name;
    const char* content;  // none: the file is not written
};

TEST_F(ImageLoaderTest, MissingOrDamagedFilesGiveNoneAndAnErrorNamingTheFile) {
    const BadFile cases[] = {
        {"missing.png", nullptr},
        {"garbage.png", "this is not a picture"},
        {"truncated.png", "\x89PNG\r\n\x1a\n\0\0"},
        {"empty.png", ""},
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"></svg>"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The content is passed as a C string, which ends at its first zero byte, so truncated.png
        // holds just the eight bytes before it.
        const std::string path = c.content ? Write(c.name, c.content) : dir.File(c.name);
        // Made anew for each case, after the file is written, so the count below covers this one
        // load.
        ScopedLogCapture capture;
        EXPECT_EQ(ImageLoader::Load(path), nullptr);
        const auto errors = capture.sink().Texts(LogLevel::Error);
        // Exactly one error per failed load; the assertion also guards errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'" + path + "'"), std::string::npos) << errors[0];
    }
}

TEST_F(ImageLoaderTest, AnSvgCutShortPastItsHeaderLoadsAndDrawsOnlyWhatItHas) {
    // Read whole but rasterised only when drawn: the rectangle that was cut off is not drawn,
    // the one before it is, and frames after the first ask nothing more of the file.
    const std::string path = Write("cut.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                                              R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/><rect x=)");
    auto texture = ImageLoader::Load(path);
    // The cut leaves the header whole, so the size is known and the load succeeds.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 20);
    auto renderer = Renderer::CreateOffscreen(32, 32);
    for (int frame = 0; frame < 3; ++frame) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawTexture(*texture, std::nullopt, {0, 0, 32, 16});
        renderer->EndFrame();
    }
    // Reading waits for the picture, so the pixels do not depend on how far the background work
    // got.
    const PixelBuffer pixels = renderer->ReadPixels();
    EXPECT_TRUE(PixelNear(pixels, 5, 8, kRed));
    // The picture is drawn 1.6 times its size, so red ends at x = 16. At 26, where the missing
    // rectangle would have been, the background must show exactly.
    EXPECT_TRUE(PixelNear(pixels, 26, 8, kBlack, 0));
    // One picture for three frames: damaged content is not rasterised again at each draw.
    EXPECT_EQ(renderer->pictures().madeCount(), 1u);
}

TEST_F(ImageLoaderTest, AnSvgThatDeclaresAnAbsurdSizeIsRefused) {
    // Rasterised at its own size it would ask for gigabytes.
    ScopedLogCapture capture;
    // No size is asked for, so the declared one counts: 90000 × 90000 pixels of 4 bytes are 32.4
    // billion bytes.
    EXPECT_EQ(ImageLoader::Load(Write("huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="90000" height="90000"></svg>)")),
              nullptr);
    EXPECT_TRUE(capture.sink().Contains("huge.svg"));
}

TEST_F(ImageLoaderTest, AbsurdRasterSizesAreRefused) {
    const std::string path = Write("squares.svg", kTwoSquaresSvg);
    ScopedLogCapture capture;
    // This would take only 100000 × 10 × 4 = 4 million bytes, so a limit on memory alone would not
    // be enough to refuse it; the long side matters.
    EXPECT_EQ(ImageLoader::Load(path, 100000, 10), nullptr);
    // Zero means "follow the aspect", but a negative side is an error.
    EXPECT_EQ(ImageLoader::Load(path, -1, 10), nullptr);
    EXPECT_EQ(capture.sink().Texts(LogLevel::Error).size(), 2u);
}

TEST_F(ImageLoaderTest, CacheSharesATextureAndReleasesItWhenUnused) {
    const std::string svg = Write("squares.svg", kTwoSquaresSvg);
    auto source = Texture::FromPixels(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4}, "dot");
    const std::string png = dir.File("dot.png");
    ASSERT_TRUE(ImageLoader::SavePng(source->surface(), png));

    TextureCache cache;
    auto first = cache.Get(png);
    // Compares pointers: the second request must give the same texture, not an equal copy.
    EXPECT_EQ(cache.Get(png), first);
    // A raster file is one texture at any size; an SVG is one per raster size.
    EXPECT_EQ(cache.Get(png, 64, 64), first);
    auto small = cache.Get(svg, 20, 10);
    auto large = cache.Get(svg, 40, 20);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(small, large);
    EXPECT_EQ(large->width(), 40);
    // The PNG once, although it was asked for at two sizes, and the SVG at 20 × 10 and at 40 × 20.
    EXPECT_EQ(cache.size(), 3u);

    // Leaves the cache as the last holder of the small texture. `first` and `large` are still held
    // here, so exactly one entry may go.
    small.reset();
    EXPECT_EQ(cache.ReleaseUnused(), 1u);
    EXPECT_EQ(cache.size(), 2u);
    // The release must not touch an entry in use: the PNG is still the same object.
    EXPECT_EQ(cache.Get(png), first);
}

// A failed load must not be remembered. If the cache kept the null for this path, the second Get
// would return it although the file now exists.
TEST_F(ImageLoaderTest, CacheRetriesAFileThatWasMissing) {
    TextureCache cache;
    const std::string path = dir.File("later.svg");
    {
        ScopedLogCapture capture;
        EXPECT_EQ(cache.Get(path), nullptr);
        EXPECT_TRUE(capture.sink().Contains("later.svg"));
    }
    // Written under the same name, so it lands at the path that failed before.
    Write("later.svg", kTwoSquaresSvg);
    EXPECT_NE(cache.Get(path), nullptr);
}

}  // namespace
}  // namespace Engine::Render
