/*
 * Folds the input to mono, cuts its lows, delays it and smears it through four diffusers, then
 * feeds it to eight delay lines that recirculate through a mixing step. Every delay is a ring
 * buffer used by Tap and then Push once per frame, so the state advances one frame with each
 * Process call.
 */
#include "tools/soundgen/Reverb.h"

#include <cmath>

#include "tools/soundgen/PortableMath.h"

namespace Tools::SoundGen {
namespace {

// Mutually prime lengths (at 48 kHz) so that the echoes of the lines never pile up into a
// pitched ring.
constexpr std::array<int, 8> kLineFrames{1433, 1601, 1867, 2053, 2251, 2399, 2617, 2897};
constexpr std::array<int, 4> kDiffuserFrames{229, 347, 461, 587};
constexpr double kDiffusion = 0.62;
// The two patterns agree on four lines and differ on four, so their products sum to zero and left
// and right get different mixes of the same lines.
constexpr std::array<double, 8> kLeftSigns{1, -1, 1, -1, 1, 1, -1, -1};
constexpr std::array<double, 8> kRightSigns{1, 1, -1, -1, -1, 1, 1, -1};

}  // namespace

Reverb::Reverb(const Settings& settings) : settings_(settings), lowCut_(settings.lowCutHz, 0.6) {
    const int predelayFrames = static_cast<int>(settings.predelaySeconds * kSampleRate);
    predelay_.buffer.assign(predelayFrames > 1 ? predelayFrames : 1, 0.0f);
    for (int i = 0; i < kDiffusers; ++i) {
        diffusers_[i].buffer.assign(kDiffuserFrames[i], 0.0f);
    }
    for (int i = 0; i < kLines; ++i) {
        const int frames = static_cast<int>(kLineFrames[i] * settings.size);
        lines_[i].buffer.assign(frames > 16 ? frames : 16, 0.0f);
        const double seconds = static_cast<double>(lines_[i].buffer.size()) / kSampleRate;
        // A gain of 10^-3 is 60 dB, shared out by the line's length: 1433 frames last about 0.03
        // s, so with a decay of 1.5 s each trip keeps about 0.87. The real buffer size is used,
        // after rounding and the minimum of 16.
        feedbackGain_[i] = Math::Pow(10.0, -3.0 * seconds / settings.decaySeconds);
    }
}

void Reverb::Push(DelayLine& line, double value) {
    line.buffer[line.position] = static_cast<float>(value);
    if (++line.position == static_cast<int>(line.buffer.size())) {
        line.position = 0;
    }
}

int64_t Reverb::MemoryFrames() const {
    return static_cast<int64_t>((settings_.decaySeconds * 1.5 + settings_.predelaySeconds + 0.05) * kSampleRate);
}

StereoFrame Reverb::Process(StereoFrame input, int /*frame*/) {
    double x = lowCut_.High(0.5 * (input.left + input.right));

    const double delayed = Tap(predelay_);
    Push(predelay_, x);
    x = delayed;

    for (DelayLine& diffuser : diffusers_) {
        const double stored = Tap(diffuser);
        // An all-pass stage: it spreads a click over time but leaves the level of each frequency
        // alone.
        const double y = -kDiffusion * x + stored;
        Push(diffuser, x + kDiffusion * y);
        x = y;
    }

    std::array<double, kLines> outputs{};
    double sum = 0.0;
    // This loop must finish before any line is written, since the mixing needs the sum over all
    // eight.
    for (int i = 0; i < kLines; ++i) {
        const double tapped = Tap(lines_[i]);
        damped_[i] = tapped * (1.0 - settings_.damping) + damped_[i] * settings_.damping;
        outputs[i] = tapped;
        sum += damped_[i] * feedbackGain_[i];
    }
    // Householder mixing: lossless, and every line feeds every other.
    const double reflect = 2.0 / kLines * sum;
    double left = 0.0;
    double right = 0.0;
    for (int i = 0; i < kLines; ++i) {
        const double feedback = damped_[i] * feedbackGain_[i] - reflect;
        Push(lines_[i], feedback + x * kLeftSigns[(i + 3) % kLines]);
        left += outputs[i] * kLeftSigns[i];
        right += outputs[i] * kRightSigns[i];
    }
    left *= 0.35;
    right *= 0.35;
    const double mid = 0.5 * (left + right);
    // Width 0 gives mono, and 1 leaves both channels as they are.
    const double side = 0.5 * (left - right) * settings_.width;
    return {mid + side, mid - side};
}

}  // namespace Tools::SoundGen
