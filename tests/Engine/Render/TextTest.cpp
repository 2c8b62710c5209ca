/*
 * Checks text from its measured size to its pixels. The measuring tests compare sizes with one
 * another and with the font's own line metrics, so they hold no pixel widths tied to a particular
 * font. The drawing tests render to a black offscreen target and judge the bounding box or the
 * colour of the ink, often using a solid block glyph. The cache tests pass frame after frame and
 * count the labels rendered and kept.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Render/ColorTags.h"
#include "Engine/Render/FontCache.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Render/TextLayout.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

const std::string kFont(FontCache::kDefaultFont);
const std::string kBold(FontCache::kBoldFont);
// U+2588 FULL BLOCK: a glyph that is solid ink, so its pixels can be checked for colour.
constexpr const char* kBlock = "\xE2\x96\x88";

// GoogleTest builds a new fixture for each test, so every test here starts with a FontCache of its
// own.
class MeasureTextTest : public ::testing::Test {
protected:
    // Without a maxWidth the text is not wrapped. The default size has to stay equal to the one in
    // font(), as tests compare these measures with that font's line metrics.
    Vec2 Measure(std::string_view text, std::optional<float> maxWidth = std::nullopt, int size = 24) {
        return MeasureText(fonts, text, kFont, size, maxWidth);
    }
    // Dereferences the result at once, so the default font must load for these tests to run.
    const Font& font() { return *fonts.Get(kFont, 24); }

    FontCache fonts;
};

TEST_F(MeasureTextTest, TagsAddNoWidth) {
    const Vec2 plain = Measure("Ad skipped");
    // A font that failed to load would measure zero everywhere, and the equalities below would
    // then hold without proving anything.
    EXPECT_GT(plain.x, 0.0f);
    EXPECT_EQ(Measure("<color=#FF0000>Ad skipped</color>"), plain);
    // Two tagged runs with an untagged space between them, the second with an eight-digit colour.
    // Cutting the text into runs must not change its width.
    EXPECT_EQ(Measure("<color=#FF0000>Ad</color> <color=#00FF0080>skipped</color>"), plain);
    // A malformed tag is text, and is measured as text.
    EXPECT_GT(Measure("<color=red>Ad skipped").x, plain.x);
}

TEST_F(MeasureTextTest, WidthFollowsTextFontAndSize) {
    const Vec2 shorter = Measure("Ad skipped");
    const Vec2 longer = Measure("You have skipped the reward video");
    EXPECT_GT(longer.x, shorter.x);
    EXPECT_EQ(longer.y, shorter.y);
    EXPECT_GT(MeasureText(fonts, "Ad skipped", kBold, 24).x, shorter.x);
    const Vec2 bigger = Measure("Ad skipped", std::nullopt, 48);
    // Twice the size need not give exactly twice the pixels, since glyph measures are rounded, so
    // 1.8 leaves some room.
    EXPECT_GT(bigger.x, shorter.x * 1.8f);
    EXPECT_GT(bigger.y, shorter.y * 1.8f);
}

TEST_F(MeasureTextTest, LinesStackByTheLineSkipAndTheWidestLineCounts) {
    const Vec2 one = Measure("short");
    const Vec2 two = Measure("short\na much longer line");
    EXPECT_EQ(two.y - one.y, static_cast<float>(font().lineSkip()));
    EXPECT_EQ(two.x, Measure("a much longer line").x);
    // The blank line in the middle counts: three lines lie two line skips apart from first to
    // last.
    EXPECT_EQ(Measure("a\n\nb").y - one.y, 2.0f * static_cast<float>(font().lineSkip()));
}

TEST_F(MeasureTextTest, EmptyTextIsOneEmptyLine) {
    const Vec2 empty = Measure("");
    EXPECT_EQ(empty.x, 0.0f);
    // With nothing to show, the height is still one line. A height of zero is what a missing font
    // or a size of 0 gives.
    EXPECT_EQ(empty.y, static_cast<float>(font().lineHeight()));
    EXPECT_EQ(Measure("<color=#FF0000></color>"), empty);
}

TEST_F(MeasureTextTest, WrapsAtSpacesToStayWithinTheWidth) {
    const float pair = Measure("abc abc").x;
    const Vec2 one = Measure("abc");
    // One spare pixel lets two words fit but not a third, so four words make two lines. The width
    // comes out as exactly that of a pair, so the space at the break is not counted.
    const Vec2 wrapped = Measure("abc abc abc abc", pair + 1.0f);
    EXPECT_EQ(wrapped.x, pair);
    EXPECT_EQ(wrapped.y, one.y + static_cast<float>(font().lineSkip()));

    // A line is a range of bytes in layout.text, with end exclusive. The three spaces at the break
    // belong to neither line, so the second starts directly at its word.
    const TextLayout layout = LayoutText(font(), ParseColorTags("abc abc   abc abc"), pair + 1.0f);
    ASSERT_EQ(layout.lines.size(), 2u);
    const std::string_view text = layout.text;
    EXPECT_EQ(text.substr(layout.lines[0].begin, layout.lines[0].end - layout.lines[0].begin), "abc abc");
    EXPECT_EQ(text.substr(layout.lines[1].begin, layout.lines[1].end - layout.lines[1].begin), "abc abc");

    // Wide enough for everything: one line, as without wrapping.
    EXPECT_EQ(Measure("abc abc abc abc", 10000.0f), Measure("abc abc abc abc"));
}

TEST_F(MeasureTextTest, AWordWiderThanTheLineIsCutInside) {
    const float limit = Measure("abcde").x;
    const TextLayout layout = LayoutText(font(), ParseColorTags("abcdefghijklmnop"), limit);
    // Sixteen letters at about five to a line need more than two lines. Without this check, a
    // layout that came back with no lines would pass through the loop unexamined.
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const TextLayout::Line& line : layout.lines) {
        EXPECT_LE(line.width, limit);
        // Each line must take at least one byte, since an empty one would mean the cutting made no
        // progress.
        EXPECT_GT(line.end, line.begin);
        joined += layout.text.substr(line.begin, line.end - line.begin);
    }
    // Joining the pieces gives back the word exactly: cutting inside it adds no hyphen and drops
    // no letter.
    EXPECT_EQ(joined, "abcdefghijklmnop");
}

TEST_F(MeasureTextTest, WrappingNeverLosesTextOrLoopsOnTinyWidths) {
    // Multi-byte characters must not be split, and a zero width still makes progress.
    const std::string text = "héllo wörld ✓✓";
    for (const float width : {0.0f, 1.0f, 15.0f, 40.0f}) {
        const TextLayout layout = LayoutText(font(), ParseColorTags(text), width);
        std::string joined;
        for (const TextLayout::Line& line : layout.lines) joined += layout.text.substr(line.begin, line.end - line.begin);
        std::string expected = text;
        // Spaces at line breaks belong to no line, so they are taken out of both strings before
        // comparing. In UTF-8 a space byte never occurs inside a multi-byte character, so the
        // other characters stay whole.
        std::erase(expected, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected) << "width " << width;
    }
}

TEST_F(MeasureTextTest, MissingFontMeasuresNothingAndIsReportedOnce) {
    ScopedLogCapture capture;
    EXPECT_EQ(MeasureText(fonts, "text", "/no/such/font.ttf", 24), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(MeasureText(fonts, "text", "/no/such/font.ttf", 24), (Vec2{0.0f, 0.0f}));
    // The errors are collected before the size of 0 is tried below, so whatever that call logs is
    // not part of this count.
    const auto errors = capture.sink().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'/no/such/font.ttf'"), std::string::npos);
    EXPECT_EQ(MeasureText(fonts, "text", kFont, 0), (Vec2{0.0f, 0.0f}));
}

// ---------------------------------------------------------------------------------------------

class DrawTextTest : public ::testing::Test {
protected:
    // A fatal assertion needs a void function, which rules out the constructor. When it fails in
    // SetUp, GoogleTest skips the test body, so the tests can use the renderer without checking
    // it.
    void SetUp() override {
        renderer = Renderer::CreateOffscreen(200, 100);
        ASSERT_NE(renderer, nullptr);
    }

    // Draws one complete frame holding only this text and returns its pixels. The default size of
    // 20 is also the one that tests pass to MeasureText when they compare a size with the ink.
    PixelBuffer Draw(std::string_view text, RectF rect, TextAlignment alignment, Color color = Color::White(),
                     bool wrap = false, int size = 20) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawText(text, kFont, size, rect, alignment, color, wrap);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    std::unique_ptr<Renderer> renderer;
};

// The bounding box of the pixels brighter than the black background.
RectF Ink(const PixelBuffer& pixels) {
    // The edges start inside out, so the first ink pixel sets all four, and a right edge still at
    // -1 means there was no ink.
    int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const auto p = pixels.At(x, y);
            // The brightest channel decides, so pure blue and green faded to 128 both count as
            // ink, while faint edge pixels below 96 do not.
            if (std::max({p[0], p[1], p[2]}) < 96) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // The right and bottom pixels are themselves ink, hence the 1: ink from column 10 to column 19
    // is 10 wide.
    return {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

TEST_F(DrawTextTest, ColourTagsColourTheirRuns) {
    const std::string text = std::string("<color=#FF0000>") + kBlock + kBlock + "</color>" + kBlock + kBlock;
    const PixelBuffer pixels = Draw(text, {0, 0, 200, 100}, {}, Color{0, 0, 1, 1}, false, 40);
    const RectF ink = Ink(pixels);
    ASSERT_GT(ink.w, 40.0f);
    const int y = static_cast<int>(ink.y + ink.h / 2);
    // With four blocks of equal width, one eighth of the way across is the middle of the first and
    // seven eighths the middle of the last. The tag colours the first two, and the rest take the
    // label's blue.
    EXPECT_TRUE(PixelNear(pixels, static_cast<int>(ink.x + ink.w * 0.125f), y, kRed));
    EXPECT_TRUE(PixelNear(pixels, static_cast<int>(ink.x + ink.w * 0.875f), y, kBlue));
}

TEST_F(DrawTextTest, ColourAlphaFadesTheLabel) {
    const std::string text = std::string("<color=#00FF00>") + kBlock + "</color>" + kBlock;
    const PixelBuffer pixels = Draw(text, {0, 0, 200, 100}, {}, Color{1, 1, 1, 0.5f}, false, 40);
    const RectF ink = Ink(pixels);
    const int y = static_cast<int>(ink.y + ink.h / 2);
    // The label's alpha applies to the tagged run too, though the tag sets its own colour: full
    // green at 0.5 over black gives about 128. The quarter points are the middles of the two
    // blocks.
    EXPECT_TRUE(PixelNear(pixels, static_cast<int>(ink.x + ink.w * 0.25f), y, {0, 128, 0, 255}));
    EXPECT_TRUE(PixelNear(pixels, static_cast<int>(ink.x + ink.w * 0.75f), y, {128, 128, 128, 255}));
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
};

TEST_F(DrawTextTest, AlignmentPlacesTheTextInItsRectangle) {
    const RectF rect{20, 10, 160, 80};
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top},     {HorizontalAlign::Center, VerticalAlign::Middle},
        {HorizontalAlign::Right, VerticalAlign::Bottom}, {HorizontalAlign::Right, VerticalAlign::Top},
        {HorizontalAlign::Left, VerticalAlign::Bottom},
    };
    const Vec2 size = renderer->MeasureText(kBlock, kFont, 20);
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.horizontal) << "," << static_cast<int>(c.vertical));
        const RectF ink = Ink(Draw(kBlock, rect, {c.horizontal, c.vertical}));
        ASSERT_GT(ink.w, 0.0f);
        // The share of the spare room that goes before the text. Centred in a width of 160 from x
        // = 20, a box 40 wide would start at 20 + (160 - 40) * 0.5 = 80.
        const float fx = c.horizontal == HorizontalAlign::Left ? 0.0f : c.horizontal == HorizontalAlign::Center ? 0.5f : 1.0f;
        const float fy = c.vertical == VerticalAlign::Top ? 0.0f : c.vertical == VerticalAlign::Middle ? 0.5f : 1.0f;
        // The text's box (its measured size), placed by the alignment, holds the ink.
        const float boxLeft = rect.x + (rect.w - size.x) * fx;
        const float boxTop = rect.y + (rect.h - size.y) * fy;
        // The ink may be smaller than the measured box, so it only has to lie within it, give or
        // take a pixel for rounding.
        EXPECT_GE(ink.x, boxLeft - 1.0f);
        EXPECT_LE(ink.right(), boxLeft + size.x + 1.0f);
        EXPECT_GE(ink.y, boxTop - 1.0f);
        EXPECT_LE(ink.bottom(), boxTop + size.y + 1.0f);
    }
}

TEST_F(DrawTextTest, EachLineIsAlignedOnItsOwn) {
    const std::string text = std::string(kBlock) + "\n" + kBlock + kBlock + kBlock;
    const PixelBuffer pixels = Draw(text, {0, 0, 200, 100}, {HorizontalAlign::Right, VerticalAlign::Top});
    const int lineSkip = renderer->fonts().Get(kFont, 20)->lineSkip();
    PixelBuffer firstLine = pixels;
    // Cuts the copy down to its top rows, at four bytes a pixel, so that Ink sees the first line
    // alone. Stopping two rows short of the line skip keeps out the top edge of the second line.
    firstLine.height = lineSkip - 2;
    firstLine.rgba.resize(static_cast<std::size_t>(firstLine.width * firstLine.height * 4));
    const RectF first = Ink(firstLine);
    const RectF all = Ink(pixels);
    EXPECT_NEAR(first.right(), all.right(), 1.0f);
    // One block against three: twice the first line's width is still less than the whole, so the
    // shared right edge does not come from equal lines.
    EXPECT_LT(first.w * 2.0f, all.w);
}

TEST_F(DrawTextTest, WrapBreaksLinesAtTheRectangleWidth) {
    const std::string text = std::string(kBlock) + " " + kBlock + " " + kBlock;
    const float blockWidth = renderer->MeasureText(kBlock, kFont, 20).x;
    // Two blocks and the space between them are wider than two blocks, so wrapping puts each block
    // on a line of its own. That is why the wrapped ink must be over 2.5 times as high.
    const RectF rect{0, 0, blockWidth * 2.0f, 100};
    const RectF unwrapped = Ink(Draw(text, rect, {}, Color::White(), false));
    const RectF wrapped = Ink(Draw(text, rect, {}, Color::White(), true));
    EXPECT_GT(unwrapped.w, rect.w);
    EXPECT_LE(wrapped.w, rect.w);
    EXPECT_GT(wrapped.h, unwrapped.h * 2.5f);
}

TEST_F(DrawTextTest, AnUnchangedLabelIsRenderedOnce) {
    const auto frame = [&](std::string_view text, Color color) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawText(text, kFont, 20, {0, 0, 200, 50}, {}, color, false);
        renderer->EndFrame();
    };
    for (int i = 0; i < 5; ++i) frame("Ad skipped", Color::White());
    EXPECT_EQ(renderer->texts().renderCount(), 1u);
    frame("Ad skipped", Color::White().WithAlpha(0.3f));  // a fade needs no new rendering
    EXPECT_EQ(renderer->texts().renderCount(), 1u);
    frame("No video available", Color::White());
    EXPECT_EQ(renderer->texts().renderCount(), 2u);
    // A different red, green or blue is a new label to the cache, unlike a different alpha. Going
    // back to white afterwards finds the first label still held, so the count stays at 3.
    frame("Ad skipped", Color{1, 0, 0, 1});
    EXPECT_EQ(renderer->texts().renderCount(), 3u);
    frame("Ad skipped", Color::White());
    EXPECT_EQ(renderer->texts().renderCount(), 3u);
}

TEST_F(DrawTextTest, LabelsNotDrawnForAWhileAreDropped) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawText("once", kFont, 20, {0, 0, 200, 50}, {}, Color::White(), false);
    renderer->EndFrame();
    EXPECT_EQ(renderer->texts().size(), 1u);
    // Labels age by frames, so empty frames are enough to make one old. The 60 extra keep the test
    // from depending on the exact frame at which old labels are swept out.
    for (std::uint64_t i = 0; i < TextCache::kKeepFrames + 60; ++i) {
        renderer->BeginFrame(Color::Black());
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->texts().size(), 0u);
}

TEST(TextCacheBudget, OverBudgetKeepsOnlyTheLabelsOfTheCurrentFrame) {
    FontCache fonts;
    const Font& font = *fonts.Get(kFont, 20);
    TextCache probe;
    // One label is rendered just to learn its size in bytes, so the budget below follows the font
    // instead of a fixed number.
    ASSERT_NE(probe.Get(font, "label 0", -1, HorizontalAlign::Left, Color::White(), 1), nullptr);
    // Room for about two labels.
    TextCache cache(probe.bytes() * 2 + probe.bytes() / 2);
    const auto draw = [&](int label, std::uint64_t frame) {
        return cache.Get(font, "label " + std::to_string(label), -1, HorizontalAlign::Left, Color::White(), frame);
    };
    for (int i = 0; i < 5; ++i) ASSERT_NE(draw(i, 1), nullptr);
    cache.EndFrame(1);
    EXPECT_EQ(cache.size(), 5u);  // all in use this frame: none can go
    // Frame 2 uses only labels 0 and 1. The cache is still over budget from frame 1, so EndFrame
    // drops the three labels that this frame did not draw.
    draw(0, 2);
    draw(1, 2);
    cache.EndFrame(2);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_LE(cache.bytes(), probe.bytes() * 2 + probe.bytes() / 2);
    draw(0, 3);
    cache.EndFrame(3);
    EXPECT_EQ(cache.size(), 2u);  // within budget again: label 1 waits for the time sweep
    // Five labels were rendered in frame 1, and the later draws of labels 0 and 1 all found them
    // in the cache.
    EXPECT_EQ(cache.renderCount(), 5u);
}

TEST_F(DrawTextTest, MissingFontDrawsNothingAndIsReportedOnce) {
    ScopedLogCapture capture;
    for (int i = 0; i < 3; ++i) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawText("text", "/no/such/font.ttf", 20, {0, 0, 200, 50}, {}, Color::White(), false);
        renderer->EndFrame();
    }
    EXPECT_EQ(Ink(renderer->ReadPixels()).w, 0.0f);
    EXPECT_EQ(capture.sink().Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace Engine::Render
