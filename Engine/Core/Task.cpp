/*
 * Ties each task frame to the runtime current at its creation, and sends waits to the scheduler of
 * the runtime current when they begin.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Guarded.h"

namespace Engine::Detail {

TaskPromiseBase::TaskPromiseBase() {
    if (auto* runtime = Runtime::CurrentOrNull()) {
        registry = runtime;
        runtime->RegisterTask(this);
    }
}

TaskPromiseBase::~TaskPromiseBase() {
    if (registry) static_cast<Runtime*>(registry)->UnregisterTask(this);
}

void TaskPromiseBase::ReportUnseenError() {
    if (!error || errorSeen) return;
    // Marked first, so a second call cannot report the same error again.
    errorSeen = true;
    Guarded("Task", [this] { std::rethrow_exception(error); });
}

void ScheduleOnCurrentRuntime(WaitSpec wait, Scheduler::Action action, std::shared_ptr<RoutineState> owner) {
    Runtime::Current().scheduler().Schedule(std::move(wait), std::move(action), std::move(owner));
}

}  // namespace Engine::Detail
