#include "Engine/Render/Texture.h"

#include <cstring>

#include "Engine/Log/Log.h"

namespace Engine::Render {

namespace {

bool SameOwner(const std::weak_ptr<SDL_Renderer>& a, const std::shared_ptr<SDL_Renderer>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string name) {
    if (!surface) {
        Log::Error("Render: no pixels for texture '" + name + "'");
        return nullptr;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        Log::Error("Render: texture '" + name + "' is empty");
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            Log::Error("Render: cannot convert texture '" + name + "' to RGBA: " + SDL_GetError());
            return nullptr;
        }
        surface = std::move(converted);
    }
    return std::make_shared<Texture>(Key{}, std::move(surface), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("Render: texture '" + name + "' needs " + std::to_string(width) + "x" + std::to_string(height) +
                   " RGBA pixels, got " + std::to_string(rgba.size()) + " bytes");
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("Render: cannot make texture '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * row, row);
    }
    return std::make_shared<Texture>(Key{}, std::move(surface), std::move(name));
}

Texture::Texture(Key, SurfacePtr rgbaSurface, std::string name)
    : surface_(std::move(rgbaSurface)), name_(std::move(name)) {}

Texture::~Texture() { ReleaseGpuCopy(); }

void Texture::ReleaseGpuCopy() const {
    if (gpu_ && !gpuOwner_.expired()) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_.reset();
}

PixelBuffer Texture::CopyPixels() const {
    PixelBuffer out;
    out.width = surface_->w;
    out.height = surface_->h;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch,
                    row);
    }
    return out;
}

SDL_Texture* Texture::Upload(const std::shared_ptr<SDL_Renderer>& renderer) const {
    if (SameOwner(gpuOwner_, renderer) && !gpuOwner_.expired()) {
        return gpu_;  // null after a refused upload, so the refusal is logged once
    }
    ReleaseGpuCopy();
    gpuOwner_ = renderer;
    gpu_ = SDL_CreateTextureFromSurface(renderer.get(), surface_.get());
    if (!gpu_) {
        Log::Error("Render: cannot upload texture '" + name_ + "' (" + std::to_string(width()) + "x" +
                   std::to_string(height()) + "): " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    return gpu_;
}

}  // namespace Engine::Render
