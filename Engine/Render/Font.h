// One typeface file opened at one pixel size with SDL_ttf: measuring and rendering UTF-8 text.
// Made and owned by FontCache.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Engine/Render/SurfacePtr.h"

// SDL_ttf's own declaration of its font handle, so this header needs no SDL_ttf include.
typedef struct _TTF_Font TTF_Font;

namespace Engine::Render {

class Font {
public:
    Font(TTF_Font* font, std::string file, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& file() const { return file_; }
    int pixelSize() const { return pixelSize_; }
    // Height of one rendered line, and the distance from one line's top to the next one's.
    int lineHeight() const;
    int lineSkip() const;

    // Width in pixels of the UTF-8 text as it renders, kerning included.
    int TextWidth(std::string_view text) const;
    // How many bytes at the start of `text` fit within `maxWidth` pixels, cut at a code point.
    std::size_t FittingBytes(std::string_view text, int maxWidth) const;
    // The text's glyphs in white with anti-aliased alpha; none for empty text or on failure.
    SurfacePtr RenderWhite(std::string_view text) const;

private:
    // SDL_ttf wants zero-terminated text; this keeps one buffer for it.
    const char* Terminated(std::string_view text) const;

    TTF_Font* font_;
    std::string file_;
    int pixelSize_;
    mutable std::string scratch_;
};

}  // namespace Engine::Render
