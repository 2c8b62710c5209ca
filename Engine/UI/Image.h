// A picture element: a sprite tinted by its colour (a flat colour without a sprite), of which a
// fill amount shows a part, uncovered horizontally, vertically or as a radial sweep. An animator
// can swap its sprite.
#pragma once

#include <memory>

#include "Engine/Core/Sprite.h"
#include "Engine/Render/FillMethod.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

class Image : public Graphic, public ISpriteTarget {
    ENGINE_TYPE(Image, Graphic, "Engine::Image")

public:
    using FillMethod = Render::FillMethod;
    using FillOrigin = Render::FillOrigin;

    std::shared_ptr<Sprite> sprite;
    // 0..1 of the picture shown (values outside are taken as the nearest end); 1 shows it all.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal takes Left or Right, Vertical Bottom or Top, Radial360 any; an origin the
    // method does not take is read as the method's first one (Left, Bottom).
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;

    // Sizes the element to the sprite's natural size; nothing without a sprite.
    void SetNativeSize();

    void SetAnimatedSprite(std::shared_ptr<Sprite> value) override { sprite = std::move(value); }
    // Turning applies to a whole picture; a partly filled one is drawn upright.
    void Draw(const GraphicDraw& draw) const override;
};

}  // namespace Engine
