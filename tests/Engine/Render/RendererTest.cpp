/*
 * Draws small scenes into an offscreen renderer and checks single pixels of the result against
 * worked-out colours. The fixture's Draw runs one whole frame: begin, the test's own calls, end,
 * then read back. Drawing calls are recorded and carried out when the frame ends, which is why
 * some tests look at frame skipping, at textures released mid-frame and at pictures prepared for a
 * steady size. Probes mostly sit well inside an area, while those on a boundary pin down exactly
 * which pixels a shape covers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Engine/Log/Log.h"
#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/Renderer.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

// Each test gets a new renderer of 64 by 64, so frame counters start from zero and no clip or
// picture carries over from another test.
class RendererTest : public ::testing::Test {
protected:
    // Done here and not in a constructor because a fatal assertion in SetUp also keeps the test
    // body from running with a null renderer.
    void SetUp() override {
        renderer = Renderer::CreateOffscreen(64, 64);
        ASSERT_NE(renderer, nullptr);
    }

    PixelBuffer Draw(const std::function<void(Renderer&)>& draw, Color background = Color::Black()) {
        renderer->BeginFrame(background);
        draw(*renderer);
        renderer->EndFrame();
        // Read after EndFrame, since the recorded draws have not been carried out before it.
        return renderer->ReadPixels();
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, OffscreenHasItsSizeAndClearsToTheColour) {
    EXPECT_EQ(renderer->outputSize(), (Vec2{64.0f, 64.0f}));
    EXPECT_TRUE(renderer->software());
    const PixelBuffer pixels = Draw([](Renderer&) {}, Color{0.0f, 0.0f, 1.0f, 1.0f});
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 64);
    // Opposite corners, so a clear that misses the first or last row or column is noticed.
    EXPECT_TRUE(PixelNear(pixels, 0, 0, kBlue, 0));
    EXPECT_TRUE(PixelNear(pixels, 63, 63, kBlue, 0));
}

TEST_F(RendererTest, OffscreenRefusesSizesThatCannotBeMade) {
    // Must exist before the calls, as it collects what is logged while it is alive.
    ScopedLogCapture capture;
    EXPECT_EQ(Renderer::CreateOffscreen(0, 10), nullptr);
    EXPECT_EQ(Renderer::CreateOffscreen(10, -1), nullptr);
    EXPECT_TRUE(capture.sink().Contains("Render: cannot draw offscreen at 0x10"));
}

TEST_F(RendererTest, FillRectCoversItsPixelsOnly) {
    // The rectangle is x, y, width, height, and its far edges are excluded: it covers columns 10
    // to 39 and rows 20 to 29. The probes sit on both sides of those limits.
    const PixelBuffer pixels = Draw([](Renderer& r) { r.FillRect({10, 20, 30, 10}, Color{0, 1, 0, 1}); });
    EXPECT_TRUE(PixelNear(pixels, 10, 20, kGreen, 0));
    EXPECT_TRUE(PixelNear(pixels, 39, 29, kGreen, 0));
    EXPECT_TRUE(PixelNear(pixels, 9, 20, kBlack, 0));
    EXPECT_TRUE(PixelNear(pixels, 40, 25, kBlack, 0));
    EXPECT_TRUE(PixelNear(pixels, 20, 30, kBlack, 0));
}

TEST_F(RendererTest, TranslucentFillBlendsOverTheBackground) {
    const PixelBuffer pixels = Draw([](Renderer& r) { r.FillRect({0, 0, 32, 64}, Color{1, 0, 0, 0.5f}); },
                                    Color::White());
    // Red stays at 255 because both colours have it in full, and green and blue come to 255 * 0.5
    // = 127.5.
    EXPECT_TRUE(PixelNear(pixels, 16, 16, {255, 128, 128, 255}));
    EXPECT_TRUE(PixelNear(pixels, 48, 16, kWhite, 0));
}

TEST_F(RendererTest, NeighboursAtFractionalEdgesMeetWithoutGapOrOverlap) {
    // Half-transparent, so a pixel drawn twice comes out darker and a missed one stays white.
    const PixelBuffer pixels = Draw(
        [](Renderer& r) {
            // Each rectangle starts where the last one ends, at 10.4 and 20.7, and the last one
            // ends at 30.3. Columns 0 to 29 must be covered exactly once: an overlap would come
            // out near 64 and a gap at 255.
            r.FillRect({0.0f, 0.0f, 10.4f, 8.0f}, Color{0, 0, 0, 0.5f});
            r.FillRect({10.4f, 0.0f, 10.3f, 8.0f}, Color{0, 0, 0, 0.5f});
            r.FillRect({20.7f, 0.0f, 9.6f, 8.0f}, Color{0, 0, 0, 0.5f});
        },
        Color::White());
    for (int x = 0; x < 30; ++x) EXPECT_TRUE(PixelNear(pixels, x, 4, {127, 127, 127, 255})) << "x = " << x;
    EXPECT_TRUE(PixelNear(pixels, 30, 4, kWhite, 0));
}

TEST_F(RendererTest, DrawTextureStretchesCropsAndTints) {
    auto stripes = StripedTexture({kRed, kGreen, kBlue}, 2, 2);
    auto white = SolidTexture(kWhite);
    const PixelBuffer pixels = Draw([&](Renderer& r) {
        // The texture is 6 texels wide and each texel becomes 10 pixels, so the colours change at
        // x = 20 and x = 40.
        r.DrawTexture(*stripes, std::nullopt, {0, 0, 60, 10});
        r.DrawTexture(*stripes, RectF{2, 0, 2, 2}, {0, 20, 20, 20});  // the green stripe alone
        // White times the tint is blue at half strength, which over black gives 128.
        r.DrawTexture(*white, std::nullopt, {30, 20, 20, 20}, 0.0f, {0.5f, 0.5f}, Color{0, 0, 1, 0.5f});
    });
    EXPECT_TRUE(PixelNear(pixels, 10, 5, kRed));
    EXPECT_TRUE(PixelNear(pixels, 30, 5, kGreen));
    EXPECT_TRUE(PixelNear(pixels, 50, 5, kBlue));
    // This probe and the next lie near opposite corners of the cropped picture, where red or blue
    // from the neighbouring texels would bleed in if filtering read beyond the crop.
    EXPECT_TRUE(PixelNear(pixels, 1, 21, kGreen));
    EXPECT_TRUE(PixelNear(pixels, 18, 38, kGreen));
    EXPECT_TRUE(PixelNear(pixels, 40, 30, {0, 0, 128, 255}));
}

TEST_F(RendererTest, DrawTextureTurnsClockwiseAboutThePivot) {
    auto stripes = StripedTexture({kRed, kBlue}, 4, 8);  // red left half, blue right half
    // No pivot is given, so it turns about its centre at (32, 32), and the square covers the same
    // pixels as before.
    const PixelBuffer turned = Draw([&](Renderer& r) { r.DrawTexture(*stripes, std::nullopt, {16, 16, 32, 32}, 90.0f); });
    // A quarter turn clockwise brings the left half to the top.
    EXPECT_TRUE(PixelNear(turned, 32, 22, kRed, 8));
    EXPECT_TRUE(PixelNear(turned, 32, 42, kBlue, 8));

    // About the top-left corner, a quarter turn swings the picture to the left of that corner.
    const PixelBuffer corner = Draw(
        [&](Renderer& r) { r.DrawTexture(*stripes, std::nullopt, {32, 16, 16, 16}, 90.0f, {0.0f, 0.0f}); });
    // With y down, a clockwise quarter turn takes an offset (dx, dy) from the pivot to (-dy, dx).
    // The picture lands on x 16 to 31 and y 16 to 31, with the red half, dx 0 to 7, on rows 16 to
    // 23.
    EXPECT_TRUE(PixelNear(corner, 24, 20, kRed, 8));
    EXPECT_TRUE(PixelNear(corner, 24, 28, kBlue, 8));
    // The place the picture would have covered without the turn.
    EXPECT_TRUE(PixelNear(corner, 40, 24, kBlack, 0));
}

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    bool clockwise;
    // Probes at the centres of the four quadrants: top-left, top-right, bottom-left, bottom-right.
    std::array<bool, 4> filled;
};

TEST_F(RendererTest, DrawFilledShowsTheFilledPartOnly) {
    // Radial fills sweep from the origin side about the centre. Three quarters clockwise from the
    // bottom passes bottom-left, top-left and top-right, leaving bottom-right empty. A quarter
    // from the top covers top-right clockwise or top-left anticlockwise.
    const FillCase cases[] = {
        {"horizontal half from the left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, true, {true, false, true, false}},
        {"horizontal half from the right", FillMethod::Horizontal, FillOrigin::Right, 0.5f, true, {false, true, false, true}},
        {"vertical half from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, {false, false, true, true}},
        {"vertical half from the top", FillMethod::Vertical, FillOrigin::Top, 0.5f, true, {true, true, false, false}},
        {"nothing", FillMethod::Horizontal, FillOrigin::Left, 0.0f, true, {false, false, false, false}},
        {"everything", FillMethod::Vertical, FillOrigin::Top, 1.0f, true, {true, true, true, true}},
        {"radial quarter from the top, clockwise", FillMethod::Radial360, FillOrigin::Top, 0.25f, true,
         {false, true, false, false}},
        {"radial quarter from the top, anticlockwise", FillMethod::Radial360, FillOrigin::Top, 0.25f, false,
         {true, false, false, false}},
        {"radial three quarters from the bottom", FillMethod::Radial360, FillOrigin::Bottom, 0.75f, true,
         {true, true, true, false}},
        {"radial half from the left", FillMethod::Radial360, FillOrigin::Left, 0.5f, true, {true, true, false, false}},
    };
    auto white = SolidTexture(kWhite);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBuffer pixels = Draw([&](Renderer& r) {
            r.DrawFilled(*white, {0, 0, 64, 64}, c.amount, c.method, c.origin, Color::White(), c.clockwise);
        });
        // In the same order as filled. Each point lies on a diagonal from the centre, as far as
        // possible from the straight edges of quarter fills.
        const std::array<std::pair<int, int>, 4> probes{{{16, 16}, {48, 16}, {16, 48}, {48, 48}}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(PixelNear(pixels, probes[i].first, probes[i].second, c.filled[i] ? kWhite : kBlack))
                << "quadrant " << i;
        }
    }
}

TEST_F(RendererTest, HorizontalFillCutsThePictureInsteadOfSqueezingIt) {
    auto stripes = StripedTexture({kRed, kBlue}, 4, 4);
    const PixelBuffer pixels = Draw([&](Renderer& r) {
        r.DrawFilled(*stripes, {0, 0, 64, 64}, 0.5f, FillMethod::Horizontal, FillOrigin::Left);
    });
    EXPECT_TRUE(PixelNear(pixels, 8, 32, kRed));
    // The decisive probe: had the whole picture been squeezed into the left half, blue would start
    // at x = 16 and show here.
    EXPECT_TRUE(PixelNear(pixels, 28, 32, kRed));
    EXPECT_TRUE(PixelNear(pixels, 32, 32, kBlack, 0));
}

TEST_F(RendererTest, DrawFilledRefusesAnOriginTheMethodDoesNotTake) {
    auto white = SolidTexture(kWhite);
    renderer->BeginFrame(Color::Black());
    EXPECT_THROW(renderer->DrawFilled(*white, {0, 0, 8, 8}, 0.5f, FillMethod::Horizontal, FillOrigin::Top),
                 std::invalid_argument);
    // An amount of zero would draw nothing, yet the origin is still checked and refused.
    EXPECT_THROW(renderer->DrawFilled(*white, {0, 0, 8, 8}, 0.0f, FillMethod::Vertical, FillOrigin::Left),
                 std::invalid_argument);
}

// Along one row: the colour of each 8-pixel cell, sampled at its middle and taken as the nearest
// of the test colours, as filtering softens the edges between texels.
std::vector<Rgba> RowCells(const PixelBuffer& pixels, int y) {
    std::vector<Rgba> cells;
    // Samples x = 4, 12, 20 and so on, which makes eight cells across 64 pixels.
    for (int x = 4; x < pixels.width; x += 8) cells.push_back(Nearest(pixels.At(x, y), {kRed, kGreen, kBlue, kWhite}));
    return cells;
}

TEST_F(RendererTest, DrawTiledRepeatsAndShiftsByTheTextureRectangle) {
    auto stripes = StripedTexture({kRed, kBlue}, 4, 4);  // 8 texels: red then blue
    // The texture rectangle holds the offset in tiles and then the number of repeats, unlike the
    // source rectangle of DrawTexture, which is in texels. Row 8 is the middle of the 16-pixel
    // strip.
    const auto tiled = [&](RectF uv) {
        return RowCells(Draw([&](Renderer& r) { r.DrawTiled(*stripes, uv, {0, 0, 64, 16}); }), 8);
    };
    // One tile spans 64 pixels, so each colour fills 32 pixels or four cells. With two repeats a
    // tile spans 32 pixels and each colour fills two cells.
    const std::vector<Rgba> once{kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue};
    const std::vector<Rgba> twice{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
    const std::vector<Rgba> twiceHalfShifted{kBlue, kBlue, kRed, kRed, kBlue, kBlue, kRed, kRed};
    const std::vector<Rgba> twiceQuarterShifted{kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue, kRed};
    const std::vector<Rgba> blueFirst{kBlue, kBlue, kBlue, kBlue, kRed, kRed, kRed, kRed};
    EXPECT_EQ(tiled({0, 0, 1, 1}), once);
    EXPECT_EQ(tiled({0, 0, 2, 1}), twice);
    // An offset of half a tile moves the picture left by half a tile: 16 pixels when w = 2.
    EXPECT_EQ(tiled({0.5f, 0, 2, 1}), twiceHalfShifted);
    // A quarter of a 32-pixel tile is 8 pixels, so the row moves left by exactly one cell.
    EXPECT_EQ(tiled({0.25f, 0, 2, 1}), twiceQuarterShifted);
    EXPECT_EQ(tiled({0.5f, 0, 1, 1}), blueFirst);
    // Offsets wrap: whole tiles either way change nothing.
    EXPECT_EQ(tiled({3.25f, 0, 2, 1}), twiceQuarterShifted);
    // Adding one whole tile to -0.75 gives 0.25, so a negative offset wraps upwards and is not
    // mirrored.
    EXPECT_EQ(tiled({-0.75f, 0, 2, 1}), twiceQuarterShifted);
}

TEST_F(RendererTest, DrawTiledMirrorsForANegativeRepeat) {
    auto stripes = StripedTexture({kRed, kGreen, kBlue, kWhite}, 2, 2);
    const PixelBuffer pixels = Draw([&](Renderer& r) { r.DrawTiled(*stripes, {0, 0, -1, 1}, {0, 0, 64, 16}); });
    // Four stripes over 64 pixels take two cells each, and the negative width reverses their
    // order.
    EXPECT_EQ(RowCells(pixels, 8), (std::vector<Rgba>{kWhite, kWhite, kBlue, kBlue, kGreen, kGreen, kRed, kRed}));
}

TEST_F(RendererTest, DrawTiledRepeatsVerticallyWithYDown) {
    // A column texture: top half red, bottom half blue.
    std::vector<std::uint8_t> rgba;
    // StripedTexture only varies along x, so the rows are painted by hand here.
    for (int y = 0; y < 8; ++y) {
        const Rgba& c = y < 4 ? kRed : kBlue;
        for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), c.begin(), c.end());
    }
    auto column = Texture::FromPixels(2, 8, rgba, "column");
    // Two repeats down 64 pixels make tiles 32 high, and an offset of 0.5 skips the first 16
    // pixels, the red half.
    const PixelBuffer pixels = Draw([&](Renderer& r) { r.DrawTiled(*column, {0, 0.5f, 1, 2}, {0, 0, 16, 64}); });
    // Starting half-way down the texture: blue, red, blue, red in 16-pixel bands.
    EXPECT_TRUE(PixelNear(pixels, 8, 8, kBlue));
    EXPECT_TRUE(PixelNear(pixels, 8, 24, kRed));
    EXPECT_TRUE(PixelNear(pixels, 8, 40, kBlue));
    EXPECT_TRUE(PixelNear(pixels, 8, 56, kRed));
}

TEST_F(RendererTest, DrawTiledLeavesNoSeamsAtFractionalTileSizes) {
    auto white = SolidTexture(kWhite);
    // Three tiles across 64 pixels and seven down 61: no tile edge falls on a whole pixel.
    for (const float offset : {0.0f, 0.13f, 0.5f, 0.77f}) {
        const PixelBuffer pixels = Draw([&](Renderer& r) {
            // Tiles come out at about 21.13 by 8.71 pixels. The area runs from 0.3 to 63.7 across
            // and 1.6 to 62.6 down, which lands on columns 0 to 63 and rows 2 to 62. At half alpha
            // over black a pixel drawn once is 128, one drawn twice is about 191 and a missed one
            // is 0.
            r.DrawTiled(*white, {offset, offset, 3, 7}, {0.3f, 1.6f, 63.4f, 61.0f}, Color{1, 1, 1, 0.5f});
        });
        for (int y = 2; y < 63; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Fatal, so one bad seam gives one message instead of thousands.
                ASSERT_TRUE(PixelNear(pixels, x, y, {128, 128, 128, 255})) << "offset " << offset;
            }
        }
        // The rows just outside the area, above and below, must stay untouched.
        EXPECT_TRUE(PixelNear(pixels, 10, 1, kBlack, 0));
        EXPECT_TRUE(PixelNear(pixels, 10, 63, kBlack, 0));
    }
}

TEST_F(RendererTest, DrawTiledRefusesNumbersItCannotTile) {
    auto white = SolidTexture(kWhite);
    ScopedLogCapture capture;
    const PixelBuffer pixels = Draw([&](Renderer& r) {
        // A billion repeats would mean as many tiles to draw, and the NaN below has no position at
        // all. Both are refused with an error in the log, without an exception, and the frame goes
        // on.
        r.DrawTiled(*white, {0, 0, 1e9f, 1}, {0, 0, 64, 64});
        r.DrawTiled(*white, {std::nanf(""), 0, 1, 1}, {0, 0, 64, 64});
    });
    EXPECT_TRUE(PixelNear(pixels, 32, 32, kBlack, 0));
    EXPECT_EQ(capture.sink().Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(capture.sink().Contains("cannot tile texture 'stripes'"));
}

TEST_F(RendererTest, ClipLimitsDrawingUntilPopped) {
    const PixelBuffer pixels = Draw([](Renderer& r) {
        r.PushClip({0, 0, 32, 64});
        r.PushClip({16, 0, 64, 32});  // within the first: 16..32 × 0..32
        // Although it asks for the whole output, this reaches only the overlap of both clips.
        // Hence (20, 10) is red, and (10, 10), inside the first clip alone, stays black.
        r.FillRect({0, 0, 64, 64}, Color{1, 0, 0, 1});
        r.PopClip();
        // After the pop the first clip applies again, so green stops at x = 31.
        r.FillRect({0, 40, 64, 8}, Color{0, 1, 0, 1});
        r.PushClip({100, 100, 10, 10});  // outside the output: nothing at all
        // An empty overlap must not be taken for having no clip: any white in the result would
        // show that it was.
        r.FillRect({0, 0, 64, 64}, Color::White());
        r.PopClip();
        r.PopClip();
        // Both clips are gone, so blue reaches x = 50, beyond the first clip's edge.
        r.FillRect({0, 56, 64, 8}, Color{0, 0, 1, 1});
    });
    EXPECT_TRUE(PixelNear(pixels, 20, 10, kRed, 0));
    EXPECT_TRUE(PixelNear(pixels, 10, 10, kBlack, 0));
    EXPECT_TRUE(PixelNear(pixels, 40, 10, kBlack, 0));
    EXPECT_TRUE(PixelNear(pixels, 10, 44, kGreen, 0));
    EXPECT_TRUE(PixelNear(pixels, 40, 44, kBlack, 0));
    EXPECT_TRUE(PixelNear(pixels, 50, 60, kBlue, 0));
    // Pushes and pops balanced inside the frame, so there is nothing left to pop.
    EXPECT_THROW(renderer->PopClip(), std::logic_error);
}

TEST_F(RendererTest, BeginFrameForgetsTheLastFramesClip) {
    // The clip is deliberately left unpopped. If it lasted into the next frame, only pixel (0, 0)
    // would turn white.
    Draw([](Renderer& r) { r.PushClip({0, 0, 1, 1}); });
    const PixelBuffer pixels = Draw([](Renderer& r) { r.FillRect({0, 0, 64, 64}, Color::White()); });
    EXPECT_TRUE(PixelNear(pixels, 40, 40, kWhite, 0));
}

TEST_F(RendererTest, SavePngRoundTrip) {
    ScratchDir dir;
    auto stripes = StripedTexture({kRed, kGreen, kBlue}, 2, 2);
    const PixelBuffer drawn = Draw([&](Renderer& r) {
        r.DrawTexture(*stripes, std::nullopt, {0, 0, 48, 16});
        // The translucent fill gives blended values as well as pure ones. The background is
        // opaque, so alpha is 255 throughout.
        r.FillRect({8, 24, 30, 30}, Color{1, 1, 0, 0.5f});
    });
    const std::string path = dir.File("frame.png");
    ASSERT_TRUE(renderer->SavePng(path));
    auto loaded = ImageLoader::Load(path);
    ASSERT_NE(loaded, nullptr);
    const PixelBuffer read = loaded->CopyPixels();
    EXPECT_EQ(read.width, drawn.width);
    EXPECT_EQ(read.height, drawn.height);
    // PNG is lossless, so the bytes must match exactly, without a tolerance.
    EXPECT_EQ(read.rgba, drawn.rgba);
}

TEST_F(RendererTest, SavePngToAMissingFolderFailsWithTheFileNamed) {
    ScopedLogCapture capture;
    // A complete frame is drawn first, so the missing folder is what makes the save fail.
    Draw([](Renderer&) {});
    EXPECT_FALSE(renderer->SavePng("/nonexistent-folder/frame.png"));
    EXPECT_TRUE(capture.sink().Contains("/nonexistent-folder/frame.png"));
}

TEST_F(RendererTest, AFrameLikeTheOneShownIsNotDrawnAgainAndAnyChangeIs) {
    auto stripes = StripedTexture({kRed, kBlue}, 4, 4);
    // Repeats the same two calls in the same order, so frames differ only in the arguments passed
    // here.
    const auto frame = [&](RectF dst, Color tint, float rotation = 0.0f) {
        return Draw([&](Renderer& r) {
            r.FillRect({0, 0, 8, 8}, Color{0, 1, 0, 1});
            r.DrawTexture(*stripes, std::nullopt, dst, rotation, {0.5f, 0.5f}, tint);
        });
    };
    const PixelBuffer first = frame({16, 16, 32, 32}, Color::White());
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    // The same draws: nothing drawn, and the frame read is still that frame.
    EXPECT_EQ(frame({16, 16, 32, 32}, Color::White()).rgba, first.rgba);
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    // The repeated frame is counted as skipped, yet reading it still gives the pixels of the frame
    // before.
    EXPECT_EQ(renderer->framesSkipped(), 1u);

    struct Change {
        const char* name;
        RectF dst;
        Color tint;
        float rotation;
        std::pair<int, int> probe;  // a pixel that shows the change
    };
    // Each entry differs from the one before it in a single respect, so each tests one cause for
    // redrawing. The first moves the picture from x = 16 to 20, which turns x = 18 from red to
    // black. The turn brings the red half to the top, where (36, 20) was blue before.
    const Change changes[] = {
        {"moved", {20, 16, 32, 32}, Color::White(), 0.0f, {18, 30}},
        {"tinted", {20, 16, 32, 32}, Color{1, 1, 1, 0.5f}, 0.0f, {24, 30}},
        {"turned", {20, 16, 32, 32}, Color{1, 1, 1, 0.5f}, 90.0f, {36, 20}},
    };
    std::uint64_t drawn = renderer->framesDrawn();
    PixelBuffer before = first;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const PixelBuffer after = frame(c.dst, c.tint, c.rotation);
        // Drawn must grow by exactly one per change, and the running count carries that into the
        // next round.
        EXPECT_EQ(renderer->framesDrawn(), ++drawn);
        EXPECT_NE(after.At(c.probe.first, c.probe.second), before.At(c.probe.first, c.probe.second));
        before = after;
    }
    // Told that its pixels were lost, it draws the same frame again.
    renderer->Invalidate();
    // Uses the same arguments as the last change, so without Invalidate this frame would have been
    // skipped.
    EXPECT_EQ(frame(changes[2].dst, changes[2].tint, changes[2].rotation).rgba, before.rgba);
    EXPECT_EQ(renderer->framesDrawn(), drawn + 1);
}

TEST_F(RendererTest, ATextureLetGoBeforeTheFrameEndsIsStillDrawn) {
    // The frame is carried out at its end; a picture whose owner let go of it mid-frame must
    // still be there then, not read from freed memory.
    const PixelBuffer pixels = Draw([](Renderer& r) {
        // The temporary texture goes out of scope at the end of this statement, well before Draw
        // calls EndFrame. The renderer therefore has to hold on to what it needs from the draw
        // call itself.
        r.DrawTexture(*SolidTexture(kRed, 4, 4), std::nullopt, {0, 0, 32, 32});
        r.DrawTiled(*StripedTexture({kBlue, kGreen}, 2, 2), {0, 0, 1, 1}, {32, 0, 32, 32});
    });
    EXPECT_TRUE(PixelNear(pixels, 10, 10, kRed, 0));
    EXPECT_TRUE(PixelNear(pixels, 40, 10, kBlue, 0));
    EXPECT_TRUE(PixelNear(pixels, 56, 10, kGreen, 0));
}

TEST_F(RendererTest, APictureDrawnAtASteadySizeIsDrawnTexelForTexel) {
    // Sixteen texels of alternating black and white, drawn 24 wide: resampled per draw it
    // would be grey mush here and there; from a version of its own it is the same every frame.
    std::vector<Rgba> columns;
    for (int i = 0; i < 16; ++i) columns.push_back(i % 2 ? kWhite : kBlack);
    auto zebra = StripedTexture(columns, 1, 4);
    PixelBuffer last;
    for (int i = 0; i < PreparedPictures::kSteadyFrames + 2; ++i) {
        // The frames are identical and would otherwise be skipped, so the picture would never be
        // seen as drawn at a steady size.
        renderer->Invalidate();
        last = Draw([&](Renderer& r) { r.DrawTexture(*zebra, std::nullopt, {0, 0, 24, 8}); });
    }
    // Taken after the steady size has been recognised. A further draw has to reuse the prepared
    // picture, which leaves this count unchanged.
    const auto made = renderer->pictures().madeCount();
    renderer->Invalidate();
    EXPECT_EQ(Draw([&](Renderer& r) { r.DrawTexture(*zebra, std::nullopt, {0, 0, 24, 8}); }).rgba, last.rgba);
    EXPECT_EQ(renderer->pictures().madeCount(), made);
    // And it is the picture averaged down, not a copy of every other texel.
    int grey = 0;
    // Each texel covers 1.5 pixels, so some pixels straddle a black and a white one. Values
    // between 41 and 214 count as grey, and copying the nearest texel would give none.
    for (int x = 0; x < 24; ++x) grey += (last.At(x, 4)[0] > 40 && last.At(x, 4)[0] < 215) ? 1 : 0;
    EXPECT_GT(grey, 0);
}

TEST(RendererTextures, ATextureIsDrawnByEachRendererAndOutlivesThem) {
    // Created outside the loop, so in the second round it is drawn by new renderers after those of
    // the first have been destroyed.
    auto stripes = StripedTexture({kRed, kBlue}, 2, 2);
    for (int round = 0; round < 2; ++round) {
        auto renderer = Renderer::CreateOffscreen(16, 16);
        ASSERT_NE(renderer, nullptr);
        auto other = Renderer::CreateOffscreen(16, 16);
        // Returns to the first renderer after the second has used the texture, so whatever one
        // renderer keeps for it must not spoil the other's drawing.
        for (Renderer* r : {renderer.get(), other.get(), renderer.get()}) {
            r->BeginFrame(Color::Black());
            r->DrawTexture(*stripes, std::nullopt, {0, 0, 16, 16});
            r->EndFrame();
            const PixelBuffer pixels = r->ReadPixels();
            EXPECT_TRUE(PixelNear(pixels, 3, 8, kRed));
            EXPECT_TRUE(PixelNear(pixels, 12, 8, kBlue));
        }
    }
}

}  // namespace
}  // namespace Engine::Render
