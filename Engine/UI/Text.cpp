/*
 * Measures text in canvas units for layout and draws it at a font size converted to screen pixels.
 * Both use the same font choice, and the last measurement is kept for repeated queries.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Render/FontCache.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextLayout.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

const std::string& Text::fontFile() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string regular(Render::FontCache::kDefaultFont);
    static const std::string bold(Render::FontCache::kBoldFont);
    if (!font.empty()) return font;
    return fontStyle == FontStyle::Bold ? bold : regular;
}

float Text::preferredWidth() const { return Measure(false).x; }

float Text::preferredHeight() const { return Measure(wrap).y; }

Vec2 Text::Measure(bool wrapped) const {
    if (fontSize <= 0) return {};
    // -1 stands for no width limit; a real width is held at 0 or more, so the two never mix in the
    // comparison below.
    float maxWidth = -1;
    if (wrapped) {
        const RectTransform* rt = rectTransform();
        maxWidth = rt ? std::max(0.0f, rt->rect().width) : -1;
    }
    const std::string& file = fontFile();
    if (measured_.fontSize == fontSize && measured_.maxWidth == maxWidth && measured_.text == text && measured_.font == file)
        return measured_.size;
    const Render::Vec2 size =
        Render::MeasureText(UISystem::Current().measuringFonts(), text, file, fontSize,
                            maxWidth >= 0 ? std::optional<float>(maxWidth) : std::nullopt);
    measured_ = {text, file, fontSize, maxWidth, {size.x, size.y}};
    return measured_.size;
}

void Text::Draw(const GraphicDraw& draw) const {
    const Color tint = draw.Tint(color);
    if (text.empty() || !(tint.a > 0)) return;
    // Size 24 at 1.5 pixels per unit draws at 36; a result below half a pixel rounds to 0 and
    // draws nothing.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * draw.unitsToPixels));
    if (pixelSize <= 0) return;
    draw.renderer.DrawText(text, fontFile(), pixelSize, draw.pixels, ToTextAlignment(alignment), tint, wrap);
}

}  // namespace Engine
