// An SVG picture kept as its text, so that it can be rasterised afresh at whatever size it is
// drawn at, sharp each time, without keeping a big raster around. Rasters go through the
// picture cache on disk (RasterCache), so a picture is rasterised once per size per machine.
// Safe to use from any thread once made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Render/SurfacePtr.h"

namespace Engine::Render {

class SvgDocument {
public:
    SvgDocument(std::string text, std::string name);

    const std::string& text() const { return text_; }
    const std::string& name() const { return name_; }
    // A hash of the text: what a cached raster is checked against.
    std::uint64_t hash() const { return hash_; }

    // The size the picture gives itself (its width and height, or its view box), in pixels and
    // rounded up as the rasteriser does; none when its root element does not say it plainly
    // (relative units, say), so that only a full rasterisation can tell.
    std::optional<std::pair<int, int>> DeclaredSize() const;

    struct Result {
        SurfacePtr surface;   // RGBA32, exactly the size asked; none on failure
        std::string error;    // why there is none
        std::string warning;  // a cache file that could not be read or written, for the log
    };
    // The picture at width × height (both above 0): from the disk cache when it has it, else
    // rasterised (and stored there). Does not log, so that it can run on any thread.
    Result Rasterise(int width, int height) const;
    // The picture at its own size, rasterised (not cached: done only when the size is unknown).
    Result RasteriseAtOwnSize() const;

private:
    std::string text_;
    std::string name_;
    std::uint64_t hash_;
};

// A 64-bit hash of bytes (FNV-1a over words), for telling contents apart, not for secrecy.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed = 14695981039346656037ull);

}  // namespace Engine::Render
