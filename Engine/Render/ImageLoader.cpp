#include "Engine/Render/ImageLoader.h"

#include <SDL_image.h>

#include "Engine/Log/Log.h"

namespace Engine::Render {

namespace {

std::shared_ptr<Texture> Fail(const std::string& path, const std::string& why) {
    Log::Error("Render: cannot load image '" + path + "': " + why);
    return nullptr;
}

struct RWopsCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

}  // namespace

std::shared_ptr<Texture> ImageLoader::Load(const std::string& path, int rasterWidth, int rasterHeight) {
    if (rasterWidth < 0 || rasterHeight < 0 || rasterWidth > kMaxRasterSide || rasterHeight > kMaxRasterSide) {
        return Fail(path, "raster size " + std::to_string(rasterWidth) + "x" + std::to_string(rasterHeight) +
                              " out of range");
    }
    std::unique_ptr<SDL_RWops, RWopsCloser> file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return Fail(path, SDL_GetError());

    SurfacePtr surface;
    if (IMG_isSVG(file.get())) {
        surface.reset(rasterWidth > 0 || rasterHeight > 0 ? IMG_LoadSizedSVG_RW(file.get(), rasterWidth, rasterHeight)
                                                          : IMG_LoadSVG_RW(file.get()));
    } else {
        surface.reset(IMG_Load_RW(file.get(), 0));
    }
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
