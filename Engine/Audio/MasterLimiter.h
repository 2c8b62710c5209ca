// The mixer's master stage: keeps the sum of many voices inside [-1, 1] without the hard
// corners of clipping, and leaves a signal that never passes the threshold untouched.
#pragma once

namespace Engine {

// A peak limiter (fast attack, slow release) followed by a soft knee. The limiter pulls loud
// passages down to the threshold with a smoothly moving gain; the knee catches what the
// limiter's attack lets through, bending it towards ±1 with a continuous slope. Below the
// threshold the gain is exactly 1 and the knee is the identity, so quiet audio is bit-exact.
class MasterLimiter {
public:
    static constexpr float kThreshold = 0.89f;  // about -1 dBFS

    explicit MasterLimiter(int sampleRate);

    // In place, interleaved stereo. Audio thread.
    void Process(float* interleavedStereo, int frames);

    float gain() const { return 1.0f - reduction_; }

private:
    float attack_;
    float release_;
    float reduction_ = 0.0f;  // 1 - gain
};

}  // namespace Engine
