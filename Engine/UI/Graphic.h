// The base of every visible UI element: a colour, whether it receives pointer hits, and how it
// draws itself into its rectangle.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Render/RectF.h"
#include "Engine/UI/Color.h"

namespace Engine {

namespace Render {
class Renderer;
}
class UISystem;
class RectTransform;

// Where and how a graphic draws in one frame, worked out by the UI renderer.
struct GraphicDraw {
    Render::Renderer& renderer;
    UISystem& ui;
    Render::RectF pixels;  // the element's rectangle in output pixels (top-left origin), before turning
    float rotation = 0;    // degrees clockwise on the output, about the centre of `pixels`
    float unitsToPixels = 1;  // output pixels per canvas unit of the element's height
    float alpha = 1;          // of the canvas groups above

    // The graphic's colour with the groups' alpha applied.
    Color Tint(Color color) const { return color.WithAlpha(color.a * alpha); }
};

class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic, Behaviour, "Engine::Graphic")

public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Its rectangle transform; none when the object has a plain transform.
    RectTransform* rectTransform() const;

    virtual void Draw(const GraphicDraw& draw) const = 0;
};

}  // namespace Engine
