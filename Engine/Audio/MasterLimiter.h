// The mixer's master stage: keeps the sum of many voices below full scale, and leaves a signal
// that never passes the threshold untouched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A look-ahead peak limiter. Its output is its input of lookAhead() frames earlier, so that
// the gain can come down ahead of a loud frame, in a straight line over the look-ahead, and
// reach the frame already at the gain that puts it on the threshold. The gain then holds while
// a frame that loud lies within the last stretch of hold time (longer than half a period of a
// low note, so that a steady bass gets a steady gain rather than one that breathes between its
// crests), and comes back up slowly. No frame ever leaves above the threshold (about -1 dBFS),
// so nothing reaches the rail and a loud onset keeps its shape instead of being flattened.
// While no frame within reach passes the threshold the gain is exactly 1 and the output is the
// delayed input bit for bit, at the cost of a copy.
class MasterLimiter {
public:
    static constexpr float kThreshold = 0.89f;  // about -1 dBFS

    static int LookAheadFrames(int sampleRate);

    explicit MasterLimiter(int sampleRate);

    int lookAhead() const { return lookAhead_; }

    // In place, interleaved stereo; non-finite input becomes silence. Audio thread.
    void Process(float* interleavedStereo, int frames);

    float gain() const { return 1.0f - reduction_; }

private:
    // A frame that needs its gain below 1 to stay on the threshold.
    struct Need {
        int64_t frame;
        float gain;
    };

    void ProcessLimiting(float* io, int frames);
    // The least need among the frames from `window` ago up to the newest, kept as a queue of
    // needs each lower than all before it, in a fixed ring.
    void PushNeed(int64_t frame, float need);
    float LeastNeed(int64_t frame);

    int lookAhead_;
    int window_;  // hold time + look-ahead + the frame itself, in frames
    float release_;
    std::vector<float> delay_;  // the last lookAhead_ input frames, oldest at delayAt_
    std::vector<float> spare_;  // as long as delay_: the next delay while a block is copied
    size_t delayAt_ = 0;
    int64_t frame_ = 0;         // input frames taken so far

    std::vector<Need> needs_;
    size_t needsFront_ = 0;
    size_t needsSize_ = 0;

    std::vector<float> holds_;  // per output frame, the least need in its window
    size_t holdAt_ = 0;
    int holdsBelowOne_ = 0;
    double holdSum_;
    float reduction_ = 0.0f;  // 1 - gain
};

}  // namespace Engine
