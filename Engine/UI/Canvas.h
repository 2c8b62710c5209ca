// A canvas: the root of a UI tree, drawn and hit-tested as one layer.
//
// A canvas on an object with no canvas above it is a root canvas: its rectangle is the whole
// screen, measured in canvas units of a 1080 × 1920 portrait reference. The scale from units to
// pixels matches the screen's width or its height, whichever is tighter, so the whole reference
// area is always on screen: a taller phone gains height, a wide window gains width, and nothing
// designed for the reference is cut off. Layers are drawn lowest sortingOrder first (a higher
// order is on top; equal orders keep the order their canvases were enabled in), and inside a
// layer a later sibling is on top of an earlier one and a child on top of its parent.
//
// A canvas below another one is part of that one's layer, unless it sets overrideSorting: then it
// is a layer of its own with its own sortingOrder, placed as any other element of the tree.
#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Engine {

class Canvas : public Behaviour {
    ENGINE_TYPE(Canvas, Behaviour, "Engine::Canvas")

public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;
    bool overrideSorting = false;

    // Screen pixels per canvas unit for a screen of that size.
    static float ScaleFor(float screenWidth, float screenHeight);
    // The scale for the current runtime's screen.
    static float ScreenScale();
    // The size of a root canvas in canvas units on the current screen.
    static Vec2 CanvasSize();
    // Canvas units to screen pixels and back: lengths, and points measured from the bottom-left
    // corner of the screen (which is the bottom-left corner of every root canvas).
    static float UnitsToPixels(float units);
    static float PixelsToUnits(float pixels);
    static Vec2 CanvasToScreenPoint(Vec2 canvasPoint);
    static Vec2 ScreenToCanvasPoint(Vec2 screenPoint);

    // A root canvas, or one that sets overrideSorting: a layer of its own.
    bool isLayer() const;
    bool isRootCanvas() const;
    // The root canvas above (or at) this one.
    Canvas& rootCanvas();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The canvas whose layer draws the object: the nearest layer canvas at or above it; none when
// it is not under a canvas.
Canvas* LayerCanvasOf(const GameObject& object);

// The centre of the object's rectangle in screen pixels, for taps: none when the object is not
// active, or not under an enabled canvas.
std::optional<Vec2> ScreenCenterOf(const GameObject& object);

}  // namespace Engine
