// A picture that can be drawn, at its own size or prepared at the size it is drawn at. It is
// either pixels kept in memory (labels, built pictures, raster files), or an SVG document that
// is rasterised afresh at each size asked and keeps no pixels of its own until someone asks
// for them, so that a screen full of pictures costs the memory of what is shown. Drawing
// renderers keep their prepared copies themselves. Shared by whoever draws it; main thread
// only (its background rasterisation is its own business).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Render/PixelBuffer.h"
#include "Engine/Render/Raster.h"
#include "Engine/Render/SurfacePtr.h"

namespace Engine::Render {

class RasterJob;
class SvgDocument;

class Texture : public std::enable_shared_from_this<Texture> {
    struct Key {};

public:
    // Takes the surface, in any pixel format, as RGBA8; none (with an error line naming `name`)
    // when it is missing, empty or cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string name);
    // A texture from `width` × `height` RGBA8 pixels, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               std::string name);
    // A picture drawn from the document, whose own size is width × height. `pixels`, when
    // given, is that size already rasterised, kept for whoever asks for it.
    static std::shared_ptr<Texture> FromSvg(std::shared_ptr<const SvgDocument> document, int width, int height,
                                            SurfacePtr pixels = nullptr);

    Texture(Key, SurfacePtr rgbaSurface, std::shared_ptr<const SvgDocument> document, int width, int height,
            std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The file it came from, or what made it; used in error lines.
    const std::string& name() const { return name_; }
    // Tells textures apart for as long as the program runs, even one made where a dead one was.
    std::uint64_t serial() const { return serial_; }
    // Whether it is rasterised afresh at each size (an SVG), rather than resampled.
    bool scalable() const { return document_ != nullptr; }

    // The pixels at its own size, SDL_PIXELFORMAT_RGBA32; for an SVG rasterised on first call
    // and kept. None (with an error line) when they cannot be made.
    SDL_Surface* surface() const;
    PixelBuffer CopyPixels() const;

    // Starts making the picture at width × height in the background, for an SVG; other
    // pictures resample quickly when drawn and ignore it.
    void Prefetch(int width, int height) const;
    // Whether Prefetch was asked for that size and its picture not yet taken.
    bool HasPrefetch(int width, int height) const { return prefetches_.count({width, height}) != 0; }
    // The sizes asked of Prefetch and not yet taken.
    std::vector<std::pair<int, int>> PrefetchSizes() const;

    // For an SVG, the picture at width × height being made in the background, in `layout`:
    // the prefetched one (taken over), else one started now. None when there is nothing to
    // wait for: not an SVG, or the size whose pixels it keeps already.
    std::shared_ptr<RasterJob> StartRaster(int width, int height, PixelLayout layout) const;

    // The picture at exactly width × height, premultiplied in `layout`: the prefetched one
    // (waited for if a worker is on it), else made now. Empty, with an error line, when it
    // cannot be made.
    Raster RasterAt(int width, int height, PixelLayout layout) const;

private:
    Raster TakeSized(int width, int height, PixelLayout layout) const;

    mutable SurfacePtr surface_;
    std::shared_ptr<const SvgDocument> document_;
    int width_;
    int height_;
    std::string name_;
    std::uint64_t serial_;
    mutable std::map<std::pair<int, int>, std::shared_ptr<RasterJob>> prefetches_;
    mutable bool failedOwnSize_ = false;
};

}  // namespace Engine::Render
