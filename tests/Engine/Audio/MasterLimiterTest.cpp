#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "AudioTestSupport.h"
#include "Engine/Audio/MasterLimiter.h"

namespace Engine {
namespace {

using namespace AudioTest;

constexpr int kRate = 48000;

// Interleaved stereo sine, the right side inverted and quieter.
std::vector<float> Sine(float amplitude, float hz, int frames) {
    std::vector<float> out(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate));
        out[static_cast<size_t>(2 * i)] = v;
        out[static_cast<size_t>(2 * i + 1)] = -0.7f * v;
    }
    return out;
}

// The largest second difference from frame `from` on: a corner in the waveform shows up as
// a spike here, a smooth curve stays near amplitude × (2π f / rate)².
double MaxSecondDifference(const std::vector<float>& s, int from) {
    double worst = 0.0;
    const int frames = static_cast<int>(s.size() / 2);
    for (int i = std::max(from, 2); i < frames; ++i)
        for (int c = 0; c < 2; ++c) {
            const double d = s[static_cast<size_t>(2 * i + c)] - 2.0 * s[static_cast<size_t>(2 * (i - 1) + c)] +
                             s[static_cast<size_t>(2 * (i - 2) + c)];
            worst = std::max(worst, std::fabs(d));
        }
    return worst;
}

// The input of lookAhead() frames earlier, the first frames being silence.
std::vector<float> Delayed(const std::vector<float>& s, int frames) {
    std::vector<float> out(static_cast<size_t>(2 * frames), 0.0f);
    out.insert(out.end(), s.begin(), s.end() - 2 * frames);
    return out;
}

TEST(MasterLimiter, QuietSignalPassesBitForBit) {
    auto signal = Sine(MasterLimiter::kThreshold, 440.0f, kRate);
    const auto original = signal;
    MasterLimiter limiter(kRate);
    limiter.Process(signal.data(), kRate);
    EXPECT_EQ(signal, Delayed(original, limiter.lookAhead()));
}

// Blocks shorter and longer than the look-ahead, one after the other, and a loud burst in
// between: the delay is the same frame for frame, and the output exact again once the gain has
// come back.
TEST(MasterLimiter, BlocksOfAnyLengthKeepTheDelay) {
    constexpr int kFrames = 3 * kRate;
    auto signal = Sine(0.5f, 330.0f, kFrames);
    for (int i = 20000; i < 20100; ++i) signal[static_cast<size_t>(2 * i)] *= 3.0f;
    MasterLimiter limiter(kRate);
    auto processed = signal;
    const int sizes[] = {1, 71, 72, 73, 5, 512, 3, 1000, 64};
    for (int k = 0, at = 0; at < kFrames; ++k) {
        const int n = std::min(sizes[k % std::size(sizes)], kFrames - at);
        limiter.Process(processed.data() + 2 * at, n);
        at += n;
    }
    const auto expected = Delayed(signal, limiter.lookAhead());
    for (size_t i = 0; i < 2 * 19000; ++i) ASSERT_EQ(processed[i], expected[i]) << i;
    EXPECT_NE(processed[2 * 20050], expected[2 * 20050]) << "the burst was limited";
    for (size_t i = 5 * kRate; i < processed.size(); ++i) ASSERT_EQ(processed[i], expected[i]) << i;  // from 2.5 s
    EXPECT_LE(*std::max_element(processed.begin(), processed.end()), MasterLimiter::kThreshold);
}

struct LoudCase {
    const char* name;
    float amplitude;
    float hz;
};

class LoudSum : public ::testing::TestWithParam<LoudCase> {};

TEST_P(LoudSum, StaysWithinFullScaleWithoutCorners) {
    const LoudCase& c = GetParam();
    auto signal = Sine(c.amplitude, c.hz, kRate);
    auto hardClipped = signal;
    for (float& s : hardClipped) s = std::clamp(s, -1.0f, 1.0f);
    MasterLimiter limiter(kRate);
    limiter.Process(signal.data(), kRate);

    for (float s : signal) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    // Once the gain has settled the output is as smooth as a full-scale sine of that pitch;
    // a hard clip of the same input is far rougher, which shows the measure can tell.
    const int settled = kRate / 10;
    const double smooth = 2.0 * std::pow(2.0 * std::numbers::pi * c.hz / kRate, 2.0);
    EXPECT_LE(MaxSecondDifference(signal, settled), smooth);
    EXPECT_GT(MaxSecondDifference(hardClipped, settled), 4.0 * smooth);
}

INSTANTIATE_TEST_SUITE_P(MasterLimiter, LoudSum,
                         ::testing::Values(LoudCase{"SlightlyOver", 1.5f, 220.0f}, LoudCase{"Bass", 3.0f, 55.0f},
                                           LoudCase{"EightLoops", 8.0f, 220.0f}, LoudCase{"Treble", 3.0f, 2000.0f},
                                           LoudCase{"Huge", 30.0f, 110.0f}),
                         CaseName{});

TEST(MasterLimiter, QuietAudioAfterALoudPassageIsExactAgain) {
    auto loud = Sine(4.0f, 220.0f, kRate / 2);
    auto quiet = Sine(0.5f, 330.0f, 3 * kRate);
    const auto original = quiet;
    MasterLimiter limiter(kRate);
    limiter.Process(loud.data(), kRate / 2);
    limiter.Process(quiet.data(), 3 * kRate);
    const auto expected = Delayed(original, limiter.lookAhead());
    EXPECT_NE(quiet[1000], expected[1000]) << "still recovering right after";
    const size_t lastSecond = quiet.size() - 2 * kRate;
    EXPECT_TRUE(std::equal(quiet.begin() + static_cast<long>(lastSecond), quiet.end(),
                           expected.begin() + static_cast<long>(lastSecond)));
}

TEST(MasterLimiter, NonFiniteInputBecomesSilenceAndDoesNotPoisonTheGain) {
    MasterLimiter limiter(kRate);
    const int delay = limiter.lookAhead();
    std::vector<float> block(static_cast<size_t>(2 * (delay + 2)), 0.0f);
    block[0] = std::numeric_limits<float>::quiet_NaN();
    block[1] = std::numeric_limits<float>::infinity();
    block[2] = 0.25f;
    block[3] = -0.25f;
    limiter.Process(block.data(), delay + 2);
    const auto at = static_cast<size_t>(2 * delay);
    EXPECT_EQ(std::vector<float>(block.begin() + static_cast<long>(at), block.end()),
              (std::vector<float>{0.0f, 0.0f, 0.25f, -0.25f}));
    EXPECT_EQ(limiter.gain(), 1.0f);
}

// A kick: a falling sweep from 150 to 50 Hz that dies away, starting at 0 and peaking at 0 dBFS.
std::shared_ptr<AudioClip> Kick() {
    const int frames = kRate * 3 / 10;
    std::vector<float> s(static_cast<size_t>(frames));
    double phase = 0;
    float peak = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2.0 * std::numbers::pi * (50.0 + 100.0 * std::exp(-t / 0.04)) / kRate;
        s[static_cast<size_t>(i)] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.08));
        peak = std::max(peak, std::fabs(s[static_cast<size_t>(i)]));
    }
    for (float& v : s) v /= peak;
    return AudioClip::FromSamples("kick", kRate, 1, std::move(s));
}

// The longest run of frames in a row at (within a thousandth of) the largest magnitude of the
// left side: a flattened waveform sits there for many frames, a rounded one for a few.
int LongestRunAtThePeak(const std::vector<float>& interleaved) {
    float peak = 0;
    for (size_t i = 0; i < interleaved.size(); i += 2) peak = std::max(peak, std::fabs(interleaved[i]));
    int run = 0;
    int longest = 0;
    for (size_t i = 0; i < interleaved.size(); i += 2) {
        run = std::fabs(interleaved[i]) >= 0.999f * peak ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Seven kicks at 0 dBFS started together sum to 7. Nothing reaches the rail, nothing passes
// the threshold, and the onset keeps its shape: it is the sum at a gain that had come down
// before it, not the sum cut off at the top.
TEST(MasterLimiter, LoudOnsetsKeepTheirShapeAndStayOffTheRail) {
    OfflineRig rig;
    auto kick = Kick();
    std::vector<AudioChannel> channels;
    for (int i = 0; i < 7; ++i) {
        channels.emplace_back(rig.mixer);
        channels.back().SetClip(kick);
    }
    const int64_t at = rig.Step(1.0 / 60.0, [&] {
        for (auto& c : channels) c.Play();
    });
    rig.Run(0.5);

    std::vector<float> out(rig.device.samples().begin() + 2 * at, rig.device.samples().begin() + 2 * (at + kick->frameCount()));
    std::vector<float> clipped;
    float peak = 0;
    int64_t overThreshold = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float sum = 7.0f * kick->samples()[i / 2];
        clipped.push_back(std::clamp(sum, -1.0f, 1.0f));
        if (std::fabs(out[i]) > MasterLimiter::kThreshold) ++overThreshold;
        peak = std::max(peak, std::fabs(out[i]));
        // Only ever turned down, never turned over.
        ASSERT_LE(std::fabs(out[i]), std::fabs(sum) + 1e-6f) << i;
        ASSERT_GE(out[i] * sum, 0.0f) << i;
    }
    EXPECT_EQ(overThreshold, 0);
    EXPECT_LT(peak, 1.0f) << "on the rail";
    EXPECT_GT(peak, 0.85f) << "limited, not silenced";
    EXPECT_LE(LongestRunAtThePeak(out), 6);
    EXPECT_GT(LongestRunAtThePeak(clipped), 30) << "the measure tells a flattened onset";
}

// Many loops at once through the whole mixer: the sum is far beyond full scale.
TEST(MasterLimiter, MixerKeepsASumOfManyLoopsInRange) {
    OfflineRig rig;
    std::vector<AudioChannel> channels;
    for (int i = 0; i < 8; ++i) {
        const auto tone = Sine(0.8f, 110.0f * static_cast<float>(i + 1), kRate);
        channels.emplace_back(rig.mixer);
        channels.back().SetClip(AudioClip::FromSamples("tone", kRate, 2, tone));
        channels.back().SetLoop(true);
    }
    rig.Step(1.0 / 60.0, [&] {
        for (auto& c : channels) c.Play();
    });
    rig.Run(1.0);
    float peak = 0.0f;
    for (float s : rig.device.samples()) {
        ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.8f) << "limited, not silenced";
}

}  // namespace
}  // namespace Engine
