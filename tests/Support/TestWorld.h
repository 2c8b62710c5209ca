// A world for tests: a runtime on a manual clock, the in-memory preference store, a captured
// log, and helpers that step frames and advance scaled or real time.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Testing {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld() : runtime(MakeClock()) {}

    // Steps one frame of `dt` real seconds.
    void Step(double dt = kFrame) { runtime.Step(dt); }
    void StepFrames(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) runtime.Step(dt);
    }
    // Steps whole frames until at least `seconds` of real time have passed.
    void AdvanceReal(double seconds, double dt = kFrame) {
        double target = runtime.time().unscaledTime + seconds - 1e-9;
        while (runtime.time().unscaledTime < target) runtime.Step(dt);
    }
    // Steps whole frames until at least `seconds` of scaled time have passed. The time scale
    // must be above 0.
    void AdvanceScaled(double seconds, double dt = kFrame) {
        double target = runtime.time().time + seconds - 1e-9;
        for (int guard = 0; runtime.time().time < target && guard < 10'000'000; ++guard) runtime.Step(dt);
    }

    Engine::ManualClock& clock() { return *clock_; }
    Engine::CaptureLogSink& logSink() { return log.sink(); }
    std::vector<std::string> Errors() const { return log.sink().Texts(Engine::LogLevel::Error); }
    std::vector<std::string> Exceptions() const { return log.sink().Texts(Engine::LogLevel::Exception); }

private:
    std::unique_ptr<Engine::IClock> MakeClock() {
        auto clock = std::make_unique<Engine::ManualClock>();
        clock_ = clock.get();
        return clock;
    }
    Engine::ManualClock* clock_ = nullptr;  // owned by the runtime; set while it is built

public:
    // The log is captured before the runtime exists and until after it is gone.
    Engine::ScopedLogCapture log;
    Engine::Runtime runtime;
};

}  // namespace Testing
