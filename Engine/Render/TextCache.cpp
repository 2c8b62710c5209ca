/*
 * Turns tagged labels into textures and keeps them between frames. Get hashes the request; on a
 * miss it runs ParseColorTags, LayoutText, RenderTextLayout and Texture::FromSurface in that
 * order, and on a hit it returns the stored texture. Both paths stamp the entry with the frame
 * number, which EndFrame compares to decide what goes, so the two must be given the same count.
 * The running byte total has to change together with the entries, since it decides how hard
 * EndFrame drops.
 */
#include "Engine/Render/TextCache.h"

#include <algorithm>
#include <functional>

#include "Engine/Log/Log.h"
#include "Engine/Render/ColorTags.h"

namespace Engine::Render {

namespace {

// The shifted old seed makes the order of the calls matter, so the same numbers in different
// fields tend to give different keys.
void Combine(std::uint64_t& seed, std::uint64_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

std::array<std::uint8_t, 3> Rgb(Color color) {
    const auto bytes = color.ToBytes();
    return {bytes[0], bytes[1], bytes[2]};
}

int LineOffset(HorizontalAlign align, int space) {
    switch (align) {
        case HorizontalAlign::Left: return 0;
        case HorizontalAlign::Center: return space / 2;
        case HorizontalAlign::Right: return space;
    }
    return 0;
}

// Puts glyph coverage into `target` in `color`, keeping the stronger pixel where glyphs of
// neighbouring runs overlap, so overhangs are not cut off and edges do not darken.
void MergeGlyphs(SDL_Surface& target, const SDL_Surface& glyphs, int left, int top, Color color) {
    const auto rgba = color.ToBytes();
    for (int y = 0; y < glyphs.h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.h) continue;
        const auto* source = static_cast<const std::uint8_t*>(glyphs.pixels) + static_cast<std::size_t>(y) * glyphs.pitch;
        auto* row = static_cast<std::uint8_t*>(target.pixels) + static_cast<std::size_t>(ty) * target.pitch;
        for (int x = 0; x < glyphs.w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.w) continue;
            // Scales the coverage by the colour's alpha, with 127 added to round to the nearest:
            // 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            const auto alpha = static_cast<std::uint8_t>((source[x * 4 + 3] * rgba[3] + 127) / 255);
            std::uint8_t* pixel = row + static_cast<std::size_t>(tx) * 4;
            if (alpha <= pixel[3]) continue;
            pixel[0] = rgba[0];
            pixel[1] = rgba[1];
            pixel[2] = rgba[2];
            pixel[3] = alpha;
        }
    }
}

}  // namespace

SurfacePtr RenderTextLayout(const Font& font, const TextLayout& layout, HorizontalAlign align, Color baseColor) {
    // Empty text has width 0, and Texture::FromSurface refuses a surface without pixels, so each
    // side is at least 1.
    const int width = std::max(layout.width, 1);
    const int height = std::max(layout.height, 1);
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) {
        Log::Error(std::string("Render: cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                   " surface for text: " + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(target.get(), nullptr, 0);
    const std::string_view text = layout.text;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        // In a layout 100 pixels wide, a line of 61 starts at 39 / 2 = 19 when centred and at 39
        // when right aligned.
        const int lineLeft = LineOffset(align, width - line.width);
        const int lineTop = static_cast<int>(i) * layout.lineSkip;
        for (const TextLayout::Span& span : layout.spans) {
            const std::size_t begin = std::max(span.begin, line.begin);
            const std::size_t end = std::min(span.end, line.end);
            if (begin >= end) continue;
            SurfacePtr glyphs = font.RenderWhite(text.substr(begin, end - begin));
            if (!glyphs) continue;
            if (glyphs->format->format != SDL_PIXELFORMAT_RGBA32) {
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
                if (!glyphs) continue;
            }
            const int left = lineLeft + font.TextWidth(text.substr(line.begin, begin - line.begin));
            // The base colour is made opaque because Get leaves its alpha out of the key;
            // otherwise a label would be stored with the alpha of whoever asked first. A span's
            // own colour keeps its alpha.
            MergeGlyphs(*target, *glyphs, left, lineTop, span.color.value_or(baseColor.WithAlpha(1.0f)));
        }
    }
    return target;
}

const Texture* TextCache::Get(const Font& font, std::string_view taggedText, int wrapWidth, HorizontalAlign align,
                              Color baseColor, std::uint64_t frame) {
    const auto rgb = Rgb(baseColor);
    std::uint64_t key = std::hash<std::string_view>{}(taggedText);
    Combine(key, std::hash<const Font*>{}(&font));
    Combine(key, static_cast<std::uint64_t>(static_cast<std::int64_t>(wrapWidth)));
    Combine(key, static_cast<std::uint64_t>(align));
    Combine(key, (std::uint64_t{rgb[0]} << 16) | (std::uint64_t{rgb[1]} << 8) | rgb[2]);

    // Makes an entry when the key is new; its null font cannot equal &font, so it counts as a miss
    // below.
    Entry& entry = entries_[key];
    const bool same = entry.font == &font && entry.wrapWidth == wrapWidth && entry.align == align && entry.rgb == rgb &&
                      entry.text == taggedText;
    entry.lastUsed = frame;
    if (same) return entry.texture.get();

    entry.text.assign(taggedText);
    entry.font = &font;
    entry.wrapWidth = wrapWidth;
    entry.align = align;
    entry.rgb = rgb;
    const std::optional<float> maxWidth =
        wrapWidth >= 0 ? std::optional<float>(static_cast<float>(wrapWidth)) : std::nullopt;
    const TextLayout layout = LayoutText(font, ParseColorTags(taggedText), maxWidth);
    ++renderCount_;
    // A null texture is stored as well, so a label that failed is not tried again while its entry
    // stays.
    entry.texture = Texture::FromSurface(RenderTextLayout(font, layout, align, baseColor),
                                         "text in '" + font.file() + "'");
    // Takes off what the entry held before (0 when new), so that a replaced label is not counted
    // twice. A 200 by 30 texture counts as 24000 bytes.
    bytes_ -= entry.bytes;
    entry.bytes = entry.texture ? static_cast<std::size_t>(entry.texture->width()) *
                                      static_cast<std::size_t>(entry.texture->height()) * 4
                                : 0;
    bytes_ += entry.bytes;
    return entry.texture.get();
}

template <typename Predicate>
void TextCache::Drop(Predicate shouldDrop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (shouldDrop(it->second)) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::EndFrame(std::uint64_t frame) {
    if (bytes_ > budgetBytes_) {
        Drop([frame](const Entry& entry) { return entry.lastUsed != frame; });
    } else if (frame % kSweepEveryFrames == 0) {
        // A label last used in frame 100 is 80 frames old at the sweep of frame 180 and stays; at
        // frame 240 it is 140 old and goes.
        Drop([frame](const Entry& entry) { return frame - entry.lastUsed > kKeepFrames; });
    }
}

}  // namespace Engine::Render
