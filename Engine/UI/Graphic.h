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
    Color stateTint = Color::White();  // the drawn graphic's stateTint

    // The graphic's colour with its state tint and the groups' alpha applied.
    Color Tint(Color color) const {
        const Color tinted = color * stateTint;
        return tinted.WithAlpha(tinted.a * alpha);
    }
};

class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic, Behaviour, "Engine::Graphic")

public:
    Color color = Color::White();
    // Multiplied into the colour when drawing, apart from it: the control that owns the graphic
    // shows its state with it (pressed, disabled), so `color` stays what its author set.
    Color stateTint = Color::White();
    bool raycastTarget = true;

    // Its rectangle transform; none when the object has a plain transform.
    RectTransform* rectTransform() const;

    virtual void Draw(const GraphicDraw& draw) const = 0;
};

}  // namespace Engine
