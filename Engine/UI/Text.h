// A label element: text in a font size (canvas units), a colour and an alignment in its
// rectangle, with colour tags <color=#RRGGBB> and <color=#RRGGBBAA>. Its preferred size is
// measured with the font it is drawn with, tags removed. Text is drawn upright, also in a turned
// element.
#pragma once

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextAnchor.h"

namespace Engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic, "Engine::Text")

public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    // A font file; empty for the engine's own (DejaVu Sans, regular or bold by fontStyle).
    std::string font;
    // Lines break to stay within the rectangle's width; without it they run on past its edge.
    bool wrap = true;

    // The width of the text on one line per line break, in canvas units.
    float preferredWidth() const;
    // The height of the text, wrapped at the rectangle's width when wrap is on, in canvas units.
    float preferredHeight() const;
    // The font file it draws and measures with.
    const std::string& fontFile() const;

    void Draw(const GraphicDraw& draw) const override;

private:
    Vec2 Measure(bool wrapped) const;

    // The last measurement, kept while nothing it depends on changes.
    struct Measured {
        std::string text;
        std::string font;
        int fontSize = -1;
        float maxWidth = -1;  // -1: unwrapped
        Vec2 size;
    };
    mutable Measured measured_;
};

}  // namespace Engine
