// The clock injected into the runtime. It supplies wall-clock (Unix) time; frame times come
// from the host's Step(dt). The manual clock moves the wall clock with every step, paused steps
// included, so that a scenario's "wait 31" also moves Unix time by 31 seconds, with or without
// an ad in front of the game.
#pragma once

#include <cstdint>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the Unix epoch, with a fraction.
    virtual double UnixTimeSeconds() const = 0;
    // Called by the runtime with the real time of every step, game frame or paused step.
    virtual void Advance(double /*seconds*/) {}
};

class SystemClock final : public IClock {
public:
    double UnixTimeSeconds() const override;
};

class ManualClock final : public IClock {
public:
    // 2026-01-01T00:00:00Z unless told otherwise: a fixed, whole-second start keeps tests exact.
    explicit ManualClock(double unixStartSeconds = 1767225600.0) : now_(unixStartSeconds) {}
    double UnixTimeSeconds() const override { return now_; }
    void Advance(double seconds) override { now_ += seconds; }
    void Set(double unixSeconds) { now_ = unixSeconds; }

private:
    double now_;
};

}  // namespace Engine
