#include "Engine/Core/Routine.h"

#include <exception>

#include "Engine/Log/Log.h"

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
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine: ") + e.what());
    } catch (...) {
        Log::Exception("Routine: unknown exception");
    }
}

Routine::~Routine() {
    // A routine that was never started still owns its frame.
    if (state_) RoutineState::Stop(state_);
}

}  // namespace Engine
