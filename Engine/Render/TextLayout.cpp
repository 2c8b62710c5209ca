/*
 * Joins coloured runs into one string and cuts it into lines measured with the font. LayoutText
 * first builds the whole text and its spans, then hands each stretch between line breaks to
 * LineBreaker, and last takes the overall size from the lines. Spans and lines are separate byte
 * ranges over the same string, so a colour change neither ends a line nor splits a word.
 */
#include "Engine/Render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Render/ColorTags.h"

namespace Engine::Render {

namespace {

int WidthLimit(float maxWidth) {
    // Written as a negated test so that NaN ends up here too, along with zero and negative widths.
    // The cap below keeps the conversion to int in range; 120.9 becomes 120.
    if (!(maxWidth > 0.0f)) return 0;
    if (maxWidth >= static_cast<float>(std::numeric_limits<int>::max() / 2)) return std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::floor(maxWidth));
}

std::size_t SkipSpaces(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && text[at] == ' ') ++at;
    return at;
}

// Counts the lead byte and the UTF-8 continuation bytes (10xxxxxx) after it, so a two-byte letter
// gives 2. `at` must lie inside the text.
std::size_t CodePointLength(std::string_view text, std::size_t at) {
    std::size_t next = at + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return next - at;
}

class LineBreaker {
public:
    // Keeps references, so the layout's text must be complete before lines are added and both
    // objects must outlive the breaker.
    LineBreaker(const Font& font, TextLayout& layout) : font_(font), layout_(layout) {}

    void AddLine(std::size_t begin, std::size_t end) {
        const int width = font_.TextWidth(Slice(begin, end));
        layout_.lines.push_back(TextLayout::Line{begin, end, width});
    }

    // Greedy wrapping: as many whole words on a line as fit; a word that fits no line alone is cut.
    void AddWrapped(std::size_t begin, std::size_t end, int limit) {
        std::size_t lineStart = begin;
        while (true) {
            if (font_.TextWidth(Slice(lineStart, end)) <= limit) {
                AddLine(lineStart, end);
                return;
            }
            std::size_t best = std::string_view::npos;
            for (std::size_t i = lineStart + 1; i < end; ++i) {
                // A candidate is the first space after a word, which keeps that space off the
                // line. At 10 pixels a character and a limit of 50, "aa bb cc" has candidates 2
                // and 5; 5 just fits, so the lines are "aa bb" and "cc".
                const bool wordEnds = layout_.text[i] == ' ' && layout_.text[i - 1] != ' ';
                if (!wordEnds) continue;
                if (font_.TextWidth(Slice(lineStart, i)) > limit) break;
                best = i;
            }
            std::size_t lineEnd = best;
            if (lineEnd == std::string_view::npos) {
                lineEnd = lineStart + font_.FittingBytes(Slice(lineStart, end), limit);
                if (lineEnd == lineStart) lineEnd += CodePointLength(layout_.text, lineStart);  // always progress
            }
            AddLine(lineStart, lineEnd);
            // The next line starts at a word; when just spaces are left, no empty line is added
            // for them.
            lineStart = SkipSpaces(layout_.text, lineEnd, end);
            if (lineStart >= end) return;
        }
    }

private:
    std::string_view Slice(std::size_t begin, std::size_t end) const {
        return std::string_view(layout_.text).substr(begin, end - begin);
    }

    const Font& font_;
    TextLayout& layout_;
};

}  // namespace

TextLayout LayoutText(const Font& font, const std::vector<TextRun>& runs, std::optional<float> maxWidth) {
    TextLayout layout;
    for (const TextRun& run : runs) {
        const std::size_t begin = layout.text.size();
        layout.text += run.text;
        // Offsets are taken before and after appending, so the spans follow each other without
        // gaps.
        layout.spans.push_back(TextLayout::Span{begin, layout.text.size(), run.color});
    }
    layout.lineSkip = font.lineSkip();
    layout.lineHeight = font.lineHeight();

    LineBreaker breaker(font, layout);
    const std::string_view text = layout.text;
    std::size_t paragraph = 0;
    while (true) {
        // Text ending in a line break gets a last empty line: "a\n" gives the ranges 0 to 1 and 2
        // to 2.
        const std::size_t breakAt = text.find('\n', paragraph);
        const std::size_t end = breakAt == std::string_view::npos ? text.size() : breakAt;
        if (maxWidth && !std::isnan(*maxWidth)) {
            breaker.AddWrapped(paragraph, end, WidthLimit(*maxWidth));
        } else {
            breaker.AddLine(paragraph, end);
        }
        if (breakAt == std::string_view::npos) break;
        paragraph = breakAt + 1;
    }

    for (const TextLayout::Line& line : layout.lines) layout.width = std::max(layout.width, line.width);
    // The loop above adds at least one line, so the subtraction cannot wrap. Three lines with a
    // skip of 20 and a height of 24 give 2 * 20 + 24 = 64.
    layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.lineHeight;
    return layout;
}

Vec2 MeasureText(FontCache& fonts, const std::vector<TextRun>& runs, std::string_view fontFile, int pixelSize,
                 std::optional<float> maxWidth) {
    const Font* font = fonts.Get(fontFile, pixelSize);
    if (!font) return {};
    const TextLayout layout = LayoutText(*font, runs, maxWidth);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

Vec2 MeasureText(FontCache& fonts, std::string_view taggedText, std::string_view fontFile, int pixelSize,
                 std::optional<float> maxWidth) {
    return MeasureText(fonts, ParseColorTags(taggedText), fontFile, pixelSize, maxWidth);
}

}  // namespace Engine::Render
