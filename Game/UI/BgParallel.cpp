#include "Game/UI/BgParallel.h"

#include <cmath>

#include "Engine/Core/Runtime.h"

namespace Game::UI {
namespace {

// A tiling picture looks the same one whole tile further on: the offset is kept within one
// tile, so that hours of scrolling do not eat the precision a smooth drift needs.
float WithinOneTile(float offset) { return offset - std::floor(offset); }

}  // namespace

void BgParallel::Update() {
    Engine::RawImage* picture = img.get();
    if (!picture) return;
    const float dt = runtime().time().deltaTime;
    Engine::Rect& uv = picture->uvRect;
    uv.x = WithinOneTile(uv.x + x * dt);
    uv.y = WithinOneTile(uv.y + y * dt);
}

}  // namespace Game::UI
