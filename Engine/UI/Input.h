// Static access to the pointer, as game code expects it. One pointer is tracked (the mouse, or
// the first touch), and its only button is 0; other buttons are never pressed. The state is
// the one the event system set in the Input phase of the frame step.
#pragma once

#include "Engine/Core/Math.h"

namespace Engine {

class Input {
public:
    // A press began in the current frame step.
    static bool GetMouseButtonDown(int button);
    // The pointer is pressed now.
    static bool GetMouseButton(int button);
    // A press ended in the current frame step.
    static bool GetMouseButtonUp(int button);
    // Where the pointer last was, in screen pixels (origin bottom-left, y up).
    static Vec2 mousePosition();
    // 1 while the pointer is pressed, else 0.
    static int touchCount();
};

}  // namespace Engine
