// A state of an animator controller's layer 0: one looping (or once-through) motion with its
// own length, made of curves. A state plays one clip, named and timed like the state itself.
#pragma once

#include <string>
#include <vector>

#include "Engine/Anim/AnimationCurve.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    double length = 0;  // seconds; above 0
    bool loop = true;
    float speed = 1;    // multiplies the animator's own speed
    std::vector<AnimationCurve> curves;  // at most one per target path and property
};

}  // namespace Engine
