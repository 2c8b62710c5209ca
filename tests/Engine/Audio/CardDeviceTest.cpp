// The sound card devices' clock, on the simulated card: the card's clock estimate, the frame
// steps that follow it, and what happens at startup, on pause and when a frame runs late.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "AudioTestSupport.h"
#include "Engine/Audio/CardClock.h"
#include "Engine/Audio/SimulatedAudioDevice.h"

namespace Engine {
namespace {

using namespace AudioTest;

constexpr int kRate = 48000;

// ---- The card's clock ---------------------------------------------------------------------

struct ClockCase {
    const char* name;
    double ppm;
    double jitter;  // each stamp up to this early or late
};

class CardClockTracks : public ::testing::TestWithParam<ClockCase> {};

// Stamps of a card whose rate is off and whose callbacks wobble by milliseconds: once locked,
// the estimate of where the card is stays within half a millisecond of the truth, between
// stamps too; without the wobble, to the frame.
TEST_P(CardClockTracks, TheCardWithinHalfAMillisecond) {
    const ClockCase& c = GetParam();
    const double rate = kRate * (1.0 + c.ppm * 1e-6);
    const double start = 500.0;
    CardClock clock(kRate);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-c.jitter, c.jitter);
    double worst = 0;
    for (int64_t block = 0; block < 60 * kRate / 512; ++block) {
        const int64_t frame = block * 512;
        const double due = start + static_cast<double>(frame) / rate;
        clock.Stamp(frame, due + (c.jitter > 0 ? jitter(random) : 0.0));
        if (due - start < 15.0) continue;
        // Half a block on, before the next stamp comes.
        const double later = due + 256.0 / rate;
        worst = std::max(worst, std::fabs(clock.FrameAt(later) - (later - start) * rate));
    }
    EXPECT_LT(worst, c.jitter > 0 ? 0.0005 * kRate : 1.0) << "frames off";
    EXPECT_NEAR(clock.rate(), rate, c.jitter > 0 ? 150e-6 * kRate : 0.5e-6 * kRate);
}

INSTANTIATE_TEST_SUITE_P(CardClock, CardClockTracks,
                         ::testing::Values(ClockCase{"Exact", 0.0, 0.0}, ClockCase{"FastCard", 100.0, 0.0},
                                           ClockCase{"SlowCard", -100.0, 0.0}, ClockCase{"FastAndWobbly", 100.0, 0.002},
                                           ClockCase{"SlowAndWobbly", -100.0, 0.003}),
                         CaseName{});

// A card that stopped and came back (a driver restart) is taken up where it is at once,
// rather than slewed to over seconds; and Relock starts over at the next stamp.
TEST(CardClock, StartsOverWhenTheCardJumps) {
    CardClock clock(kRate);
    for (int64_t block = 0; block < 500; ++block) clock.Stamp(block * 512, 10.0 + block * 512.0 / kRate);
    const double t = 10.0 + 500 * 512.0 / kRate + 2.0;  // two seconds of nothing
    clock.Stamp(500 * 512, t);
    EXPECT_NEAR(clock.FrameAt(t + 0.01), 500 * 512 + 480, 1.0);
    clock.Relock();
    EXPECT_FALSE(clock.locked());
    clock.Stamp(501 * 512, t + 5.0);
    EXPECT_TRUE(clock.locked());
    EXPECT_NEAR(clock.FrameAt(t + 5.01), 501 * 512 + 480, 1.0);
}

// ---- The device on a simulated card -------------------------------------------------------

// A simulated card with a record of the last seconds of what it played, and a frame loop
// that takes its steps from the device.
struct CardRig {
    static constexpr int64_t kHistory = 1 << 17;
    std::shared_ptr<AudioMixer> mixer;
    std::vector<float> history = std::vector<float>(2 * kHistory);
    int64_t rendered = 0;
    SimulatedAudioDevice device;
    double clock = 0;  // the game's clock: the frame steps, each at most a third of a second

    explicit CardRig(SimulatedCard card, AudioMixerSettings settings = Few())
        : mixer(std::make_shared<AudioMixer>(settings)),
          device(mixer, card, [this](int64_t first, std::span<const float> block) {
              for (size_t i = 0; i < block.size(); ++i)
                  history[static_cast<size_t>((2 * first + static_cast<int64_t>(i)) % (2 * kHistory))] = block[i];
              rendered = first + static_cast<int64_t>(block.size() / 2);
          }) {
        device.Start();
    }
    static AudioMixerSettings Few() {
        AudioMixerSettings s;
        s.maxChannels = 4;
        s.maxOneShots = 0;
        return s;
    }

    // One frame that begins at `t`, does `game` and works for `work` seconds; returns its step.
    template <typename Game>
    double Frame(double t, Game&& game, double work = 0.003) {
        device.AdvanceTo(t);
        const double dt = device.FrameTime(t);
        const double counted = std::min(dt, 1.0 / 3.0);
        clock += counted;
        game();
        device.Advance(work);
        device.OnFrameEnd(dt, dt - counted);
        return dt;
    }
    double Frame(double t) {
        return Frame(t, [] {});
    }

    float left(int64_t frame) const { return history[static_cast<size_t>((2 * frame) % (2 * kHistory))]; }
    float right(int64_t frame) const { return history[static_cast<size_t>((2 * frame + 1) % (2 * kHistory))]; }
    // The oldest frame still in the record.
    int64_t oldest() const { return std::max<int64_t>(0, rendered - kHistory + 1); }
    // The first frame of the recent past where the right side sounds.
    int64_t FirstOnTheRight() const {
        int64_t n = oldest();
        while (n < rendered && right(n) == 0.0f) ++n;
        return n;
    }
};

void StartInPhase(AudioChannel& channel, const std::shared_ptr<AudioClip>& clip, double clock) {
    channel.SetClip(clip);
    channel.SetLoop(true);
    channel.SetTime(std::fmod(clock, clip->length()));
    channel.Play();
}

// Twenty minutes on cards 100 ppm off: the game's time (the sum of the steps) and the card's
// stay together within a block, where the system clock's would have drifted 120 ms apart;
// every frame's commands are in before the card reaches them.
TEST(CardAudioDevice, TheGameClockFollowsTheCardNotTheSystemClock) {
    for (double ppm : {100.0, -100.0}) {
        SCOPED_TRACE(ppm);
        SimulatedCard card;
        card.clockPpm = ppm;
        card.callbackJitterSeconds = 0.002;
        CardRig rig(card);
        AudioChannel channel(rig.mixer);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> wobble(-0.005, 0.005);
        double t = rig.device.now();
        const double begin = t;
        double played = 0;  // the game's time
        double worst = 0;
        double offset = 0;
        int frames = 0;
        while (t < begin + 20 * 60) {
            t += 1.0 / 60 + wobble(random);
            // A frame now and then commands something, so that batches go out.
            played += rig.Frame(t, [&] {
                if (frames % 97 == 0) channel.SetVolume(frames % 2 == 0 ? 0.5f : 1.0f);
            });
            const double apart = played * kRate - rig.device.heardFrame(t);
            if (++frames == 300) offset = apart;
            if (frames > 300) worst = std::max(worst, std::fabs(apart - offset));
        }
        EXPECT_LT(worst, 512.0) << "frames the game's time moved against the card's";
        EXPECT_NEAR(t - begin - played, -ppm * 1e-6 * (t - begin), 0.02) << "the game ran on the card's time";
        EXPECT_EQ(rig.mixer->lateBatchCount(), 0);
        EXPECT_NEAR(rig.device.latency(), rig.device.scheduleAhead() / static_cast<double>(kRate) + card.latencySeconds, 1e-9);
    }
}

// A card that takes a while to start: the steps stay within the slew of the system clock's
// while the schedule catches up, loops started meanwhile still join, and the schedule ends up
// where it belongs.
TEST(CardAudioDevice, ACardThatStartsLateIsTakenUpGradually) {
    SimulatedCard card;
    card.startDelaySeconds = 0.15;
    CardRig rig(card);
    AudioChannel a(rig.mixer);
    AudioChannel b(rig.mixer);
    auto clipA = RampClip(4800, Side::LeftOnly);
    auto clipB = RampClip(4800, Side::RightOnly);
    double t = rig.device.now();
    for (int frame = 0; frame < 60 * 20; ++frame) {
        t += 1.0 / 60;
        const double dt = rig.Frame(t, [&] {
            if (frame == 5) StartInPhase(a, clipA, rig.clock);
            if (frame == 40) StartInPhase(b, clipB, rig.clock);
        });
        if (frame > 0) {
            EXPECT_GE(dt, (1.0 - CardAudioDevice::kSlew) / 60 - 1e-9) << frame;
            EXPECT_LE(dt, (1.0 + CardAudioDevice::kSlew) / 60 + 1e-9) << frame;
        }
    }
    EXPECT_NEAR(rig.device.latency(), rig.device.scheduleAhead() / static_cast<double>(kRate) + card.latencySeconds, 1e-6);
    for (int64_t n = rig.oldest(); n < rig.rendered; ++n) ASSERT_EQ(RampIndex(rig.left(n)), RampIndex(rig.right(n))) << n;
}

// In the background the card holds and no frame runs; back, the first step is 0, and a loop
// started afterwards joins the one that played before, to the sample.
TEST(CardAudioDevice, PausedAndResumedLoopsStayInPhase) {
    SimulatedCard card;
    card.callbackJitterSeconds = 0.001;
    CardRig rig(card);
    AudioChannel a(rig.mixer);
    AudioChannel b(rig.mixer);
    double t = rig.device.now();
    for (int frame = 0; frame < 120; ++frame)
        rig.Frame(t += 1.0 / 60, [&] {
            if (frame == 10) StartInPhase(a, RampClip(4800, Side::LeftOnly), rig.clock);
        });
    rig.device.Pause();
    const int64_t heldAt = rig.mixer->framesRendered();
    rig.device.AdvanceTo(t += 30.0);
    EXPECT_EQ(rig.mixer->framesRendered(), heldAt) << "nothing renders in the background";
    rig.device.Resume();
    EXPECT_EQ(rig.Frame(t += 1.0 / 60), 0.0) << "the first step back";
    for (int frame = 0; frame < 120; ++frame)
        rig.Frame(t += 1.0 / 60, [&] {
            if (frame == 30) StartInPhase(b, RampClip(4800, Side::RightOnly), rig.clock);
        });
    const int64_t startB = rig.FirstOnTheRight();
    ASSERT_LT(startB, rig.rendered - 4800);
    for (int64_t n = startB + rig.mixer->rampFrames(); n < rig.rendered; ++n)
        ASSERT_EQ(RampIndex(rig.left(n)), RampIndex(rig.right(n))) << n;
    EXPECT_EQ(rig.mixer->lateBatchCount(), 0);
}

// A frame whose work outlasts the schedule publishes after the card has mixed its frame: the
// start it carries lands late but in phase with the loops playing.
TEST(CardAudioDevice, AFrameThatComesInLateStillStartsInPhase) {
    CardRig rig(SimulatedCard{});
    AudioChannel a(rig.mixer);
    AudioChannel b(rig.mixer);
    double t = rig.device.now();
    for (int frame = 0; frame < 60; ++frame)
        rig.Frame(t += 1.0 / 60, [&] {
            if (frame == 10) StartInPhase(a, RampClip(4800, Side::LeftOnly), rig.clock);
        });
    rig.Frame(t += 1.0 / 60, [&] { StartInPhase(b, RampClip(4800, Side::RightOnly), rig.clock); }, 0.080);
    t = rig.device.now();
    for (int frame = 0; frame < 30; ++frame) rig.Frame(t += 1.0 / 60);
    EXPECT_EQ(rig.mixer->lateBatchCount(), 1);
    const int64_t startB = rig.FirstOnTheRight();
    for (int64_t n = startB + rig.mixer->rampFrames(); n < rig.rendered; ++n)
        ASSERT_EQ(RampIndex(rig.left(n)), RampIndex(rig.right(n))) << n;
}

}  // namespace
}  // namespace Engine
