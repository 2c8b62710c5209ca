#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <memory>
#include <random>
#include <vector>

#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Audio/SimulatedAudioDevice.h"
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

    explicit Stage(int channels = 2, bool render = true) : Stage(channels, render ? Offline() : nullptr) {}
    // On the sound system given (the null device when none).
    Stage(int channels, std::unique_ptr<Engine::AudioSystem> audio) {
        if (audio) {
            device = dynamic_cast<Engine::OfflineAudioDevice*>(&audio->device());
            world.runtime.SetAudio(std::move(audio));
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
    static std::unique_ptr<Engine::AudioSystem> Offline() {
        auto mixer = std::make_shared<Engine::AudioMixer>();
        auto dev = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
        dev->Start();
        return std::make_unique<Engine::AudioSystem>(mixer, std::move(dev));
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

// ---- On a sound card ------------------------------------------------------------------------

// The desktop game's frame loop on a modelled sound card (Engine::SimulatedAudioDevice): each
// frame begins at a jittered moment of the system clock, takes its step from the card
// (FrameTime), does a few milliseconds of work during which the card keeps asking for blocks,
// and now and then stalls for longer than the engine's longest step. The card's clock is off
// the system clock, and its callbacks come early or late.
struct CardCase {
    const char* name;
    double ppm;             // the card's clock against the system clock
    double callbackJitter;  // each callback up to this early or late
    double frameJitter;     // each frame up to this shorter or longer than 1/60 s
    double stallEvery;      // seconds of play between stalls
    double stallLength;     // the longest stall; they run from a third of it up to it
    double minutes;
};

class OnASoundCard : public ::testing::TestWithParam<CardCase> {};

// A loop started in the first second and one started half an hour later are at the same clip
// frame in every output sample; and at every frame the phase a dancer is started at
// (GetTimePlay) is the phase of the sound heard at that moment, within 1 ms.
TEST_P(OnASoundCard, LoopsJoinToTheSampleAndTheDanceFollowsWhatIsHeard) {
    const CardCase& c = GetParam();
    constexpr int64_t kLoop = 4800;        // 0.1 s
    constexpr int64_t kHistory = 1 << 17;  // the last 2.7 s of output
    std::vector<float> history(2 * kHistory);
    int64_t rendered = 0;
    auto mixer = std::make_shared<Engine::AudioMixer>();
    Engine::SimulatedCard card;
    card.clockPpm = c.ppm;
    card.callbackJitterSeconds = c.callbackJitter;
    auto dev = std::make_unique<Engine::SimulatedAudioDevice>(mixer, card, [&](int64_t first, std::span<const float> block) {
        for (size_t i = 0; i < block.size(); ++i)
            history[static_cast<size_t>((2 * first + static_cast<int64_t>(i)) % (2 * kHistory))] = block[i];
        rendered = first + static_cast<int64_t>(block.size() / 2);
    });
    Engine::SimulatedAudioDevice& device = *dev;
    ASSERT_TRUE(device.Start());
    auto heard = [&](int64_t frame, int side) {
        EXPECT_LT(frame, rendered);
        EXPECT_GT(frame, rendered - kHistory);
        return Index(history[static_cast<size_t>((2 * frame + side) % (2 * kHistory))]);
    };

    Stage stage(2, std::make_unique<Engine::AudioSystem>(mixer, std::move(dev)));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The frame's work: the card goes on asking for blocks until the frame's commands are in.
    stage.world.runtime.AddFrameHook(Engine::FramePhase::EndOfFrame, [&] { device.Advance(0.002 + 0.004 * unit(random)); });

    const double begin = device.now();
    const double end = begin + c.minutes * 60.0;
    double nextStall = begin + c.stallEvery;
    double lastJump = begin;
    bool startedA = false;
    bool startedB = false;
    int64_t checkedPhases = 0;
    double worstPhase = 0;
    for (double t = begin; t < end + 1.0;) {
        double step = 1.0 / 60 + c.frameJitter * (2.0 * unit(random) - 1.0);
        if (t >= nextStall) {
            step += c.stallLength * (1.0 + 2.0 * unit(random)) / 3.0;
            nextStall += c.stallEvery;
            lastJump = t + step;
        }
        t += step;
        device.AdvanceTo(t);
        const double dt = stage.world.runtime.audio().device().FrameTime(t);
        if (!startedA && t - begin >= 1.0) {
            startedA = true;
            stage.early->action = [&] { stage.control->PlaySound(0, Ramp(kLoop, true)); };
        }
        if (!startedB && t >= end) {
            startedB = true;
            stage.late->action = [&] { stage.control->PlaySound(1, Ramp(kLoop, false)); };
        }
        stage.world.Step(dt);
        // What the player hears as the frame begins, against the phase the dance is given.
        if (startedA && t - begin > 6.0 && t - lastJump > 0.5) {
            const int64_t heardNow = static_cast<int64_t>(std::floor(device.heardFrame(t)));
            const double given = stage.control->GetTimePlay(0) * kRate;
            double off = std::fmod(given - static_cast<double>(heard(heardNow, 0)) + 1.5 * kLoop, static_cast<double>(kLoop)) - 0.5 * kLoop;
            worstPhase = std::max(worstPhase, std::fabs(off));
            ++checkedPhases;
        }
    }
    EXPECT_GT(checkedPhases, 1000);
    EXPECT_LE(worstPhase, 48.0) << "output frames between the dance's phase and what is heard";

    // The second loop is silent until its frame, then fades in; from then on both loops are
    // at the same clip frame in every output sample.
    int64_t startB = rendered - kHistory + 1;
    while (startB < rendered && heard(startB, 1) < 0) ++startB;
    ASSERT_LT(startB, rendered - kRate / 2) << "the second loop never started";
    for (int64_t n = startB + stage.rampFrames(); n < rendered; ++n)
        ASSERT_EQ(heard(n, 0), heard(n, 1)) << "output frame " << n << ", " << (n - startB) << " after the second start";
    EXPECT_EQ(mixer->lateBatchCount(), 0) << "every frame's commands came in before the card reached them";
    EXPECT_TRUE(stage.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AudioControl, OnASoundCard,
    ::testing::Values(CardCase{"HalfHourOnAFastCard", 100.0, 0.002, 0.004, 360.0, 1.5, 30.0},
                      CardCase{"HalfHourOnASlowCard", -100.0, 0.003, 0.006, 420.0, 0.9, 30.0},
                      CardCase{"OftenStalled", 40.0, 0.001, 0.008, 15.0, 2.5, 4.0}),
    [](const ::testing::TestParamInfo<CardCase>& param) { return std::string(param.param.name); });

// ---- No clicks ------------------------------------------------------------------------------

// The signals the clicks are measured on: a low sine (where a jump of the gain shows most) and
// the game's own bass loop.
struct ClickSignal {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
};

std::shared_ptr<AudioClip> LowSine() {
    // 40 Hz, four whole periods: a loop without a seam.
    std::vector<float> s;
    for (int i = 0; i < 4800; ++i) {
        const float v = 0.6f * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * 40.0 * i / kRate));
        s.push_back(v);
        s.push_back(-v);
    }
    return AudioClip::FromSamples("low sine", kRate, 2, std::move(s));
}

std::shared_ptr<AudioClip> BassLoop() {
    return AudioClip::LoadFile(std::filesystem::path(MIXSTAGE_GENERATED_DIR) / "Resources/Sounds/Theme1/t1_funk_bass.wav");
}

// The largest step from one sample to the next anywhere in the clip, around the loop too.
double LargestStep(const AudioClip& clip) {
    const auto samples = clip.samples();
    const int channels = clip.channels();
    const int64_t frames = clip.frameCount();
    double largest = 0;
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const float a = samples[static_cast<size_t>(f * channels + c)];
            const float b = samples[static_cast<size_t>(((f + 1) % frames) * channels + c)];
            largest = std::max(largest, static_cast<double>(std::fabs(b - a)));
        }
    return largest;
}

// One change a player makes while a loop plays, done in `frames` frames in a row (a slider is
// dragged over several), after `before` has set the scene.
struct ClickChange {
    const char* name;
    void (*before)(Stage&, const std::shared_ptr<AudioClip>&);
    void (*change)(Stage&, const std::shared_ptr<AudioClip>&, int frame);
    int frames;
    float gainBefore;  // what the loop is heard at before the change (0: not at all)
    float gainAfter;   // and after it
    double step = 1.0 / 60;  // the length of the frames it is made in
};

void PlayIt(Stage& s, const std::shared_ptr<AudioClip>& clip) { s.control->PlaySound(0, clip); }

const ClickChange kClickChanges[] = {
    {"Volume", PlayIt, [](Stage& s, const auto&, int) { s.channel(0).SetVolume(0.2f); }, 1, 1.0f, 0.2f},
    {"VolumeSliderDrag", PlayIt, [](Stage& s, const auto&, int f) { s.channel(0).SetVolume(0.9f - 0.06f * f); }, 12, 1.0f, 0.24f},
    {"Mute", PlayIt, [](Stage& s, const auto&, int) { s.channel(0).SetMute(true); }, 1, 1.0f, 0.0f},
    {"Unmute",
     [](Stage& s, const std::shared_ptr<AudioClip>& clip) {
         PlayIt(s, clip);
         s.channel(0).SetMute(true);
     },
     [](Stage& s, const auto&, int) { s.channel(0).SetMute(false); }, 1, 0.0f, 1.0f},
    {"Stop", PlayIt, [](Stage& s, const auto&, int) { s.control->StopSound(0); }, 1, 1.0f, 0.0f},
    {"Pause", PlayIt, [](Stage& s, const auto&, int) { s.channel(0).Pause(); }, 1, 1.0f, 0.0f},
    {"Resume",
     [](Stage& s, const std::shared_ptr<AudioClip>& clip) {
         PlayIt(s, clip);
         s.channel(0).Pause();
     },
     [](Stage& s, const auto&, int) { s.channel(0).UnPause(); }, 1, 0.0f, 1.0f},
    {"StartMidLoop", [](Stage&, const auto&) {}, [](Stage& s, const auto& clip, int) { s.control->PlaySound(0, clip); }, 1,
     0.0f, 1.0f},
    {"StartAgainAtTheClockPhase", PlayIt, [](Stage& s, const auto& clip, int) { s.control->PlaySound(0, clip); }, 1, 1.0f, 1.0f},
    {"ResetAllAudio",
     [](Stage& s, const std::shared_ptr<AudioClip>& clip) {
         s.channel(0).SetVolume(0.7f);
         PlayIt(s, clip);
     },
     [](Stage& s, const auto&, int) { s.control->ResetAllAudio(); }, 1, 0.7f, 0.0f},
    // A frame longer than the engine's longest step: the loop moves back to the clock's phase.
    {"LongFrame", PlayIt, [](Stage&, const auto&, int) {}, 1, 1.0f, 1.0f, 1.2125},
};

class Clicks : public ::testing::TestWithParam<std::tuple<ClickSignal, ClickChange>> {};

// Around each change, no step from one output sample to the next is more than twice the
// largest step of the loop itself at the louder of the gains it goes between. Before the change
// and once its fade is over, the output is the loop at exactly the gain it should have.
TEST_P(Clicks, EveryChangeMovesTheSoundSmoothly) {
    const ClickSignal& signal = std::get<0>(GetParam());
    const ClickChange& change = std::get<1>(GetParam());
    auto clip = signal.make();
    ASSERT_NE(clip, nullptr) << "the game's loops are generated by the build (content_sounds)";
    const int64_t length = clip->frameCount();
    const auto samples = clip->samples();
    auto clipAt = [&](int64_t frame, int side) { return samples[static_cast<size_t>(((frame % length + length) % length) * 2 + side)]; };

    // The change comes at the loudest frame of the loop, where a jump of the gain would be
    // largest (the loop is at clip frame n mod its length at output frame n).
    int64_t loudest = 0;
    for (int64_t f = 0; f < length; ++f)
        if (std::fabs(clipAt(f, 0)) > std::fabs(clipAt(loudest, 0))) loudest = f;

    Stage stage(1);
    stage.world.StepFrames(7);  // the clock is off the clip's start, so starts are in mid-loop
    stage.early->action = [&] { change.before(stage, clip); };
    stage.world.StepFrames(30);
    const int64_t frame = 800;  // of a 1/60 s step
    int64_t target = stage.device->framesRendered() + 2 * frame;
    target += ((loudest - target) % length + length) % length;
    while (stage.device->framesRendered() + 2 * frame <= target) stage.world.Step();
    stage.world.Step(static_cast<double>(target - frame - stage.device->framesRendered()) / kRate);
    const int64_t at = stage.device->framesRendered() + frame;
    ASSERT_EQ(at, target);
    for (int f = 0; f < change.frames; ++f) {
        stage.early->action = [&, f] { change.change(stage, clip, f); };
        stage.world.Step(change.step);
    }
    const int64_t changed = stage.device->framesRendered();
    stage.world.StepFrames(30);
    const int64_t end = stage.device->framesRendered();

    const double own = LargestStep(*clip) * std::max(change.gainBefore, change.gainAfter);
    double worst = 0;
    for (int64_t n = at - kRate / 10; n < changed + kRate / 10; ++n)
        for (int side = 0; side < 2; ++side)
            worst = std::max(worst, static_cast<double>(std::fabs(stage.Sample(n, side) - stage.Sample(n - 1, side))));
    EXPECT_LE(worst, 2.0 * own) << "the largest step around the change is " << worst / own << " times the loop's own";

    // Started at the clock's phase, the loop is at clip frame n (mod its length) at output
    // frame n; after the change, where the channel's position says.
    const int64_t settled = changed + 2 * stage.rampFrames();
    const int64_t positionAtEnd = stage.channel(0).clip() ? stage.channel(0).timeSamples() : 0;
    for (int side = 0; side < 2; ++side) {
        for (int64_t n = at - kRate / 5; n < at; ++n)
            ASSERT_NEAR(stage.Sample(n, side), clipAt(n, side) * change.gainBefore, 1e-6) << "before, at " << n;
        for (int64_t n = settled; n < settled + kRate / 5; ++n)
            ASSERT_NEAR(stage.Sample(n, side), clipAt(positionAtEnd - (end - n), side) * change.gainAfter, 1e-6) << "after, at " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(AudioControl, Clicks,
                         ::testing::Combine(::testing::Values(ClickSignal{"LowSine", LowSine}, ClickSignal{"BassLoop", BassLoop}),
                                            ::testing::ValuesIn(kClickChanges)),
                         [](const ::testing::TestParamInfo<std::tuple<ClickSignal, ClickChange>>& param) {
                             return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

// A frame longer than the engine's longest step counts only that step on the clock; the loops
// that play skip the rest with it, so that a loop started afterwards joins them to the sample.
TEST(AudioControl, ALoopStartedAfterALongFrameJoinsTheOnesPlaying) {
    for (double stall : {0.34, 1.0, 7.25}) {
        SCOPED_TRACE(stall);
        Stage stage;
        stage.world.StepFrames(9);
        stage.early->action = [&] { stage.control->PlaySound(0, Ramp(4800, true)); };
        stage.world.StepFrames(40);
        stage.world.Step(stall);
        stage.world.StepFrames(3);
        stage.late->action = [&] { stage.control->PlaySound(1, Ramp(4800, false)); };
        stage.world.Step();
        const int64_t both = stage.device->framesRendered() + stage.rampFrames();
        stage.world.StepFrames(60);
        for (int64_t n = both; n < stage.device->framesRendered(); ++n)
            ASSERT_EQ(Index(stage.Sample(n, 0)), Index(stage.Sample(n, 1))) << "output frame " << n;
        EXPECT_EQ(stage.channel(0).timeSamples(), stage.channel(1).timeSamples());
    }
}

TEST(AudioControl, ALoopStartedAfterAPauseJoinsTheOnesPlaying) {
    // While the game is away the sound holds, but the first frame back counts the time away
    // on the game's clock (clamped like any long frame): the loops must follow the clock.
    for (int awaySteps : {6, 60, 1800}) {
        SCOPED_TRACE(awaySteps);
        Stage stage;
        stage.world.StepFrames(9);
        stage.early->action = [&] { stage.control->PlaySound(0, Ramp(4800, true)); };
        stage.world.StepFrames(40);
        stage.world.runtime.NotifyApplicationPause(true);
        stage.world.StepFrames(awaySteps);
        stage.world.runtime.NotifyApplicationPause(false);
        stage.world.StepFrames(3);
        stage.late->action = [&] { stage.control->PlaySound(1, Ramp(4800, false)); };
        stage.world.Step();
        const int64_t both = stage.device->framesRendered() + 2 * stage.rampFrames();
        stage.world.StepFrames(60);
        for (int64_t n = both; n < stage.device->framesRendered(); ++n)
            ASSERT_EQ(Index(stage.Sample(n, 0)), Index(stage.Sample(n, 1))) << "output frame " << n;
        EXPECT_EQ(stage.channel(0).timeSamples(), stage.channel(1).timeSamples());
    }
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
