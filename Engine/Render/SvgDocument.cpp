/*
 * Turns SVG text into RGBA pixel surfaces and works out from the root tag alone how large the
 * picture says it is. The document's text is hashed once at construction, and that hash together
 * with the requested size keys the raster cache. A request for a given size tries the cache first,
 * and on a miss parses the text, converts and fits the pixels, then stores them. Rasterising at
 * the picture's own size goes past the cache. Failures come back as a null surface with an error
 * text, not as exceptions.
 */
#include "Engine/Render/SvgDocument.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Engine/Render/RasterCache.h"

namespace Engine::Render {

namespace {

struct RWopsCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

// The root element's opening tag, without "<svg" and ">"; none when there is no root element.
std::optional<std::string_view> RootTag(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        const std::size_t after = at + 4;
        // The character after "<svg" must end the name, so an element such as "<svgfoo" is passed
        // over and the search goes on.
        if (after < text.size() && (std::isspace(static_cast<unsigned char>(text[after])) || text[after] == '>' || text[after] == '/')) break;
        at = after;
    }
    if (at == std::string_view::npos) return std::nullopt;
    char quote = 0;
    for (std::size_t i = at + 4; i < text.size(); ++i) {
        const char c = text[i];
        // Inside a quoted value only the same quote character counts, so a '>' there does not end
        // the tag.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(at + 4, i - at - 4);
        }
    }
    return std::nullopt;
}

// Returns the raw text between the quotes as a view into `tag`, so the text behind it must outlive
// the result. An unquoted or unterminated value gives none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Without this, looking for "width" would stop at "stroke-width".
        const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const std::size_t end = tag.find(tag[i], i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return tag.substr(i + 1, end - i - 1);
            }
            return std::nullopt;
        }
        at += name.size();
    }
    return std::nullopt;
}

// A length in pixels at 96 per inch, as the rasteriser reads it; none for units relative to
// something else, or for no positive number.
std::optional<double> Length(std::string_view value) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string text(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(number) || number <= 0) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (unit.empty() || unit == "px") return number;
    // For example, 72pt is 72 * 96 / 72 = 96 pixels.
    if (unit == "pt") return number * 96.0 / 72.0;
    if (unit == "pc") return number * 16.0;
    if (unit == "mm") return number * 96.0 / 25.4;
    if (unit == "cm") return number * 96.0 / 2.54;
    if (unit == "in") return number * 96.0;
    return std::nullopt;
}

// Copies the top-left width × height of `surface` into a surface of exactly that size,
// transparent where the source is smaller.
SurfacePtr Exactly(SurfacePtr surface, int width, int height) {
    if (!surface || (surface->w == width && surface->h == height)) return surface;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    // Copies alpha as it is. Blending onto the transparent surface would darken translucent
    // pixels: red 255 at alpha 128 would arrive as about 128.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_Rect area{0, 0, std::min(width, surface->w), std::min(height, surface->h)};
    SDL_BlitSurface(surface.get(), &area, out.get(), nullptr);
    return out;
}

SurfacePtr AsRgba32(SurfacePtr surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rasterises `text` with `load` (one of SDL_image's SVG loaders); none, with `error` set, when
// it fails or the picture comes out empty.
template <class Load>
SurfacePtr Parse(const std::string& text, std::string& error, Load load) {
    // The stream reads `text` in place without copying it, so `text` must stay alive until the
    // load is done.
    std::unique_ptr<SDL_RWops, RWopsCloser> rw(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // These loaders leave the stream open; `rw` closes it on every way out.
    SurfacePtr surface(load(rw.get()));
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        error = "the picture is empty";
        return nullptr;
    }
    return surface;
}

}  // namespace

// The size goes into the starting value. Words are read in the machine's byte order, so hashes
// differ between little- and big-endian machines. A 20-byte input takes two words and four tail
// bytes.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    // FNV-1a over 8-byte words, then the tail byte by byte: the same spread, an eighth of the work.
    std::uint64_t h = seed ^ size;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        h ^= word;
        h *= 1099511628211ull;
        // Multiplying carries changes only towards the high bits; this folds them back into the
        // low ones.
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The hash reads `text_`, not the moved-from parameter, so `text_` must be declared before `hash_`
// in the class.
SvgDocument::SvgDocument(std::string text, std::string name)
    : text_(std::move(text)), name_(std::move(name)), hash_(HashBytes(text_.data(), text_.size())) {}

std::optional<std::pair<int, int>> SvgDocument::DeclaredSize() const {
    const auto tag = RootTag(text_);
    if (!tag) return std::nullopt;
    std::optional<double> width, height;
    if (const auto w = Attribute(*tag, "width")) width = Length(*w);
    if (const auto h = Attribute(*tag, "height")) height = Length(*h);
    // The view box is read only when a side is missing or relative, so a malformed one does no
    // harm when both are given. With width="200" and viewBox="0 0 50 80" the result is 200 × 80.
    if (const auto box = Attribute(*tag, "viewBox"); box && (!width || !height)) {
        std::string numbers(*box);
        for (char& c : numbers)
            if (c == ',') c = ' ';
        double v[4] = {0, 0, 0, 0};
        const char* at = numbers.c_str();
        for (double& x : v) {
            char* end = nullptr;
            x = std::strtod(at, &end);
            if (end == at) return std::nullopt;
            at = end;
        }
        // Written as a negation so that NaN is refused too.
        if (!(v[2] > 0 && v[3] > 0)) return std::nullopt;
        // A missing side follows the view box, as the rasteriser takes it.
        if (!width) width = v[2];
        if (!height) height = v[3];
    }
    if (!width || !height) return std::nullopt;
    // Narrowing to float first drops tiny excesses: 64.0000001 becomes 64, where rounding the
    // double up would give 65.
    const double w = std::ceil(static_cast<float>(*width)), h = std::ceil(static_cast<float>(*height));
    // The upper bound also stops infinity from a view box and keeps the casts to int in range.
    if (w < 1 || h < 1 || w > 1e6 || h > 1e6) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

SvgDocument::Result SvgDocument::Rasterise(int width, int height) const {
    Result result;
    if (auto cached = RasterCache::Find(hash_, width, height, &result.warning)) {
        result.surface = std::move(cached);
        return result;
    }
    SurfacePtr surface = Parse(text_, result.error, [width, height](SDL_RWops* rw) { return IMG_LoadSizedSVG_RW(rw, width, height); });
    if (!surface) return result;
    // The rasteriser rounds the scaled size up, which can come out a pixel over.
    result.surface = Exactly(AsRgba32(std::move(surface)), width, height);
    if (!result.surface) {
        result.error = SDL_GetError();
        return result;
    }
    // Store gets the warning field only while it is empty, so a warning left by Find is kept.
    RasterCache::Store(hash_, width, height, result.surface.get(), result.warning.empty() ? &result.warning : nullptr);
    return result;
}

SvgDocument::Result SvgDocument::RasteriseAtOwnSize() const {
    Result result;
    SurfacePtr surface = Parse(text_, result.error, [](SDL_RWops* rw) { return IMG_LoadSVG_RW(rw); });
    if (!surface) return result;
    result.surface = AsRgba32(std::move(surface));
    if (!result.surface) result.error = SDL_GetError();
    return result;
}

}  // namespace Engine::Render
