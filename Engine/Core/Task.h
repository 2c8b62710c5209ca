// Asynchronous steps that belong to no object: `Task<T>` coroutines and `Delay`.
//
//   Task<> Boot() { co_await Delay(200); ... }
//   Boot();                       // fire and forget: runs to its end unless it throws
//   int n = co_await Count();     // or awaited by another task
//
// A task starts at once and runs up to its first wait; it resumes on the main thread in the
// continuation step. An exception that leaves a task nobody awaits goes to the exception log.
// Tasks still suspended when the runtime shuts down are destroyed with it, whether a Task
// still holds them or not: a Task that outlives the runtime then holds nothing (IsDone reads
// true; awaiting it is an error).
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Routine.h"

namespace Engine {

enum class DelayType { Scaled, Realtime };

// Milliseconds of scaled time (or of real time, when asked), on the frame loop.
struct Delay {
    explicit Delay(int milliseconds, DelayType type = DelayType::Scaled) : ms(milliseconds), kind(type) {}
    int ms;
    DelayType kind;
    WaitSpec spec() const {
        return {kind == DelayType::Realtime ? WaitSpec::Kind::RealSeconds : WaitSpec::Kind::ScaledSeconds, ms / 1000.0, {}};
    }
};

namespace Detail {

struct TaskPromiseBase {
    TaskPromiseBase();
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;  // nobody holds the Task any more: the frame frees itself
    bool done = false;
    bool errorSeen = false;
    TaskPromiseBase* prevLive = nullptr;  // live frames of the runtime, for shutdown
    TaskPromiseBase* nextLive = nullptr;
    void* registry = nullptr;
    // The handle inside the Task that holds this frame, kept up to date as the Task moves, so
    // that shutdown can empty it before destroying the frame.
    std::coroutine_handle<>* holder = nullptr;

    void unhandled_exception() { error = std::current_exception(); }
    void ReportUnseenError();

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            p.done = true;
            if (p.continuation) return p.continuation;
            if (p.detached) {
                p.ReportUnseenError();
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    // Any wait of Routine.h, a Delay, a Coroutine or an operation with spec() can be awaited.
    template <class W>
        requires WaitLike<std::remove_cvref_t<W>>
    auto await_transform(W&& wait) {
        struct Awaiter {
            WaitSpec spec;
            bool await_ready() { return false; }
            void await_suspend(std::coroutine_handle<> h) {
                ScheduleOnCurrentRuntime(std::move(spec), [h] { h.resume(); }, nullptr);
            }
            void await_resume() {}
        };
        return Awaiter{wait.spec()};
    }
    // Everything else (another Task, or a custom awaiter) is awaited as it is.
    template <class A>
        requires(!WaitLike<std::remove_cvref_t<A>>)
    A&& await_transform(A&& a) {
        return std::forward<A>(a);
    }
};

}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task;

namespace Detail {

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
};

}  // namespace Detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    Task(Task&& other) noexcept : h_(std::exchange(other.h_, nullptr)) { Adopt(); }
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            h_ = std::exchange(other.h_, nullptr);
            Adopt();
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsDone() const { return !h_ || PromiseOf(h_).done; }
    // Lets the task run on by itself; the same as dropping it.
    void Forget() && { Release(); }
    // For routines: wait until this task has ended.
    WaitSpec doneWait() const {
        auto h = h_;
        return {WaitSpec::Kind::Condition, 0, [h] { return !h || PromiseOf(h).done; }};
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { PromiseOf(h_).continuation = awaiting; }
    T await_resume() {
        if (!h_) throw std::logic_error("Task: awaited a task that holds no frame (never started, moved from, or freed at shutdown)");
        auto& p = PromiseOf(h_);
        p.errorSeen = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) { Adopt(); }
    static promise_type& PromiseOf(std::coroutine_handle<> h) {
        return std::coroutine_handle<promise_type>::from_address(h.address()).promise();
    }
    void Adopt() {
        if (h_) PromiseOf(h_).holder = &h_;
    }
    void Release() {
        auto h = std::exchange(h_, nullptr);
        if (!h) return;
        auto& p = PromiseOf(h);
        p.holder = nullptr;
        if (p.done) {
            p.ReportUnseenError();
            h.destroy();
        } else {
            p.detached = true;
        }
    }
    // Untyped, so that the frame's promise can point at it without knowing T.
    std::coroutine_handle<> h_;
};

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}
}  // namespace Detail

}  // namespace Engine
