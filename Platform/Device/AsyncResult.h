// The answer of an asynchronous SDK call that the caller holds on to: polled once per frame,
// awaited by a routine or a task (`co_await result;` then read it), or continued with a
// function. A stand-in completes it from a callback of the frame step, so a caller never sees
// it completed inside the call that made it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scheduler.h"

namespace Platform {

// The error of a failed platform call: a code of the SDK and a text for people.
struct PlatformError {
    int code = 0;
    std::string message;
};

template <class T = std::monostate, class E = PlatformError>
class AsyncResult {
    struct State {
        bool done = false;
        std::optional<T> value;
        std::optional<E> error;
        std::vector<std::function<void(const AsyncResult&)>> continuations;
    };

public:
    AsyncResult() : state_(std::make_shared<State>()) {}

    // Finished, with a value or with an error.
    bool IsCompleted() const { return state_->done; }
    bool IsFaulted() const { return state_->done && state_->error.has_value(); }
    bool IsCompletedSuccessfully() const { return state_->done && !state_->error; }

    // The value; throws std::logic_error while pending or when the call failed.
    const T& Result() const {
        if (!state_->done) throw std::logic_error("AsyncResult: the result is still pending");
        if (state_->error) throw std::logic_error("AsyncResult: the call failed and has no result");
        return *state_->value;
    }
    // The error; throws std::logic_error while pending or when the call succeeded.
    const E& Error() const {
        if (!state_->error) throw std::logic_error("AsyncResult: the call has no error");
        return *state_->error;
    }

    // Calls `fn` once the answer is there, on the main thread in a frame step; an answer that
    // is already there is handed over at the next step, never inside this call.
    void ContinueWith(std::function<void(const AsyncResult&)> fn) const {
        if (!fn) return;
        if (!state_->done) {
            state_->continuations.push_back(std::move(fn));
            return;
        }
        AsyncResult self = *this;
        Engine::Runtime::Current().scheduler().NextFrame([self, fn = std::move(fn)] { fn(self); });
    }

    // Lets a routine or a task wait for the answer: `co_await result;`.
    Engine::WaitSpec spec() const {
        auto s = state_;
        return {Engine::WaitSpec::Kind::Condition, 0, [s] { return s->done; }};
    }

    // --- the stand-in's side ---
    void Resolve(T value) const {
        if (state_->done) return;
        state_->value.emplace(std::move(value));
        Finish();
    }
    void Reject(E error) const {
        if (state_->done) return;
        state_->error.emplace(std::move(error));
        Finish();
    }

private:
    void Finish() const {
        state_->done = true;
        auto pending = std::move(state_->continuations);
        state_->continuations.clear();
        for (auto& fn : pending) fn(*this);
    }

    std::shared_ptr<State> state_;
};

}  // namespace Platform
