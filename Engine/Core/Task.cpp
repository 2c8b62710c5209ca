#include "Engine/Core/Task.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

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
    errorSeen = true;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Task: ") + e.what());
    } catch (...) {
        Log::Exception("Task: unknown exception");
    }
}

void ScheduleOnCurrentRuntime(WaitSpec wait, Scheduler::Action action, std::shared_ptr<RoutineState> owner) {
    Runtime::Current().scheduler().Schedule(std::move(wait), std::move(action), std::move(owner));
}

}  // namespace Engine::Detail
