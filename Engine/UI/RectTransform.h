// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle, a
// pivot, a size and a position, in canvas units. The root canvas turns canvas units into screen
// pixels (see Canvas.h); screen pixels have their origin at the bottom-left, y up, as pointer
// positions do.
//
// Placement, as children see it: the anchors mark a region of the parent's rectangle (a point
// when anchorMin equals anchorMax); the element's size is that region's size plus sizeDelta; its
// pivot sits where the pivot falls inside the region, moved by anchoredPosition and by the
// transform's localPosition (which animators write). Rotation (degrees, counter-clockwise) and
// scale turn and grow the element about its pivot, and its children with it.
#pragma once

#include <array>
#include <optional>

#include "Engine/Core/Transform.h"
#include "Engine/UI/Affine2D.h"
#include "Engine/UI/Rect.h"

namespace Engine {

class RectTransform : public Transform {
    ENGINE_TYPE(RectTransform, Transform, "Engine::RectTransform")

public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    // Its rectangle in its own canvas units, relative to the pivot (x and y are the left and
    // bottom edges). A root canvas is as big as the screen in canvas units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }

    // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // The centre of the rectangle in screen pixels.
    Vec2 ScreenCenter() const;
    // The smallest upright screen rectangle holding the corners.
    Rect ScreenRect() const;
    // The screen point in this element's units around its pivot; none while a scale of 0
    // squashes it.
    std::optional<Vec2> ScreenPointToLocalPoint(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Moves the element (through anchoredPosition) so that its pivot lands on the screen point;
    // false, leaving it where it was, when its parent's scale of 0 makes that impossible.
    bool SetScreenPosition(Vec2 screenPoint);

    using Transform::SetParent;
    // With keepScreenPosition, the pivot stays where it is on screen under the new parent.
    void SetParent(Transform* parent, bool keepScreenPosition);

    // Anchors at the parent's corners, no size or position of its own: it covers the parent.
    void StretchToParent();
    // Anchors and pivot at one point of the parent (0..1 on each axis), with this size.
    void AnchorAt(Vec2 point, Vec2 size);
};

}  // namespace Engine
