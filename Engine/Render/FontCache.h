// The fonts in use, keyed by (font file, pixel size), opened on first use and kept while the
// cache lives. A font that cannot be opened is remembered as missing, so it is reported once
// and not retried every frame. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Font.h"
#include "Engine/Render/SdlContext.h"

namespace Engine::Render {

class FontCache {
public:
    static constexpr std::string_view kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr std::string_view kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font, or none (with one error line naming the file and size) when it cannot be opened.
    // Asking again for a font in use allocates nothing.
    Font* Get(std::string_view file, int pixelSize);

private:
    struct Entry {
        std::string file;
        int pixelSize = 0;
        std::unique_ptr<Font> font;  // none: could not be opened
    };

    // Declared first so that SDL_ttf outlives every font.
    std::shared_ptr<SdlContext> context_;
    // Few fonts are in use at once, so a list is the quickest lookup that needs no key copy.
    std::vector<Entry> entries_;
};

}  // namespace Engine::Render
