// Where text sits in its rectangle, named as layouts are written.
#pragma once

#include "Engine/Render/TextAlignment.h"

namespace Engine {

// Names nine places for text and turns each into a horizontal and a vertical alignment; the
// conversion relies on the values standing row by row from the top, three to a row.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

constexpr Render::TextAlignment ToTextAlignment(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    constexpr Render::HorizontalAlign columns[3] = {Render::HorizontalAlign::Left, Render::HorizontalAlign::Center,
                                                    Render::HorizontalAlign::Right};
    constexpr Render::VerticalAlign rows[3] = {Render::VerticalAlign::Top, Render::VerticalAlign::Middle,
                                               Render::VerticalAlign::Bottom};
    // MiddleRight is 5: 5 % 3 = 2 picks Right, and 5 / 3 = 1 picks Middle.
    return {columns[i % 3], rows[i / 3]};
}

}  // namespace Engine
