// Rasterised pictures kept on disk, one file per picture and size, so that a picture made from
// an SVG is rasterised once per size and machine instead of at every start. A file is keyed by
// the hash of the picture's source and its size, and checked against both (and its own
// checksum) when read: a stale, damaged or foreign file is a miss, never a wrong picture.
// Files are written under a temporary name and renamed, so concurrent writers (threads or
// processes) never leave half a file. Safe from any thread.
//
// The folder is $MIXSTAGE_PICTURE_CACHE when set (empty turns the cache off), else
// $XDG_CACHE_HOME/mixstage/pictures, else ~/.cache/mixstage/pictures; SetFolder overrides it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Engine/Render/SurfacePtr.h"

namespace Engine::Render {

class RasterCache {
public:
    // Where the files go from now on; an empty path turns the cache off.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // The picture stored for (sourceHash, width × height) as an RGBA32 surface, or none. A file
    // that is there but unusable is removed, and said in `warning` when given.
    static SurfacePtr Find(std::uint64_t sourceHash, int width, int height, std::string* warning = nullptr);
    // Stores the surface (any format) for (sourceHash, its size); a failure is said in `warning`
    // when given and is otherwise harmless.
    static void Store(std::uint64_t sourceHash, int width, int height, SDL_Surface* surface, std::string* warning = nullptr);

    // The file for a key, for tests and tools.
    static std::filesystem::path FileFor(std::uint64_t sourceHash, int width, int height);
};

}  // namespace Engine::Render
