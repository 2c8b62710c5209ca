// Textures loaded from files, shared by everyone who asks for the same file (and, for an SVG,
// the same raster size). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Engine/Render/Texture.h"

namespace Engine::Render {

class TextureCache {
public:
    // The texture for `path`, loaded on first use (see ImageLoader::Load for the raster size).
    // Failures are not kept, so a file that appears later loads then; each failure logs.
    std::shared_ptr<Texture> Get(const std::string& path, int rasterWidth = 0, int rasterHeight = 0);

    // Forgets the textures that nobody but the cache holds; returns how many.
    std::size_t ReleaseUnused();

    std::size_t size() const { return textures_.size(); }

private:
    // (path, raster width, raster height); the size is 0 × 0 for raster files.
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace Engine::Render
