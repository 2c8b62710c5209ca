/*
 * Holds a picture either as RGBA pixels or as an SVG document, and hands it out at the size asked.
 * Pixel pictures are resampled from their one surface, while an SVG goes through a RasterJob per
 * size, started early by Prefetch or on demand. The map of prefetched jobs is shared by Prefetch,
 * StartRaster and RasterAt: a job stays there until one of the latter two takes it out. The
 * own-size pixels of an SVG are made on the first call of surface() and then change which path
 * StartRaster and RasterAt choose.
 */
#include "Engine/Render/Texture.h"

#include <atomic>
#include <cstring>

#include "Engine/Log/Log.h"
#include "Engine/Render/RasterJob.h"
#include "Engine/Render/SvgDocument.h"

namespace Engine::Render {

namespace {

// Counts up from 1 and does not reuse a number, unlike an address, which a later texture may get
// again.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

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
    // The copying code here assumes four bytes a pixel in R, G, B, A order, so other formats are
    // converted on the way in.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            Log::Error("Render: cannot convert texture '" + name + "' to RGBA: " + SDL_GetError());
            return nullptr;
        }
        surface = std::move(converted);
    }
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the surface is moved in the same call.
    const int w = surface->w, h = surface->h;
    return std::make_shared<Texture>(Key{}, std::move(surface), nullptr, w, h, std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name) {
    // The size must match exactly: 2 by 3 pixels need 24 bytes. Widening before the multiplication
    // keeps large sizes from overflowing int.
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
        // Copied row by row, since the surface's pitch may be larger than the packed row of the
        // source.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * row, row);
    }
    return std::make_shared<Texture>(Key{}, std::move(surface), nullptr, width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::FromSvg(std::shared_ptr<const SvgDocument> document, int width, int height,
                                          SurfacePtr pixels) {
    // Copied first, as the document is moved away in the next statement. The document must not be
    // null.
    std::string name = document->name();
    return std::make_shared<Texture>(Key{}, std::move(pixels), std::move(document), width, height, std::move(name));
}

// The constructor is public for std::make_shared, but Key is private, so outside code has to go
// through the factory functions. The surface may be null when there is a document.
Texture::Texture(Key, SurfacePtr rgbaSurface, std::shared_ptr<const SvgDocument> document, int width, int height,
                 std::string name)
    : surface_(std::move(rgbaSurface)),
      document_(std::move(document)),
      width_(width),
      height_(height),
      name_(std::move(name)),
      serial_(NextSerial()) {}

Texture::~Texture() = default;

SDL_Surface* Texture::surface() const {
    // A failure is remembered, so a broken SVG is rasterised and logged once here, and later calls
    // return null at once.
    if (!surface_ && document_ && !failedOwnSize_) {
        SvgDocument::Result result = document_->Rasterise(width_, height_);
        if (!result.warning.empty()) Log::Warning(result.warning);
        if (!result.surface) {
            Log::Error("Render: cannot rasterise '" + name_ + "' at " + SizeText(width_, height_) + ": " + result.error);
        }
        surface_ = std::move(result.surface);
        failedOwnSize_ = !surface_;
    }
    return surface_.get();
}

PixelBuffer Texture::CopyPixels() const {
    PixelBuffer out;
    SDL_Surface* pixels = surface();
    // Without pixels the caller gets the buffer as it was constructed; surface() has dealt with
    // the logging.
    if (!pixels) return out;
    out.width = pixels->w;
    out.height = pixels->h;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::size_t>(y) * pixels->pitch, row);
    }
    return out;
}

// Asking again for a size still waiting in the map does nothing. Once the job has been taken, the
// same size starts a new one.
void Texture::Prefetch(int width, int height) const {
    if (!document_ || width <= 0 || height <= 0) return;
    const auto key = std::make_pair(width, height);
    if (prefetches_.count(key)) return;
    auto job = std::make_shared<RasterJob>(document_, width, height);
    RasterJob::Submit(job);
    prefetches_.emplace(key, std::move(job));
}

std::vector<std::pair<int, int>> Texture::PrefetchSizes() const {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& entry : prefetches_) sizes.push_back(entry.first);
    return sizes;
}

std::shared_ptr<RasterJob> Texture::StartRaster(int width, int height, PixelLayout layout) const {
    // Looks at surface_ itself and not at surface(), which would rasterise on the spot. An SVG at
    // its own size therefore still gets a job as long as its pixels have not been made.
    if (!document_ || width <= 0 || height <= 0 || (width == width_ && height == height_ && surface_)) return nullptr;
    if (const auto found = prefetches_.find({width, height}); found != prefetches_.end()) {
        auto job = std::move(found->second);
        // Taken out of the map so that one caller gets each prefetched job; HasPrefetch is false
        // for the size from here on.
        prefetches_.erase(found);
        return job;
    }
    auto job = std::make_shared<RasterJob>(document_, width, height, layout);
    RasterJob::Submit(job);
    return job;
}

// Needs a document, which RasterAt checks first. A prefetched job was made without a layout, so
// the one wanted is passed when its result is taken.
Raster Texture::TakeSized(int width, int height, PixelLayout layout) const {
    if (const auto found = prefetches_.find({width, height}); found != prefetches_.end()) {
        const std::shared_ptr<RasterJob> job = std::move(found->second);
        prefetches_.erase(found);
        return job->TakeLogged(layout);
    }
    RasterJob job(document_, width, height, layout);
    return job.TakeLogged(layout);
}

Raster Texture::RasterAt(int width, int height, PixelLayout layout) const {
    if (width <= 0 || height <= 0) return {};
    // For a 64 by 64 SVG, asking for 128 by 128 goes to TakeSized, and so does 64 by 64 until
    // surface() has made the pixels. A raster file of 64 by 64 is resampled below for either size.
    if (document_ && !(width == width_ && height == height_ && surface_)) {
        return TakeSized(width, height, layout);
    }
    // An SVG gets this far just when its own-size pixels exist, so this call does not rasterise.
    SDL_Surface* pixels = surface();
    if (!pixels) return {};
    Raster raster = Raster::FromSurface(pixels, layout);
    if (raster.empty()) {
        Log::Error("Render: cannot prepare texture '" + name_ + "': " + SDL_GetError());
        return raster;
    }
    return raster.Resized(width, height);
}

}  // namespace Engine::Render
