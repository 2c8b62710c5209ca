// Where a label's text sits in its rectangle: each line aligned horizontally, the block of lines
// vertically.
#pragma once

namespace Engine::Render {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;

    friend constexpr bool operator==(const TextAlignment& a, const TextAlignment& b) = default;
};

}  // namespace Engine::Render
