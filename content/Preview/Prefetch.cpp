/*
 * Converts between canvas units and screen pixels with the canvas's own scale, so that a picture
 * is requested at the pixel size it will have. It needs a current Runtime.
 */
#include "content/Preview/Prefetch.h"

#include <cmath>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UISystem.h"

namespace Content {
namespace {

float ScreenScale() {
    const auto& app = Engine::Runtime::Current().app();
    return Engine::Canvas::ScaleFor(static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight));
}

}  // namespace

void Prefetch(const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vec2 size) {
    if (!sprite || sprite->file.empty()) return;
    const float scale = ScreenScale();
    // Rounds to whole pixels: at a scale of 0.5, 101 units become 50.5 and so 51 pixels.
    if (const auto texture = Engine::UISystem::Current().textures().Get(sprite->file.string()))
        texture->Prefetch(static_cast<int>(std::lround(size.x * scale)), static_cast<int>(std::lround(size.y * scale)));
}

// The inverse conversion: 540 pixels at a scale of 0.5 are 1080 units.
Engine::Vec2 ScreenInCanvasUnits() {
    const auto& app = Engine::Runtime::Current().app();
    const float scale = ScreenScale();
    return {static_cast<float>(app.screenWidth) / scale, static_cast<float>(app.screenHeight) / scale};
}

}  // namespace Content
