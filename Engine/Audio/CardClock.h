// Where a sound card is, by the system clock: from the moments its blocks were asked for
// (stamps), a smooth straight-line estimate of its render position, following its rate as it
// drifts against the system clock. A second-order tracking loop (a delay-locked loop) that
// locks on within a couple of seconds and then narrows to a tenth of a hertz: it averages away
// the jitter of the callbacks, and it learns the card's rate so that the estimate holds steady
// between stamps and over hours. Main thread only.
#pragma once

#include <cstdint>

namespace Engine {

class CardClock {
public:
    explicit CardClock(double nominalRate);

    // A block began at output frame `frame` when the system clock read `systemSeconds`.
    void Stamp(int64_t frame, double systemSeconds);
    // Starts over at the next stamp, keeping the rate learnt so far: for when the card stopped
    // and started again.
    void Relock() { locked_ = false; }

    bool locked() const { return locked_; }
    // The render position at `systemSeconds`, in output frames; meaningful once locked.
    double FrameAt(double systemSeconds) const { return frame_ + rate_ * (systemSeconds - time_); }
    // Output frames per second of the system clock.
    double rate() const { return rate_; }

private:
    double nominalRate_;
    double rate_;
    bool locked_ = false;
    double frame_ = 0.0;  // the estimate at time_
    double time_ = 0.0;
    double lockedAt_ = 0.0;
    int64_t lastStamp_ = 0;
};

}  // namespace Engine
