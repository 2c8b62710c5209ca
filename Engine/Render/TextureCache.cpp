/*
 * Maps a path and raster size to a shared texture, loading through ImageLoader on a miss and
 * dropping entries on request.
 */
#include "Engine/Render/TextureCache.h"

#include <algorithm>
#include <cctype>

#include "Engine/Render/ImageLoader.h"

namespace Engine::Render {

namespace {

// Compares the ending without regard to ASCII case, so "ICON.SVG" counts; the length check keeps
// the iterator inside the path.
bool IsSvgPath(const std::string& path) {
    constexpr std::string_view kSuffix = ".svg";
    if (path.size() < kSuffix.size()) return false;
    return std::equal(kSuffix.begin(), kSuffix.end(), path.end() - static_cast<std::ptrdiff_t>(kSuffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::shared_ptr<Texture> TextureCache::Get(const std::string& path, int rasterWidth, int rasterHeight) {
    // A raster file is one texture whatever size it is drawn at.
    if (!IsSvgPath(path)) rasterWidth = rasterHeight = 0;
    // "a.png" asked at 32 by 32 and at 64 by 64 gives the same key.
    Key key{path, rasterWidth, rasterHeight};
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    auto texture = ImageLoader::Load(path, rasterWidth, rasterHeight);
    if (texture) textures_.emplace(std::move(key), texture);
    return texture;
}

std::size_t TextureCache::ReleaseUnused() {
    // A count of 1 is the map's own reference.
    return std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace Engine::Render
