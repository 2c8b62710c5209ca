#include "Engine/Audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kAttackSeconds = 0.001f;
constexpr float kReleaseSeconds = 0.150f;

float Coefficient(float seconds, int sampleRate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

// Identity up to the threshold; above it a tanh curve that meets it with slope 1 and
// approaches ±1, so the output never leaves [-1, 1] and has no corner.
float SoftKnee(float x) {
    constexpr float kKnee = MasterLimiter::kThreshold;
    constexpr float kRoom = 1.0f - kKnee;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    return std::copysign(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), x);
}

}  // namespace

MasterLimiter::MasterLimiter(int sampleRate)
    : attack_(Coefficient(kAttackSeconds, sampleRate)), release_(Coefficient(kReleaseSeconds, sampleRate)) {}

void MasterLimiter::Process(float* io, int frames) {
    for (int i = 0; i < frames; ++i) {
        float l = io[2 * i];
        float r = io[2 * i + 1];
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Tracked as the reduction 1 - gain, which keeps its precision near 0: a gain tracked
        // directly stalls just below 1, where float steps are coarser than the release steps.
        const float target = peak > kThreshold ? 1.0f - kThreshold / peak : 0.0f;
        reduction_ += (target - reduction_) * (target > reduction_ ? attack_ : release_);
        // Quiet audio after a loud passage becomes bit-exact again once the gain is within
        // -100 dB of unity.
        if (target == 0.0f && reduction_ < 1e-5f) reduction_ = 0.0f;
        if (reduction_ != 0.0f) {
            l *= 1.0f - reduction_;
            r *= 1.0f - reduction_;
        }
        io[2 * i] = SoftKnee(l);
        io[2 * i + 1] = SoftKnee(r);
    }
}

}  // namespace Engine
