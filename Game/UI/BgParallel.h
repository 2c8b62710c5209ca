// Scrolls a tiling background picture: every frame its texture rectangle moves by the speeds
// times the scaled frame time, so the picture drifts endlessly (and stands while the time
// scale is 0).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/RawImage.h"

namespace Game::UI {

class BgParallel : public Engine::Behaviour {
    ENGINE_TYPE(BgParallel, Engine::Behaviour, "Game::UI::BgParallel")

public:
    // Authored: the picture, and its horizontal and vertical speeds in texture coordinates
    // (tiles) per second.
    Engine::Ref<Engine::RawImage> img;
    float x = 0;
    float y = 0;

protected:
    void Update() override;
};

}  // namespace Game::UI
