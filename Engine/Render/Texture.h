// A picture that can be drawn: RGBA pixels kept in memory, and the GPU copy made from them
// for the renderer that draws it. Keeping the pixels lets the same texture be drawn by a new
// renderer (a recreated window, an offscreen capture) without loading it again. Shared by
// whoever draws it; main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Engine/Render/PixelBuffer.h"
#include "Engine/Render/SurfacePtr.h"

namespace Engine::Render {

class Texture {
    struct Key {};

public:
    // Takes the surface, in any pixel format, as RGBA8; none (with an error line naming `name`)
    // when it is missing, empty or cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string name);
    // A texture from `width` × `height` RGBA8 pixels, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               std::string name);

    Texture(Key, SurfacePtr rgbaSurface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The file it came from, or what made it; used in error lines.
    const std::string& name() const { return name_; }
    // The pixels in memory, SDL_PIXELFORMAT_RGBA32.
    SDL_Surface* surface() const { return surface_.get(); }
    PixelBuffer CopyPixels() const;

    // The GPU copy for `renderer`, made on first use by that renderer; none (logged once per
    // renderer) when the renderer refuses it.
    SDL_Texture* Upload(const std::shared_ptr<SDL_Renderer>& renderer) const;

private:
    void ReleaseGpuCopy() const;

    SurfacePtr surface_;
    std::string name_;
    // The renderer destroys its textures with itself, so the copy is only ours to destroy
    // while that renderer lives.
    mutable SDL_Texture* gpu_ = nullptr;
    mutable std::weak_ptr<SDL_Renderer> gpuOwner_;
};

}  // namespace Engine::Render
