// The frame times of one runtime, written in the first step of every game frame. Paused steps
// (the application in the background) only move unscaledTime on; the first frame back takes
// the time away in its unscaledDeltaTime, and clamped in its deltaTime.
#pragma once

#include <cstdint>

namespace Engine {

struct TimeState {
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start, paused steps included
    float deltaTime = 0;          // scaled, clamped to kMaximumDeltaTime before scaling
    double deltaTimeExact = 0;    // the same in double: clocks that must stay sample-exact add this
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;       // game frames begun so far (paused steps are none)
};

}  // namespace Engine
