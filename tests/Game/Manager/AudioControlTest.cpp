#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "Game/Manager/AudioControl.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::GameObject;
using Game::Manager::AudioControl;

constexpr int kRate = 48000;

// A stereo clip whose frame i holds (i + 1) / 2^20 on one side and silence on the other, so
// that two channels can be told apart in one render and a sample tells its clip frame.
std::shared_ptr<AudioClip> Ramp(int frames, bool left) {
    std::vector<float> s;
    s.reserve(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(i + 1) / 1048576.0f;
        s.push_back(left ? v : 0.0f);
        s.push_back(left ? 0.0f : v);
    }
    return AudioClip::FromSamples(left ? "left" : "right", kRate, 2, std::move(s));
}

std::shared_ptr<AudioClip> Silence(double seconds) {
    return AudioClip::FromSamples("silence", kRate, 1, std::vector<float>(static_cast<size_t>(std::llround(seconds * kRate))));
}

int64_t Index(float sample) { return std::llround(static_cast<double>(sample) * 1048576.0) - 1; }

// Calls its action once, in its Update: where game code starts sounds. Made before the loop
// clock, its Update runs before the clock's, as pointer handlers do; made after, it runs after.
class Caller : public Engine::Behaviour {
    ENGINE_TYPE(Caller, Engine::Behaviour, "Testing::AudioControlCaller")

public:
    std::function<void()> action;

protected:
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// The stage's clock with its channels, rendering offline (or through no device).
struct Stage {
    TestWorld world;
    Engine::OfflineAudioDevice* device = nullptr;
    Caller* early = nullptr;
    AudioControl* control = nullptr;
    Caller* late = nullptr;

    explicit Stage(int channels = 2, bool render = true) {
        if (render) {
            auto mixer = std::make_shared<Engine::AudioMixer>();
            auto dev = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
            dev->Start();
            device = dev.get();
            world.runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(dev)));
        }
        early = &GameObject::Create("Early").AddComponent<Caller>();
        auto& root = GameObject::Create("AudioControl", nullptr, false);
        control = &root.AddComponent<AudioControl>();
        for (int i = 0; i < channels; ++i) {
            auto& source = GameObject::Create("Channel" + std::to_string(i), &root).AddComponent<AudioSource>();
            source.SetLoop(true);
            control->audioSource.push_back(&source);
        }
        root.SetActive(true);
        late = &GameObject::Create("Late").AddComponent<Caller>();
    }
    AudioSource& channel(int i) const { return *control->audioSource[static_cast<size_t>(i)]; }
    // Steps of 0.25 s, exact in every representation, until the clock reads `seconds`.
    void AdvanceClockTo(double seconds) {
        while (control->timer < seconds - 1e-9) world.Step(0.25);
        ASSERT_EQ(control->timer, seconds);
    }
    float Sample(int64_t frame, int side) const { return device->samples()[static_cast<size_t>(frame * 2 + side)]; }
    int rampFrames() { return world.runtime.audio().mixer().rampFrames(); }
};

TEST(AudioControl, PublishesItselfAndCountsFromZero) {
    Stage stage(1, false);
    EXPECT_EQ(AudioControl::Global.get(), stage.control);
    EXPECT_EQ(stage.control->timer, 0);
    stage.world.StepFrames(4, 0.25);
    EXPECT_EQ(stage.control->TimePlay(), 1.0);
}

TEST(AudioControl, ASoundStartsAtTheClockModuloItsLength) {
    Stage stage(2, false);
    struct Case {
        double clock;
        int index;
        double length;
        double expected;
    };
    const Case cases[] = {
        {8.0, 0, 4, 0.0},   // a whole number of loops: the start
        {12.5, 0, 4, 0.5},
        {12.5, 1, 5, 2.5},
        {31.0, 0, 4, 3.0},  // unmuted later: where the clock is, not where it stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        stage.AdvanceClockTo(c.clock);
        auto clip = Silence(c.length);
        stage.control->PlaySound(c.index, clip);
        EXPECT_EQ(stage.channel(c.index).clip(), clip);
        EXPECT_TRUE(stage.channel(c.index).isPlaying());
        EXPECT_DOUBLE_EQ(stage.channel(c.index).time(), c.expected);
        EXPECT_EQ(stage.channel(c.index).timeSamples(), std::llround(c.expected * kRate));
        EXPECT_FLOAT_EQ(stage.control->GetTimePlay(c.index), static_cast<float>(c.expected));
        if (c.clock == 12.5 && c.index == 0) stage.control->StopSound(0);
    }
    EXPECT_TRUE(stage.world.Errors().empty());
}

// Equal sounds started in different frames of uneven lengths sound in step to the sample for
// the rest of the render, whether the code that starts them runs before the clock's own Update
// in its frame (as a drop on a slot does) or after it.
TEST(AudioControl, EqualLengthSoundsStartedAtDifferentMomentsStayInStepToTheSample) {
    Stage stage;
    const double frames[] = {0.0171, 0.0213, 1.0 / 60, 0.0402, 0.0093};
    int f = 0;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) stage.world.Step(frames[f++ % 5]);
    };
    step(7);
    stage.early->action = [&] { stage.control->PlaySound(0, Ramp(4800, true)); };
    step(31);
    stage.late->action = [&] { stage.control->PlaySound(1, Ramp(4800, false)); };
    step(1);
    const int64_t bothPlaying = stage.device->framesRendered();
    step(400);

    int64_t checked = 0;
    for (int64_t n = bothPlaying + stage.rampFrames(); n < stage.device->framesRendered(); ++n, ++checked)
        ASSERT_EQ(Index(stage.Sample(n, 0)), Index(stage.Sample(n, 1))) << "output frame " << n;
    EXPECT_GT(checked, 300000);
    EXPECT_EQ(stage.Sample(bothPlaying - 1, 1), 0.0f);
    EXPECT_NE(stage.Sample(bothPlaying, 1), 0.0f) << "the second sound plays from its first frame";
}

TEST(AudioControl, AStoppedSoundKeepsItsClipAndVolumeAndReplaysInPhase) {
    Stage stage;
    auto clip = Ramp(4800, true);
    stage.world.StepFrames(10);
    stage.channel(0).SetVolume(0.4f);  // the volume panel
    stage.control->PlaySound(0, clip);
    stage.world.StepFrames(20);
    stage.control->StopSound(0);
    stage.world.Step();
    EXPECT_FALSE(stage.channel(0).isPlaying());
    EXPECT_EQ(stage.channel(0).clip(), clip);
    EXPECT_FLOAT_EQ(stage.channel(0).volume(), 0.4f);

    stage.world.StepFrames(17);
    stage.early->action = [&] {
        stage.control->PlaySound(0, clip);
        EXPECT_NEAR(stage.channel(0).time(), std::fmod(stage.control->timer, clip->length()), 0.5 / kRate);
    };
    stage.world.Step();
    EXPECT_FLOAT_EQ(stage.channel(0).volume(), 0.4f);
    const int64_t start = stage.device->framesRendered();
    stage.world.StepFrames(30);
    // At 0.4 of the ramp, and at the clip frame the clock gives: the clip frame of the clock's
    // phase now, less the output frames still to come, around the loop.
    const int64_t phaseNow = std::llround(std::fmod(stage.control->timer, clip->length()) * kRate);
    const int64_t end = stage.device->framesRendered();
    for (int64_t n = start + stage.rampFrames(); n < end; ++n) {
        const int64_t expected = ((phaseNow - (end - n)) % 4800 + 4800) % 4800;
        ASSERT_EQ(Index(stage.Sample(n, 0) / 0.4f), expected) << "output frame " << n;
    }
}

TEST(AudioControl, ResetEmptiesEveryChannelAndLeavesTheClockRunning) {
    Stage stage(3, false);
    stage.world.StepFrames(10, 0.25);
    for (int i = 0; i < 3; ++i) {
        stage.channel(i).SetVolume(0.3f);
        stage.control->PlaySound(i, Silence(2));
    }
    stage.world.Step(0.25);
    stage.control->ResetAllAudio();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stage.channel(i).clip(), nullptr) << i;
        EXPECT_FLOAT_EQ(stage.channel(i).volume(), 1.0f) << i;
        EXPECT_FALSE(stage.channel(i).isPlaying()) << i;
    }
    EXPECT_EQ(stage.control->timer, 2.75);
    stage.world.StepFrames(2, 0.25);
    EXPECT_EQ(stage.control->timer, 3.25);
    stage.control->PlaySound(1, Silence(2));
    EXPECT_DOUBLE_EQ(stage.channel(1).time(), 1.25);
}

TEST(AudioControl, TheClockCountsScaledTimeAndStandsStillAtTimeScaleZero) {
    Stage stage(1, false);
    stage.world.StepFrames(4, 0.25);
    for (auto [scale, expected] : {std::pair{1.0f, 1.0}, std::pair{0.5f, 0.5}, std::pair{0.0f, 0.0}}) {
        stage.world.runtime.SetTimeScale(scale);
        const double before = stage.control->timer;
        for (int i = 0; i < 4; ++i) {
            const double previous = stage.control->timer;
            stage.world.Step(0.25);
            EXPECT_GE(stage.control->timer, previous);
        }
        EXPECT_DOUBLE_EQ(stage.control->timer - before, expected) << scale;
    }
    stage.world.runtime.SetTimeScale(1);
    stage.control->gameObject().SetActive(false);
    stage.world.StepFrames(4, 0.25);
    stage.control->gameObject().SetActive(true);
    stage.world.Step(0.25);
    EXPECT_DOUBLE_EQ(stage.control->timer, 2.75) << "frames while disabled do not count";
}

// An hour of 0.3 s frames: a float clock would be tens of samples off by then, and even a
// double sum of the float frame steps several. The clock still reads the real time the audio
// has played since it started, to a small fraction of a sample.
TEST(AudioControl, AnHourOfFramesLeavesTheClockOnTheAudioSample) {
    Stage stage(1, false);
    const double start = stage.world.runtime.time().unscaledTime;
    for (int i = 0; i < 12000; ++i) stage.world.Step(0.3);
    const double played = stage.world.runtime.time().unscaledTime - start;
    ASSERT_NEAR(played, 3600.0, 1e-6);
    EXPECT_NEAR(stage.control->timer * kRate, played * kRate, 1e-3);

    auto clip = Silence(1.7);
    stage.control->PlaySound(0, clip);
    EXPECT_EQ(stage.channel(0).timeSamples(), std::llround(std::fmod(played, clip->length()) * kRate) % clip->frameCount());
}

TEST(AudioControl, ABadIndexOrAMissingClipIsNamedAndChangesNothing) {
    Stage stage(2, false);
    stage.world.StepFrames(3);
    stage.control->PlaySound(2, Silence(1));
    stage.control->PlaySound(-1, Silence(1));
    stage.control->StopSound(5);
    stage.control->PlaySound(0, nullptr);
    EXPECT_EQ(stage.control->GetTimePlay(1), 0.0f);
    EXPECT_EQ(stage.world.Errors().size(), 5u);
    EXPECT_FALSE(stage.channel(0).isPlaying());
    EXPECT_EQ(stage.channel(0).clip(), nullptr);
}

}  // namespace
}  // namespace Testing
