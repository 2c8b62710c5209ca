/*
 * Measures and renders text through an SDL_ttf font handle that the object owns. Text passes
 * through Terminated on its way to the library, and a failed call is logged and becomes 0 or an
 * empty surface.
 */
#include "Engine/Render/Font.h"

#include <SDL_ttf.h>

#include "Engine/Log/Log.h"

namespace Engine::Render {

Font::Font(TTF_Font* font, std::string file, int pixelSize)
    : font_(font), file_(std::move(file)), pixelSize_(pixelSize) {}

Font::~Font() { TTF_CloseFont(font_); }

int Font::lineHeight() const { return TTF_FontHeight(font_); }

int Font::lineSkip() const { return TTF_FontLineSkip(font_); }

const char* Font::Terminated(std::string_view text) const {
    // The pointer holds only until the next call, which rewrites the buffer. These const methods
    // therefore change shared state, and one font must not be used from two threads at once.
    scratch_.assign(text);
    return scratch_.c_str();
}

int Font::TextWidth(std::string_view text) const {
    if (text.empty()) return 0;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font_, Terminated(text), &width, &height) != 0) {
        Log::Error("Render: cannot measure text in font '" + file_ + "': " + TTF_GetError());
        return 0;
    }
    return width;
}

std::size_t Font::FittingBytes(std::string_view text, int maxWidth) const {
    if (text.empty()) return 0;
    int extent = 0;
    int count = 0;
    if (TTF_MeasureUTF8(font_, Terminated(text), maxWidth < 0 ? 0 : maxWidth, &extent, &count) != 0) {
        Log::Error("Render: cannot measure text in font '" + file_ + "': " + TTF_GetError());
        return 0;
    }
    // `count` is in code points: step over that many UTF-8 sequences.
    std::size_t at = 0;
    // With "éa" and a count of 1, `at` moves to 1, then past the continuation byte to 2, so the
    // cut never splits a character's bytes.
    for (int i = 0; i < count && at < text.size(); ++i) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

SurfacePtr Font::RenderWhite(std::string_view text) const {
    if (text.empty()) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(font_, Terminated(text), SDL_Color{255, 255, 255, 255}));
    if (!surface) Log::Error("Render: cannot render text in font '" + file_ + "': " + TTF_GetError());
    return surface;
}

}  // namespace Engine::Render
