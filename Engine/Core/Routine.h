// Routines: C++20 coroutines that run on a behaviour and wait for frames, time or conditions.
//
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); ... } }
//   behaviour.StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. It stops for good when its behaviour's object is
// deactivated or destroyed, or when stopped explicitly: its frame is destroyed then, and a
// stopped routine never resumes. Waits: the next frame, seconds of scaled time (never ending
// while the time scale is 0), seconds of real time, a condition tested once per frame, another
// routine's end, a Delay, a Task or an asynchronous operation. A wait of seconds ends in the
// first step whose clock has reached it (TimeHasCome, Scheduler.h): the step in which a tween
// or a Delay of the same length, begun at the same moment, ends too.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/Scheduler.h"

namespace Engine {

class Behaviour;
template <class T>
class Task;

// The wait objects have constructors on purpose: GCC 12 destroys twice an aggregate, or a
// lambda whose captures need destruction (a shared_ptr or a string held by value), written as
// a temporary inside a co_await expression. Name such a lambda before awaiting it:
//   auto ready = [op] { return op.isDone(); };
//   co_await WaitUntil(ready);
// Lambdas that capture by reference or `this` are safe as temporaries. The sanitizer build
// catches a slip.
class WaitForNextFrame {
public:
    WaitForNextFrame() {}
    WaitSpec spec() const { return {WaitSpec::Kind::NextFrame, 0, {}}; }
};
class WaitForSeconds {
public:
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    WaitSpec spec() const { return {WaitSpec::Kind::ScaledSeconds, seconds, {}}; }
};
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    WaitSpec spec() const { return {WaitSpec::Kind::RealSeconds, seconds, {}}; }
};
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    WaitSpec spec() const { return {WaitSpec::Kind::Condition, 0, condition}; }
};
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    WaitSpec spec() const {
        auto c = condition;
        return {WaitSpec::Kind::Condition, 0, [c] { return !c(); }};
    }
};

// Shared state of one started routine: its frame, and whether it is still going.
struct RoutineState {
    std::coroutine_handle<> handle;
    bool running = false;
    bool done = false;
    bool stopped = false;

    ~RoutineState();
    bool finished() const { return done || stopped; }
    // Runs the routine up to its next wait, unless it has stopped.
    static void Resume(const std::shared_ptr<RoutineState>& self);
    // Stops for good; the frame goes at once, or when the running body next suspends.
    static void Stop(const std::shared_ptr<RoutineState>& self);

private:
    void DestroyFrame();
};

// The handle of a started routine: ask whether it has ended, stop it, or wait for it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsDone() const { return !state_ || state_->finished(); }
    WaitSpec spec() const {
        auto s = state_;
        return {WaitSpec::Kind::Condition, 0, [s] { return !s || s->finished(); }};
    }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

template <class T>
concept WaitLike = requires(const T& t) {
    { t.spec() } -> std::same_as<WaitSpec>;
};

namespace Detail {
void ScheduleOnCurrentRuntime(WaitSpec wait, Scheduler::Action action, std::shared_ptr<RoutineState> owner);
}

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                RoutineState* s;
                bool await_ready() noexcept { return false; }
                void await_suspend(std::coroutine_handle<>) noexcept { s->done = true; }
                void await_resume() noexcept {}
            };
            return Final{state.get()};
        }
        void return_void() {}
        void unhandled_exception();

        // Waits are taken by reference: copying a wait object into a parameter here trips a
        // lifetime fault of GCC 12's coroutines with temporaries that hold closures.
        template <class W>
            requires WaitLike<std::remove_cvref_t<W>>
        auto await_transform(W&& wait) {
            struct Awaiter {
                WaitSpec spec;
                std::shared_ptr<RoutineState> owner;
                bool await_ready() { return false; }
                void await_suspend(std::coroutine_handle<>) {
                    // No action: an entry with only an owner resumes the owner, without a
                    // closure to allocate on every wait.
                    Detail::ScheduleOnCurrentRuntime(std::move(spec), nullptr, std::move(owner));
                }
                void await_resume() {}
            };
            return Awaiter{wait.spec(), state};
        }
        // A task is waited for by testing once per frame whether it has ended.
        template <class T>
        auto await_transform(Task<T>& task) {
            return await_transform(WaitUntil(task.doneWait().condition));
        }
    };

    Routine(Routine&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend class Behaviour;
template <class T>
class Task;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

}  // namespace Engine
