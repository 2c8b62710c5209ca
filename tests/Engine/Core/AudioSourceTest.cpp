#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;

// A stereo clip whose frame i holds (i + 1) / 2^20 on one side and silence on the other, so
// that two sources can be told apart in one render and a sample tells its clip frame.
std::shared_ptr<AudioClip> Ramp(int frames, bool left) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        float v = static_cast<float>(i + 1) / 1048576.0f;
        s.push_back(left ? v : 0.0f);
        s.push_back(left ? 0.0f : v);
    }
    return AudioClip::FromSamples(left ? "left" : "right", 48000, 2, std::move(s));
}

int64_t Index(float sample) { return std::llround(static_cast<double>(sample) * 1048576.0) - 1; }

struct Sound : ::testing::Test {
    TestWorld world;
    OfflineAudioDevice* device = nullptr;
    Sound() {
        auto mixer = std::make_shared<AudioMixer>();
        auto dev = std::make_unique<OfflineAudioDevice>(mixer, OfflineAudioOptions{{}, true});
        dev->Start();
        device = dev.get();
        world.runtime.SetAudio(std::make_unique<AudioSystem>(mixer, std::move(dev)));
    }
    float Left(int64_t frame) const { return device->samples()[static_cast<size_t>(frame * 2)]; }
};

TEST_F(Sound, SourcesStartedInDifferentFramesAtTheClockPhaseStayInStep) {
    // Two sources of equal length, each started at fmod(clock, length) in a different frame:
    // once both play (and the second one's fade-in is over), they are at the same clip frame
    // in every output sample.
    auto& a = GameObject::Create("A").AddComponent<AudioSource>();
    auto& b = GameObject::Create("B").AddComponent<AudioSource>();
    a.SetClip(Ramp(4800, true));
    b.SetClip(Ramp(4800, false));
    auto startInPhase = [&](AudioSource& s) {
        s.SetLoop(true);
        s.SetTime(std::fmod(world.runtime.time().time, s.clip()->length()));
        s.Play();
    };
    world.StepFrames(7);
    startInPhase(a);
    world.StepFrames(31);
    startInPhase(b);
    const int64_t bStart = device->framesRendered() + 800;  // takes effect at the next frame's end
    world.StepFrames(600);
    const auto& out = device->samples();
    int64_t checked = 0;
    for (int64_t f = bStart + world.runtime.audio().mixer().rampFrames(); f < device->framesRendered(); ++f, ++checked) {
        ASSERT_EQ(Index(out[static_cast<size_t>(f * 2)]), Index(out[static_cast<size_t>(f * 2 + 1)])) << "output frame " << f;
    }
    EXPECT_GT(checked, 400000);
    EXPECT_EQ(out[static_cast<size_t>(bStart * 2 - 1)], 0.0f) << "b is silent before its frame";
    EXPECT_NE(out[static_cast<size_t>(bStart * 2 + 1)], 0.0f) << "b sounds from its first frame";
}

TEST_F(Sound, MutedSourcesKeepAdvancingAndDisabledOnesStop) {
    auto clip = Ramp(48000, true);
    auto& s = GameObject::Create("S").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetLoop(true);
    s.Play();
    world.StepFrames(6, 0.1);
    s.SetMute(true);
    world.StepFrames(2, 0.1);
    // Play was asked between frames, so it took effect at the end of the first step: 0.7 s.
    EXPECT_NEAR(s.time(), 0.7, 1e-3);
    s.SetEnabled(false);
    world.Step(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Sound, ClipsLoadThroughResources) {
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/none"));
}

// Without a sound card of its own, a device gives the window's frames the system clock's
// steps: 0 for the first frame and for the first one back from the background.
TEST(AudioSystem, FrameStepsFollowTheSystemClockWithoutACard) {
    for (AudioDeviceKind kind : {AudioDeviceKind::None, AudioDeviceKind::Offline}) {
        SCOPED_TRACE(std::string(ToString(kind)));
        auto audio = AudioSystem::Create(kind);
        const auto t0 = std::chrono::steady_clock::time_point(std::chrono::seconds(1000));
        EXPECT_EQ(audio->FrameTime(t0), 0.0);
        EXPECT_NEAR(audio->FrameTime(t0 + std::chrono::milliseconds(16)), 0.016, 1e-9);
        EXPECT_NEAR(audio->FrameTime(t0 + std::chrono::milliseconds(50)), 0.034, 1e-9);
        audio->device().Pause();
        audio->device().Resume();
        EXPECT_EQ(audio->FrameTime(t0 + std::chrono::seconds(40)), 0.0) << "the time in the background is not a frame";
        EXPECT_NEAR(audio->FrameTime(t0 + std::chrono::milliseconds(40020)), 0.020, 1e-9);
        EXPECT_EQ(audio->latency(), 0.0);
    }
}

}  // namespace
}  // namespace Testing
