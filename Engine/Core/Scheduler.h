// The main thread's continuations: timers in scaled or real time, next-frame and condition
// waits, and callbacks posted from any thread. All of them run in the continuation step of
// the frame, in the order they became due, and never in the step that queued them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Engine/Core/TimeState.h"

namespace Engine {

struct RoutineState;

// Whether `length` seconds have passed since `start` on a clock that now reads `now`. Every
// timer of the frame loop (waits, delays, tween delays and ends) asks this one question, so
// that timers of one length begun together end in the same step. A clock is a sum of frame
// times and reads a hair short of an exact boundary (30 frames of 1/60 s make
// 0.49999999999999994 s), and lengths often come as floats (0.1f is 0.1000000015): within a
// microsecond plus the float rounding of the length, the time has come. Both are far below
// any frame time, so no timer ends a frame early.
inline bool TimeHasCome(double now, double start, double length) {
    constexpr double kSummationSlack = 1e-6;
    constexpr double kFloatRounding = 1.0 / (1 << 23);
    const double magnitude = length < 0 ? -length : length;
    return now - start >= length - (kSummationSlack + magnitude * kFloatRounding);
}

// What a wait waits for. Converted from the wait objects of Routine.h.
struct WaitSpec {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Condition };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

class Scheduler {
public:
    using Action = std::function<void()>;

    explicit Scheduler(const TimeState& time) : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Queues `action` for when `wait` is over. An entry owned by a routine is dropped, its
    // condition never tested again, once the routine has stopped; without an action it
    // resumes the routine.
    void Schedule(WaitSpec wait, Action action, std::shared_ptr<RoutineState> owner = nullptr);
    void After(double seconds, bool realTime, Action action);
    void NextFrame(Action action);
    // Thread-safe: the way platform callbacks reach the main thread. A post counts as due when
    // the next continuation step picks it up.
    void Post(Action action);

    // The continuation step: runs every due entry; entries queued meanwhile wait for the next frame.
    void RunDue();
    // Drops everything without running it (the runtime shutting down).
    void Clear();
    size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        WaitSpec::Kind kind;
        double start;         // timers: the scaled or real clock when queued
        double length;        // timers: seconds to wait
        double becameDue;     // real time used to order entries that are due together
        uint64_t seq;
        int64_t queuedFrame;
        Action action;
        std::function<bool()> condition;
        std::shared_ptr<RoutineState> owner;
    };
    bool Dropped(const Entry& e) const;

    const TimeState& time_;
    uint64_t nextSeq_ = 0;
    std::vector<Entry> entries_;
    std::vector<Entry> due_;  // kept between frames to reuse its storage
    std::mutex postedMutex_;
    std::vector<Action> posted_;
    std::vector<Action> postedSwap_;
};

}  // namespace Engine
