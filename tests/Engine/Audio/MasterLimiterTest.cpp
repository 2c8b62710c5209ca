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
