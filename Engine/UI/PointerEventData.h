// What the event system tells pointer handlers about the pointer: where it is, where the press
// began, which objects took the press and the drag. Positions are screen pixels, origin at the
// bottom-left, y up.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {

struct RaycastResult {
    Ref<GameObject> gameObject;  // the topmost element that receives hits; none over nothing
    Vec2 screenPosition;
};

struct PointerEventData {
    // The button behind the event. The event system follows the primary pointer only, so its
    // events are Left; a host or code that makes events of its own may say otherwise.
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    InputButton button = InputButton::Left;
    Vec2 position;
    Vec2 delta;  // since the previous pointer sample
    Vec2 pressPosition;
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the element hit by the press
    Ref<GameObject> pointerDrag;      // the object that handles a drag of this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler of the potential drag may clear it, so that the drag begins on the first move.
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace Engine
