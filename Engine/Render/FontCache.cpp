/*
 * Looks a font up by file and size and opens it on a miss, storing the result whether or not that
 * worked.
 */
#include "Engine/Render/FontCache.h"

#include <SDL_ttf.h>

#include "Engine/Log/Log.h"

namespace Engine::Render {

FontCache::FontCache() : context_(SdlContext::Acquire()) {}

FontCache::~FontCache() = default;

Font* FontCache::Get(std::string_view file, int pixelSize) {
    for (Entry& entry : entries_) {
        if (entry.pixelSize == pixelSize && entry.file == file) return entry.font.get();
    }
    Entry entry{std::string(file), pixelSize, nullptr};
    if (pixelSize <= 0) {
        Log::Error("Render: font '" + entry.file + "' asked at pixel size " + std::to_string(pixelSize));
    } else if (!context_->hasFonts()) {
        Log::Error("Render: cannot open font '" + entry.file + "': SDL_ttf is not running");
    } else if (TTF_Font* font = TTF_OpenFont(entry.file.c_str(), pixelSize)) {
        // The Font takes over the handle and closes it when the cache is destroyed.
        entry.font = std::make_unique<Font>(font, entry.file, pixelSize);
    } else {
        Log::Error("Render: cannot open font '" + entry.file + "' at size " + std::to_string(pixelSize) + ": " +
                   TTF_GetError());
    }
    // A bad size or SDL_ttf not running is stored too, so that key keeps giving null without
    // another attempt.
    entries_.push_back(std::move(entry));
    // Growth of the vector moves the owning pointers, not the fonts, so pointers handed out
    // earlier stay valid.
    return entries_.back().font.get();
}

}  // namespace Engine::Render
