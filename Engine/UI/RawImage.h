// A texture element: a picture shown through a texture rectangle, which tiles and scrolls
// (uvRect x and y offset it, with y up; width and height say how many times it repeats across
// the element). Without a texture it is a flat colour.
#pragma once

#include <memory>

#include "Engine/Core/Sprite.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Rect.h"

namespace Engine {

class RawImage : public Graphic {
    ENGINE_TYPE(RawImage, Graphic, "Engine::RawImage")

public:
    std::shared_ptr<Sprite> texture;
    Rect uvRect{0, 0, 1, 1};

    // Drawn upright: a texture rectangle does not turn.
    void Draw(const GraphicDraw& draw) const override;
};

}  // namespace Engine
