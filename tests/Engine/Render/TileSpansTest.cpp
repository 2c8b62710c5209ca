/*
 * Checks how a stretch of pixels is cut into pieces that each show part of one repeating texture
 * tile. The pieces must join on whole pixels, keep their coordinates within one tile and move
 * evenly as the texture scrolls. Input that cannot be split must be refused without leaving pieces
 * behind. It is all arithmetic, so no renderer is involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/TileSpans.h"

namespace Engine::Render {
namespace {

// The texture coordinate (within its tile) that the pieces give the middle of pixel `x`.
float UvAtPixel(const std::vector<TileSpan>& spans, float x) {
    for (const TileSpan& s : spans) {
        // The range is half open, so a position on a shared edge belongs to one piece only.
        // Between the ends the coordinate is linear: a piece from 0 to 32 running from 0 to 1
        // gives 0.25 at x = 8.
        if (x >= s.from && x < s.to) return s.uvFrom + (s.uvTo - s.uvFrom) * (x - s.from) / (s.to - s.from);
    }
    ADD_FAILURE() << "pixel " << x << " not covered";
    return -1.0f;
}

// The span is in pixels, while offset and repeat count tiles: where in the texture it starts, and
// how many tiles go across it. A negative repeat runs the texture backwards.
struct SpanCase {
    float from;
    float to;
    double offset;
    double repeat;
};

TEST(TileSpans, PiecesCoverTheSpanEdgeToEdgeOnWholePixels) {
    const SpanCase cases[] = {
        {0, 64, 0, 1},      {0, 64, 0, 2},      {0.4f, 99.6f, 0.3, 3.7}, {10, 11, 0.9, 5},
        {0, 1080, 12345.678, 1.5}, {0, 64, 0.25, -2.5}, {5, 200, -3.1, 0.4},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " offset " << c.offset << " repeat " << c.repeat);
        std::vector<TileSpan> spans;
        ASSERT_TRUE(SplitTileSpan(c.from, c.to, c.offset, c.repeat, spans));
        ASSERT_FALSE(spans.empty());
        EXPECT_EQ(spans.front().from, std::round(c.from));
        EXPECT_EQ(spans.back().to, std::round(c.to));
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].from, std::round(spans[i].from));
            EXPECT_LT(spans[i].from, spans[i].to);
            // With a negative repeat uvFrom is the larger end, so the limits are checked on the
            // smaller and the larger of the two.
            EXPECT_GE(std::min(spans[i].uvFrom, spans[i].uvTo), 0.0f);
            EXPECT_LE(std::max(spans[i].uvFrom, spans[i].uvTo), 1.0f);
            if (i > 0) {
                EXPECT_EQ(spans[i].from, spans[i - 1].to);
            }
        }
    }
}

TEST(TileSpans, RepeatCountIsTheNumberOfTileStarts) {
    std::vector<TileSpan> spans;
    ASSERT_TRUE(SplitTileSpan(0, 64, 0, 2, spans));
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].to, 32.0f);
    EXPECT_EQ(spans[0].uvFrom, 0.0f);
    // A piece that ends on a tile edge ends at 1, not wrapped round to 0, which would turn the
    // texture backwards across it.
    EXPECT_EQ(spans[0].uvTo, 1.0f);
    EXPECT_EQ(spans[1].uvFrom, 0.0f);
}

TEST(TileSpans, ScrollingMovesEveryPixelsCoordinateByTheSameAmount) {
    // A background scrolling 0.01 of a tile per frame: each pixel's texture coordinate steps by
    // 0.01 too (wrapping at 1), with no jumps that would show as jitter.
    const double repeat = 1.3;
    // About 384.6 pixels a tile, so the tolerance below is near 0.0026, well under the step of
    // 0.01 being checked.
    const double pixelsPerTile = 500.0 / repeat;
    for (int frame = 0; frame < 300; ++frame) {
        std::vector<TileSpan> now;
        std::vector<TileSpan> next;
        ASSERT_TRUE(SplitTileSpan(0, 500, 7.0 + frame * 0.01, repeat, now));
        ASSERT_TRUE(SplitTileSpan(0, 500, 7.0 + (frame + 1) * 0.01, repeat, next));
        for (float x = 3.5f; x < 500.0f; x += 37.0f) {
            double step = UvAtPixel(next, x) - UvAtPixel(now, x);
            // Going from 0.995 to 0.005 gives a raw step of -0.99; round(-1.0) is -1, and taking
            // it away leaves 0.01.
            step -= std::round(step - 0.01);  // wrapped at a tile edge
            // Within a pixel's worth of texture of the exact step, from rounding the piece edges.
            EXPECT_NEAR(step, 0.01, 1.0 / pixelsPerTile) << "frame " << frame << " x " << x;
        }
    }
}

TEST(TileSpans, RefusesNonFiniteNumbersAndTooManyTiles) {
    std::vector<TileSpan> spans;
    EXPECT_FALSE(SplitTileSpan(0, 64, std::nan(""), 1, spans));
    EXPECT_FALSE(SplitTileSpan(0, 64, 0, INFINITY, spans));
    EXPECT_FALSE(SplitTileSpan(0, 64, 0, kMaxTilesPerAxis * 2, spans));
    EXPECT_FALSE(SplitTileSpan(0, NAN, 0, 1, spans));
    // The vector is shared by all four calls, so this shows that none of them left a piece in it.
    EXPECT_TRUE(spans.empty());
}

TEST(TileSpans, NoRepeatShowsOneTexelLineAcross) {
    std::vector<TileSpan> spans;
    ASSERT_TRUE(SplitTileSpan(0, 10, 2.25, 0, spans));
    ASSERT_EQ(spans.size(), 1u);
    // Only the fraction of the offset 2.25 is kept, and with no repeat the coordinate stays there
    // over all ten pixels.
    EXPECT_EQ(spans[0].uvFrom, 0.25f);
    EXPECT_EQ(spans[0].uvTo, 0.25f);
}

}  // namespace
}  // namespace Engine::Render
