// The frame step of a device with no clock of its own: the system clock's time since the
// previous frame, 0 for the first frame and for the first one after a pause.
#pragma once

#include <algorithm>

namespace Engine {

class SystemFrameClock {
public:
    double Step(double systemSeconds) {
        const double step = started_ ? std::max(0.0, systemSeconds - last_) : 0.0;
        started_ = true;
        last_ = systemSeconds;
        return step;
    }
    void Restart() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0.0;
};

}  // namespace Engine
