// Breaking text into lines with the real font: at '\n', and at spaces (or, for a word wider
// than the line, inside the word) to keep within a width. Measuring and drawing both use it,
// so a label's preferred size is the size it is drawn at.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Color.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/FontCache.h"
#include "Engine/Render/TextRun.h"
#include "Engine/Render/Vec2.h"

namespace Engine::Render {

struct TextLayout {
    // A byte range of `text` in one colour (none: the label's colour).
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::optional<Color> color;
    };
    // A byte range of `text` drawn as one line, without its line break or the spaces it wrapped at.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        int width = 0;
    };

    std::string text;  // without tags
    std::vector<Span> spans;
    std::vector<Line> lines;  // at least one, empty for empty text
    int lineSkip = 0;
    int lineHeight = 0;
    int width = 0;   // of the widest line
    int height = 0;  // from the first line's top to the last one's bottom
};

// Lays the runs out in `font`; with `maxWidth`, lines are wrapped to stay within it where the
// words allow.
TextLayout LayoutText(const Font& font, const std::vector<TextRun>& runs, std::optional<float> maxWidth);

// The preferred width and height of the text, colour tags removed, in the font at that pixel
// size; (0, 0) when the font cannot be opened. Empty text is one empty line: no width, one
// line's height.
Vec2 MeasureText(FontCache& fonts, const std::vector<TextRun>& runs, std::string_view fontFile, int pixelSize,
                 std::optional<float> maxWidth = std::nullopt);
Vec2 MeasureText(FontCache& fonts, std::string_view taggedText, std::string_view fontFile, int pixelSize,
                 std::optional<float> maxWidth = std::nullopt);

}  // namespace Engine::Render
