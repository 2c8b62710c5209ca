// Starts rasterising a sprite's picture in the background at the size it will be drawn at, so
// that the first frames that draw it find it made rather than stalling to make it.
#pragma once

#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Core/Sprite.h"

namespace Content {

// `size` in canvas units on the current screen; nothing for a sprite without a file.
void Prefetch(const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vec2 size);
// The size of the whole screen in canvas units, for full-screen pictures.
Engine::Vec2 ScreenInCanvasUnits();

}  // namespace Content
