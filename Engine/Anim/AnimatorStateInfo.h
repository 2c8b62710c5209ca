// What an animator reports about the state it is in.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct AnimatorStateInfo {
    std::string name;  // empty while the animator has no controller
    float length = 0;  // seconds
    // Time in the state as a fraction of its length, counting whole loops: 2.25 is a quarter
    // into the third pass. Double, so that it stays exact over a long session.
    double normalizedTime = 0;
    float speed = 1;   // the state's own speed
    bool loop = true;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace Engine
