// The headless run: frames at the fixed rate of --fps on the simulated clock, the scenario's
// steps one after the other, and the --seconds limit (10 s for a run without a scenario).
#pragma once

#include <cstdint>
#include <optional>

#include "App/Host/Scenario.h"
#include "App/Host/StepInterpreter.h"
#include "Engine/Core/Runtime.h"

namespace Host {

class Screenshots;

class HeadlessLoop final : public FrameSource {
public:
    HeadlessLoop(Engine::Runtime& runtime, int fps, std::optional<double> seconds);

    // Plays the scenario, or without one runs until the limit, then takes the "final"
    // screenshot. Returns the exit code (ExitCode.h), having said on standard error what
    // went wrong.
    int Run(const Scenario& scenario, StepInterpreter& steps, Screenshots& screenshots);

    // One step of the fixed rate. While the application is paused it is a paused step: the
    // game is held, the stand-ins' screens and timers and the wall clock go on. Throws TimeUp
    // at the limit.
    void Frame() override;
    int fps() const override { return fps_; }

private:
    struct TimeUp {};

    Engine::Runtime& runtime_;
    int fps_;
    double frameSeconds_;
    std::optional<double> seconds_;
    double limit_;
    long long frames_ = 0;  // frame steps run, paused ones included
};

}  // namespace Host
