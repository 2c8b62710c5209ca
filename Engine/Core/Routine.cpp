#include "Engine/Core/Routine.h"

#include "Engine/Core/Guarded.h"

namespace Engine {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    auto h = std::exchange(handle, nullptr);
    if (h) h.destroy();
}

void RoutineState::Resume(const std::shared_ptr<RoutineState>& self) {
    if (!self || self->finished() || !self->handle || self->running) return;
    auto keep = self;  // the body may drop every other owner while it runs
    keep->running = true;
    keep->handle.resume();
    keep->running = false;
    if (keep->finished()) keep->DestroyFrame();
}

void RoutineState::Stop(const std::shared_ptr<RoutineState>& self) {
    if (!self) return;
    self->stopped = true;
    if (!self->running) self->DestroyFrame();
}

void Routine::promise_type::unhandled_exception() {
    // Called inside the frame's handler: rethrowing hands the exception in flight to the guard.
    Guarded("Routine", [] { throw; });
}

Routine::~Routine() {
    // A routine that was never started still owns its frame.
    if (state_) RoutineState::Stop(state_);
}

}  // namespace Engine
