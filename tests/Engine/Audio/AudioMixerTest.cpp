#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <stop_token>
#include <thread>

#include "AudioTestSupport.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace AudioTest;

constexpr double kFrame = 1.0 / 60.0;

// ---- Loops started from one clock ----------------------------------------------------------

struct PhaseCase {
    const char* name;
    std::vector<double> steps;  // frame lengths, repeated
    double lengthA;
    double lengthB;
};

class LoopsFromOneClock : public ::testing::TestWithParam<PhaseCase> {};

// The game starts every loop at fmod(clock, length) (its phase had it been playing since the
// clock started). On the offline device that must put each loop exactly at output frame
// mod its length, however the frames fell, so equal loops are equal sample for sample (once
// the start's fade-in is over).
TEST_P(LoopsFromOneClock, PlayInPhaseToTheSample) {
    const PhaseCase& c = GetParam();
    OfflineRig rig;
    AudioChannel a(rig.mixer);
    AudioChannel b(rig.mixer);
    auto clipA = RampClip(std::llround(c.lengthA * 48000), Side::LeftOnly);
    auto clipB = RampClip(std::llround(c.lengthB * 48000), Side::RightOnly);
    auto startInPhase = [&](AudioChannel& channel, const std::shared_ptr<AudioClip>& clip) {
        channel.SetClip(clip);
        channel.SetLoop(true);
        channel.SetTime(std::fmod(rig.clock, clip->length()));
        channel.Play();
    };

    int64_t startA = -1;
    int64_t startB = -1;
    for (int frame = 0; frame < 400; ++frame) {
        const double dt = c.steps[static_cast<size_t>(frame) % c.steps.size()];
        const int64_t at = rig.Step(dt, [&] {
            if (frame == 7) startInPhase(a, clipA);
            if (frame == 251) startInPhase(b, clipB);
        });
        if (frame == 7) startA = at;
        if (frame == 251) startB = at;
    }

    const int64_t framesA = clipA->frameCount();
    const int64_t framesB = clipB->frameCount();
    const int ramp = rig.mixer->rampFrames();
    EXPECT_EQ(rig.left(startA - 1), 0.0f);
    EXPECT_NE(rig.left(startA), 0.0f);
    for (int64_t f = startA + ramp; f < rig.frames(); ++f)
        ASSERT_EQ(RampIndex(rig.left(f)), f % framesA) << "loop A at output frame " << f;
    for (int64_t f = startB + ramp; f < rig.frames(); ++f)
        ASSERT_EQ(RampIndex(rig.right(f)), f % framesB) << "loop B at output frame " << f;
    if (framesA == framesB) {
        for (int64_t f = startB + ramp; f < rig.frames(); ++f) ASSERT_EQ(rig.left(f), rig.right(f)) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AudioMixer, LoopsFromOneClock,
    ::testing::Values(PhaseCase{"SixtyHz", {1.0 / 60.0}, 0.5, 0.5},
                      PhaseCase{"NtscRate", {1.0 / 59.94}, 0.5, 0.5},
                      PhaseCase{"Irregular", {0.016, 0.0173, 0.0151, 0.033, 0.0119, 0.02}, 1.5, 1.5},
                      PhaseCase{"UnequalLengths", {0.0167, 0.0171, 0.0149}, 0.75, 2.0}),
    CaseName{});

// ---- Batches ------------------------------------------------------------------------------

// A batch stamped with an output frame starts there, wherever that falls in the blocks the
// audio thread renders, and not a frame earlier.
TEST(AudioMixer, CommandsOfOneFrameStartAtOneSample) {
    auto mixer = std::make_shared<AudioMixer>();
    AudioChannel a(mixer);
    AudioChannel b(mixer);
    AudioChannel other(mixer);
    std::vector<float> out;
    std::vector<float> block(2 * 64);
    auto render = [&] {
        mixer->Render(block.data(), 64);
        out.insert(out.end(), block.begin(), block.end());
    };

    a.SetClip(RampClip(4800, Side::LeftOnly));
    a.Play();
    // An audio callback that comes in the middle of the frame must not start `a` early.
    render();
    other.SetVolume(0.5f);
    b.SetClip(RampClip(4800, Side::RightOnly));
    b.Play();
    constexpr int64_t kAt = 137;  // in the middle of the third block
    mixer->EndFrame(kAt);
    for (int i = 0; i < 4; ++i) render();

    for (int64_t f = 0; f < kAt; ++f) ASSERT_EQ(out[static_cast<size_t>(2 * f)] + out[static_cast<size_t>(2 * f + 1)], 0.0f) << f;
    for (int64_t f = kAt; f < static_cast<int64_t>(out.size() / 2); ++f) {
        ASSERT_EQ(RampIndex(out[static_cast<size_t>(2 * f)]), f - kAt) << "a at " << f;
        ASSERT_EQ(RampIndex(out[static_cast<size_t>(2 * f + 1)]), f - kAt) << "b at " << f;
    }
    EXPECT_EQ(mixer->lateBatchCount(), 0);
}

// A batch that comes in after its frame has been mixed starts its loops where they would be
// had it come in time: in phase, without the frames it missed (and fading in, since that is
// not the clip's start).
TEST(AudioMixer, LateBatchesKeepTheirStartsInPhase) {
    auto mixer = std::make_shared<AudioMixer>();
    AudioChannel loop(mixer);
    std::vector<float> out(2 * 4096);
    mixer->Render(out.data(), 1024);
    loop.SetClip(RampClip(48000));
    loop.SetLoop(true);
    loop.SetTimeSamples(500);
    loop.Play();
    constexpr int64_t kAt = 300;  // long gone
    mixer->EndFrame(kAt);
    mixer->Render(out.data(), 4096);
    EXPECT_EQ(mixer->lateBatchCount(), 1);
    const int64_t first = 1024;
    const int64_t applied = first + mixer->lookAheadFrames();
    EXPECT_EQ(out[0], 0.0f) << "nothing before the mix reached it";
    EXPECT_EQ(out[static_cast<size_t>(2 * (applied - first - 1))], 0.0f);
    for (int64_t f = applied + mixer->rampFrames(); f < first + 4096; ++f)
        ASSERT_EQ(RampIndex(out[static_cast<size_t>(2 * (f - first))]), 500 + f - kAt) << f;
}

TEST(AudioMixer, BatchesWaitWhileNobodyRendersAndArriveTogether) {
    auto mixer = std::make_shared<AudioMixer>();
    AudioChannel a(mixer);
    AudioChannel b(mixer);
    a.SetClip(RampClip(4800, Side::LeftOnly));
    b.SetClip(RampClip(4800, Side::RightOnly));
    a.Play();
    mixer->EndFrame();
    b.Play();
    mixer->EndFrame();
    std::vector<float> block(2 * 16);
    mixer->Render(block.data(), 16);
    EXPECT_EQ(RampIndex(block[0]), 0);
    EXPECT_EQ(RampIndex(block[1]), 0);
}

// ---- One-shots ----------------------------------------------------------------------------

TEST(AudioMixer, OneShotsSoundOnTopOfEachOtherAndOfTheChannelClip) {
    OfflineRig rig;
    AudioChannel channel(rig.mixer);
    const int64_t at = rig.Step(kFrame, [&] {
        channel.SetClip(ConstantClip(48000, 0.125f));
        channel.SetLoop(true);
        channel.Play();
        channel.PlayOneShot(ImpulseClip(100, 0, 0.25f));
        channel.PlayOneShot(ImpulseClip(100, 3, 0.0625f));
        channel.PlayOneShot(ImpulseClip(100, 3, 0.5f), 0.25f);
    });
    rig.Step(kFrame);
    EXPECT_EQ(rig.left(at), 0.125f + 0.25f);
    EXPECT_EQ(rig.left(at + 1), 0.125f);
    EXPECT_EQ(rig.left(at + 3), 0.125f + 0.0625f + 0.125f);
    EXPECT_EQ(rig.right(at + 3), rig.left(at + 3));
}

TEST(AudioMixer, OneShotsFollowTheChannelVolumeAndMuteWhenFiredThenRunFree) {
    OfflineRig rig;
    AudioChannel channel(rig.mixer);
    const int64_t at = rig.Step(kFrame, [&] {
        channel.SetVolume(0.5f);
        channel.PlayOneShot(ConstantClip(4800, 0.5f), 0.5f);
        channel.SetMute(true);
        channel.PlayOneShot(ImpulseClip(100, 0, 0.25f));
    });
    rig.Step(kFrame, [&] {
        channel.SetMute(false);
        channel.Stop();
        channel.SetVolume(1.0f);
    });
    rig.Run(0.15);
    EXPECT_EQ(rig.left(at), 0.125f) << "0.5 × volume 0.5 × scale 0.5; the muted one silent";
    EXPECT_EQ(rig.left(at + 4000), 0.125f) << "plays on after the channel stopped, at its own gain";
    EXPECT_EQ(rig.left(at + 4800), 0.0f);
}

TEST(AudioMixer, OneShotClipIsHeldUntilItHasFinished) {
    OfflineRig rig;
    AudioChannel channel(rig.mixer);
    auto clip = ConstantClip(4800, 0.1f);  // 0.1 s
    std::weak_ptr<AudioClip> watch = clip;
    rig.Step(kFrame, [&] { channel.PlayOneShot(std::move(clip)); });
    rig.Step(kFrame);
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 1);
    EXPECT_FALSE(watch.expired());
    rig.Run(0.2);
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 0);
    EXPECT_TRUE(watch.expired());
}

TEST(AudioMixer, OneShotsBeyondThePoolAreDroppedWithAWarning) {
    AudioMixerSettings settings;
    settings.maxOneShots = 2;
    OfflineRig rig(settings);
    AudioChannel channel(rig.mixer);
    ScopedLogCapture capture;
    const int64_t at = rig.Step(kFrame, [&] {
        for (int i = 0; i < 3; ++i) channel.PlayOneShot(ImpulseClip(10, 0, 0.125f, "click" + std::to_string(i)));
    });
    rig.Step(kFrame);
    EXPECT_EQ(rig.left(at), 0.25f);
    EXPECT_TRUE(capture.sink().Contains("dropping 'click2'"));
    rig.Step(kFrame, [&] { channel.PlayOneShot(ImpulseClip(10, 0, 0.125f)); });
    EXPECT_EQ(capture.sink().Lines().size(), 1u) << "voices came back once the first ones ended";
}

// ---- Clip lifetime ------------------------------------------------------------------------

TEST(AudioMixer, ReplacedClipIsHeldUntilTheAudioThreadHasLetGo) {
    auto mixer = std::make_shared<AudioMixer>();
    AudioChannel channel(mixer);
    std::vector<float> block(2 * 256);
    auto first = RampClip(48000);
    std::weak_ptr<AudioClip> watch = first;
    channel.SetClip(std::move(first));
    channel.Play();
    mixer->EndFrame();
    mixer->Render(block.data(), 256);

    channel.SetClip(RampClip(48000));
    mixer->EndFrame();
    EXPECT_FALSE(watch.expired()) << "published but not yet applied: the voice still reads it";
    mixer->Render(block.data(), 128);
    mixer->EndFrame();
    EXPECT_FALSE(watch.expired()) << "the old clip is still fading out";
    mixer->Render(block.data(), 256);
    EXPECT_FALSE(watch.expired()) << "let go of only at the main thread's next frame";
    mixer->EndFrame();
    EXPECT_TRUE(watch.expired());
}

// ---- Output path --------------------------------------------------------------------------

TEST(AudioMixer, SingleQuietVoiceReachesTheOutputUnchanged) {
    OfflineRig rig;
    AudioChannel channel(rig.mixer);
    std::vector<float> samples;
    for (int i = 0; i < 2 * 9600; ++i) samples.push_back(0.85f * std::sin(0.0137f * i + (i % 2) * 1.3f));
    auto clip = AudioClip::FromSamples("quiet", 48000, 2, samples);
    const int64_t at = rig.Step(kFrame, [&] {
        channel.SetClip(clip);
        channel.Play();
    });
    rig.Run(0.3);
    for (int64_t f = 0; f < clip->frameCount(); ++f) {
        ASSERT_EQ(rig.left(at + f), samples[static_cast<size_t>(2 * f)]) << f;
        ASSERT_EQ(rig.right(at + f), samples[static_cast<size_t>(2 * f + 1)]) << f;
    }
}

struct RateCase {
    const char* name;
    int rate;
    int64_t frames;
};

class OtherRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(OtherRates, PlayAtTheirOwnPitchAndLength) {
    const RateCase& c = GetParam();
    OfflineRig rig;
    AudioChannel channel(rig.mixer);
    auto clip = RampClip(c.frames, Side::Both, c.rate);
    const int64_t at = rig.Step(kFrame, [&] {
        channel.SetClip(clip);
        channel.Play();
    });
    rig.Step(0.05);
    const double elapsed = static_cast<double>(rig.frames() - at) / 48000.0;
    // Reported as the whole clip frame the voice is on.
    EXPECT_NEAR(channel.time(), elapsed, 1.5 / c.rate) << "position in the clip's own seconds";
    rig.Run(0.5);

    int64_t sounding = 0;
    while (rig.left(at + sounding) != 0.0f) ++sounding;
    EXPECT_NEAR(static_cast<double>(sounding), clip->length() * 48000.0, 1.0);
    // Output frames that fall on a clip frame carry that frame's sample exactly.
    const int64_t g = std::gcd(int64_t{c.rate}, int64_t{48000});
    const int64_t outStride = 48000 / g;
    const int64_t clipStride = c.rate / g;
    for (int64_t k = 0; k * clipStride < c.frames; ++k)
        ASSERT_EQ(RampIndex(rig.left(at + k * outStride)), k * clipStride) << k;
}

INSTANTIATE_TEST_SUITE_P(AudioMixer, OtherRates,
                         ::testing::Values(RateCase{"Half", 24000, 2400}, RateCase{"CdRate", 44100, 4410},
                                           RateCase{"Double", 96000, 9600}),
                         CaseName{});

// ---- Threads ------------------------------------------------------------------------------

// A real audio thread renders flat out while the main thread plays, seeks, swaps clips,
// fires one-shots and destroys channels. The sanitizers see every access; at the end every
// clip must have been let go of.
//
// Like a real frame loop, the main thread lets the audio thread render between its frames:
// a main thread that ran a thousand frames before the audio thread had even started would
// only fill the mixer with channels still waiting to be let go. The audio thread is a
// jthread so that a failing check anywhere below stops and joins it, rather than leaving a
// running thread behind (which aborts the whole program).
TEST(AudioMixer, MainThreadAndAudioThreadShareNothingUnsafely) {
    auto mixer = std::make_shared<AudioMixer>();
    std::jthread audio([&](std::stop_token stop) {
        std::vector<float> block(2 * 128);
        while (!stop.stop_requested()) mixer->Render(block.data(), 128);
    });
    // Waits for the audio thread to render at least `blocks` more blocks. Waits for an event,
    // not for an amount of time; the deadline only keeps a broken build from hanging.
    auto letTheAudioThreadRender = [&](int blocks) {
        const int64_t until = mixer->framesRendered() + 128 * blocks;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (mixer->framesRendered() < until && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return mixer->framesRendered() >= until;
    };

    std::vector<std::weak_ptr<AudioClip>> watches;
    {
        std::vector<std::unique_ptr<AudioChannel>> channels;
        std::mt19937 random(7);
        for (int frame = 0; frame < 1500; ++frame) {
            if (channels.size() < 8) channels.push_back(std::make_unique<AudioChannel>(mixer));
            AudioChannel& c = *channels[random() % channels.size()];
            switch (random() % 7) {
            case 0: {
                auto clip = RampClip(100 + random() % 2000);
                watches.push_back(clip);
                c.SetClip(std::move(clip));
                c.SetLoop(random() % 2 == 0);
                c.Play();
                break;
            }
            case 1: if (c.clip()) c.SetTimeSamples(static_cast<int64_t>(random() % c.clip()->frameCount())); break;
            case 2: c.Pause(); break;
            case 3: c.UnPause(); break;
            case 4: {
                auto clip = ImpulseClip(50 + random() % 500, 0, 0.1f);
                watches.push_back(clip);
                c.PlayOneShot(std::move(clip));
                break;
            }
            case 5: channels.erase(channels.begin() + static_cast<long>(random() % channels.size())); break;
            case 6: (void)c.time(); (void)c.isPlaying(); break;
            }
            mixer->EndFrame();
            ASSERT_TRUE(letTheAudioThreadRender(1)) << "the audio thread stopped rendering at frame " << frame;
        }
    }
    // Let the audio thread take the last batches, then stop it and settle on this thread.
    ASSERT_TRUE(letTheAudioThreadRender(2));
    audio.request_stop();
    audio.join();
    mixer->EndFrame();
    mixer->Render(nullptr, 0);
    mixer->EndFrame();
    std::vector<float> tail(2 * 48000);
    mixer->Render(tail.data(), 48000);  // lets the last one-shots finish
    mixer->EndFrame();
    for (const auto& watch : watches) EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace Engine
