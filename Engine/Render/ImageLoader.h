// Reads pictures from files into textures with SDL_image, and writes PNG files.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "Engine/Render/Texture.h"

namespace Engine::Render {

class ImageLoader {
public:
    // Largest raster size asked of an SVG, per side; bigger requests are refused as mistakes.
    static constexpr int kMaxRasterSide = 8192;

    // Loads a PNG (or any raster format SDL_image reads) or an SVG, told apart by content. An SVG
    // is rasterised at rasterWidth × rasterHeight when either is given (a 0 side keeps the aspect
    // ratio), so that it is sharp at the size it is drawn, else at its own size; raster files
    // ignore the size. None, with an error line naming the file, when the file is missing or
    // cannot be read as a picture.
    static std::shared_ptr<Texture> Load(const std::string& path, int rasterWidth = 0, int rasterHeight = 0);

    // Writes the surface as a PNG file; false, with an error line naming the file, on failure.
    static bool SavePng(SDL_Surface* surface, const std::string& path);
};

}  // namespace Engine::Render
