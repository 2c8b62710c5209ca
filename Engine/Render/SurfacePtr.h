// Owning handle for an SDL surface.
#pragma once

#include <SDL.h>

#include <memory>

namespace Engine::Render {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace Engine::Render
