#include "Engine/Render/ImageLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Log/Log.h"
#include "Engine/Render/SvgDocument.h"

namespace Engine::Render {

namespace {

std::shared_ptr<Texture> Fail(const std::string& path, const std::string& why) {
    Log::Error("Render: cannot load image '" + path + "': " + why);
    return nullptr;
}

struct RWopsCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

constexpr int kMaxSide = ImageLoader::kMaxRasterSide;

// The size an SVG of its own size `own` is rasterised at when asked for width × height, a 0
// side keeping the aspect ratio, rounded up as the rasteriser rounds.
std::pair<int, int> AskedSize(std::pair<int, int> own, int width, int height) {
    if (width > 0 && height > 0) return {width, height};
    if (width > 0) {
        const float scale = static_cast<float>(width) / static_cast<float>(own.first);
        return {width, std::max(1, static_cast<int>(std::ceil(static_cast<float>(own.second) * scale)))};
    }
    if (height > 0) {
        const float scale = static_cast<float>(height) / static_cast<float>(own.second);
        return {std::max(1, static_cast<int>(std::ceil(static_cast<float>(own.first) * scale))), height};
    }
    return own;
}

// An SVG is read whole and kept as text; it is rasterised when it is drawn (or asked for its
// pixels), at the size it is drawn at. Only a picture that does not state its size plainly is
// rasterised now, to learn it.
std::shared_ptr<Texture> LoadSvg(const std::string& path, SDL_RWops* file, int rasterWidth, int rasterHeight) {
    const Sint64 size = SDL_RWsize(file);
    if (size < 0) return Fail(path, SDL_GetError());
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && SDL_RWread(file, text.data(), 1, text.size()) != text.size()) return Fail(path, SDL_GetError());
    auto document = std::make_shared<SvgDocument>(std::move(text), path);
    std::optional<std::pair<int, int>> own = document->DeclaredSize();
    SurfacePtr pixels;
    if (!own) {
        SvgDocument::Result result = document->RasteriseAtOwnSize();
        if (!result.surface) return Fail(path, result.error);
        own = std::pair<int, int>{result.surface->w, result.surface->h};
        pixels = std::move(result.surface);
    }
    const auto [width, height] = AskedSize(*own, rasterWidth, rasterHeight);
    if (width > kMaxSide || height > kMaxSide) return Fail(path, "the picture is too big (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    if (pixels && (width != pixels->w || height != pixels->h)) pixels.reset();
    return Texture::FromSvg(std::move(document), width, height, std::move(pixels));
}

}  // namespace

std::shared_ptr<Texture> ImageLoader::Load(const std::string& path, int rasterWidth, int rasterHeight) {
    if (rasterWidth < 0 || rasterHeight < 0 || rasterWidth > kMaxRasterSide || rasterHeight > kMaxRasterSide) {
        return Fail(path, "raster size " + std::to_string(rasterWidth) + "x" + std::to_string(rasterHeight) +
                              " out of range");
    }
    std::unique_ptr<SDL_RWops, RWopsCloser> file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return Fail(path, SDL_GetError());

    if (IMG_isSVG(file.get())) return LoadSvg(path, file.get(), rasterWidth, rasterHeight);
    SurfacePtr surface(IMG_Load_RW(file.get(), 0));
    if (!surface) return Fail(path, IMG_GetError());
    if (surface->w <= 0 || surface->h <= 0) return Fail(path, "the picture is empty");
    return Texture::FromSurface(std::move(surface), path);
}

bool ImageLoader::SavePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        Log::Error("Render: cannot save PNG '" + path + "': no pixels");
        return false;
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Render: cannot save PNG '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine::Render
