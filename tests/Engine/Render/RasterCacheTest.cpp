/*
 * Checks that rendered pictures can be stored on disk and found again by source hash, width and
 * height, and that SVG documents use this store and report their size correctly. The cache folder
 * is static state of RasterCache, so the fixture points it at a scratch folder before a test and
 * clears it afterwards. The cache tests store a picture, disturb the file or the key, and then
 * look at what Find or Rasterise returns. The SvgDocument tests at the end use no fixture and
 * compare the declared size with fixed expectations or with the size of the rendered surface.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "Engine/Render/RasterCache.h"
#include "Engine/Render/SvgDocument.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// At 40 by 20 both squares double in size, so red covers x 0 to 19 and blue x 20 to 39.
constexpr const char* kSquaresSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

class RasterCacheTest : public ::testing::Test {
protected:
    // The member dir is built before this body runs, so its path is ready here. File only composes
    // a path, and the cache folder does not exist yet.
    RasterCacheTest() { RasterCache::SetFolder(dir.File("cache")); }
    // This body runs before dir is destroyed, so the cache has let go of the folder by the time it
    // is deleted.
    ~RasterCacheTest() override { RasterCache::SetFolder({}); }

    // SurfacePtr takes ownership of what it is given, so it gets a duplicate and the caller keeps
    // its own surface.
    static PixelBuffer Pixels(SDL_Surface* surface) {
        return Texture::FromSurface(SurfacePtr(SDL_DuplicateSurface(surface)), "copy")->CopyPixels();
    }

    ScratchDir dir;
};

TEST_F(RasterCacheTest, StoresAndFindsAPictureByItsSourceAndSize) {
    // Two stripes of 3 texels make a picture 6 wide and 2 high, which are the numbers in the key
    // below. The stripe with alpha 100 shows that translucency survives storing too.
    auto stripes = StripedTexture({kRed, {0, 255, 0, 100}}, 3, 2);
    RasterCache::Store(42, 6, 2, stripes->surface());
    SurfacePtr found = RasterCache::Find(42, 6, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Pixels(found.get()).rgba, stripes->CopyPixels().rgba);
    // Another source, or another size, is another picture.
    EXPECT_EQ(RasterCache::Find(43, 6, 2), nullptr);
    EXPECT_EQ(RasterCache::Find(42, 3, 2), nullptr);
}

struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(const fs::path&);
};

TEST_F(RasterCacheTest, ADamagedOrStaleFileIsAMissRemovedAndSaid) {
    const Damage cases[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 5); }},
        {"a pixel changed",
         [](const fs::path& f) {
             // Opening for both reading and writing keeps the old content, so one byte is
             // overwritten and the file length stays the same. A check of the length alone would
             // not notice this.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(-3, std::ios::end);
             io.put('\x7f');
         }},
        {"grown", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "more"; }},
        {"another program's file", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "not a picture"; }},
    };
    auto stripes = StripedTexture({kRed, kBlue}, 2, 2);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each case, because the Find below is expected to delete the damaged
        // file.
        RasterCache::Store(7, 4, 2, stripes->surface());
        const fs::path file = RasterCache::FileFor(7, 4, 2);
        ASSERT_TRUE(fs::exists(file));
        c.apply(file);
        std::string warning;
        EXPECT_EQ(RasterCache::Find(7, 4, 2, &warning), nullptr);
        // The warning has to name the file, so that a reader of the log can tell which one was
        // dropped.
        EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(RasterCacheTest, AnSvgIsRasterisedOnceAndThenReadFromTheCache) {
    const SvgDocument svg(kSquaresSvg, "squares.svg");
    const SvgDocument::Result made = svg.Rasterise(40, 20);
    ASSERT_NE(made.surface, nullptr);
    EXPECT_TRUE(made.warning.empty()) << made.warning;
    ASSERT_TRUE(fs::exists(RasterCache::FileFor(svg.hash(), 40, 20)));

    // What is in the cache for that source and size is what comes back: put another picture
    // there, and it is that one that is read.
    auto green = SolidTexture(kGreen, 40, 20);
    // Green occurs nowhere in the SVG, so a green pixel can only have come from the stored file.
    RasterCache::Store(svg.hash(), 40, 20, green->surface());
    const SvgDocument::Result cached = svg.Rasterise(40, 20);
    ASSERT_NE(cached.surface, nullptr);
    EXPECT_TRUE(PixelNear(Pixels(cached.surface.get()), 5, 5, kGreen, 0));

    // A changed document is another source: rasterised afresh, not taken from the old file.
    const SvgDocument changed(std::string(kSquaresSvg) + " ", "squares.svg");
    EXPECT_NE(changed.hash(), svg.hash());
    EXPECT_TRUE(PixelNear(Pixels(changed.Rasterise(40, 20).surface.get()), 5, 5, kRed));
}

TEST_F(RasterCacheTest, AnEmptyFolderTurnsTheCacheOff) {
    RasterCache::SetFolder({});
    auto stripes = StripedTexture({kRed}, 2, 2);
    RasterCache::Store(1, 2, 2, stripes->surface());
    EXPECT_EQ(RasterCache::Find(1, 2, 2), nullptr);
    // Still absent, so neither naming the folder in the fixture nor the Store above created it.
    EXPECT_FALSE(fs::exists(dir.File("cache")));
}

struct SizeCase {
    const char* root;
    // Empty when the document declares no usable size.
    std::optional<std::pair<int, int>> size;
};

TEST(SvgDocument, TakesItsDeclaredSizeAsTheRasteriserDoes) {
    // Fractions round up, so 10.2 by 4.01 becomes 11 by 5. Units convert at 96 pixels to the inch:
    // 72pt, 25.4mm and 2.54cm are each one inch. A missing height is the viewBox height as it
    // stands, giving 50 by 90 and not a scaled 50 by 28.
    const SizeCase cases[] = {
        {R"(<svg width="300" height="360">)", std::pair{300, 360}},
        {R"(<svg width="300px" height='360px'>)", std::pair{300, 360}},
        {R"(<svg width="10.2" height="4.01">)", std::pair{11, 5}},
        {R"(<svg width="72pt" height="1in">)", std::pair{96, 96}},
        {R"(<svg width="25.4mm" height="2.54cm">)", std::pair{96, 96}},
        {R"(<svg viewBox="0 0 160 90">)", std::pair{160, 90}},
        {R"(<svg width="50" viewBox="0,0,160,90">)", std::pair{50, 90}},
        {R"(<?xml version="1.0"?><!-- a comment --><svg xmlns="http://www.w3.org/2000/svg" width="8" height="9">)", std::pair{8, 9}},
        {R"(<svg width="100%" height="100%">)", std::nullopt},
        {R"(<svg width="2em" height="3">)", std::nullopt},
        {R"(<svg width="0" height="0">)", std::nullopt},
        {R"(<svg>)", std::nullopt},
        {R"(<svgx width="1" height="1">)", std::nullopt},
        {R"(<svg width="4" data-note="a>b" height="5">)", std::pair{4, 5}},  // a quoted > is not the tag's end
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(SvgDocument(std::string(c.root) + "</svg>", "case").DeclaredSize(), c.size);
    }
}

TEST(SvgDocument, EveryPictureOfTheGameDeclaresTheSizeItRastersAt) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const SvgDocument svg(text, entry.path().string());
        const SvgDocument::Result own = svg.RasteriseAtOwnSize();
        // Fatal, because the next line reads the surface's width and height.
        ASSERT_NE(own.surface, nullptr) << entry.path();
        EXPECT_EQ(svg.DeclaredSize(), (std::pair{own.surface->w, own.surface->h})) << entry.path();
        ++checked;
    }
    // Without this the test would pass when the folder holds no SVG at all.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Engine::Render
