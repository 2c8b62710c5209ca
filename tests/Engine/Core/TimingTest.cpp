#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;

class Host : public Behaviour {
    ENGINE_TYPE(Host, Behaviour, "Testing::TimingHost")
};

enum class Clock { Scaled, Real };

struct TimingCase {
    int fps;
    double seconds;
    Clock clock;
    float timeScale;
};

std::string Describe(const TimingCase& c) {
    return std::to_string(c.fps) + "fps_" + std::to_string(static_cast<int>(std::lround(c.seconds * 1000))) + "ms_" +
           (c.clock == Clock::Scaled ? "scaled" : "real") + "_timescale" + std::to_string(static_cast<int>(c.timeScale * 100));
}
std::string Name(const ::testing::TestParamInfo<TimingCase>& info) { return Describe(info.param); }
void PrintTo(const TimingCase& c, std::ostream* out) { *out << Describe(c); }

// When each kind of timer of one length ended, for one start frame.
struct Ends {
    int64_t routine = -1, tween = -1, delay = -1;
};

class EqualLengths : public ::testing::TestWithParam<TimingCase> {};

// A routine's wait, a tween and a delay of one length, begun together after any number of
// frames, end in the same step: the step whose clock first reaches the length.
TEST_P(EqualLengths, EndInTheSameStepWhateverTheStartFrame) {
    const TimingCase c = GetParam();
    TestWorld world;
    world.runtime.SetTimeScale(c.timeScale);
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    const double dt = 1.0 / c.fps;
    const bool real = c.clock == Clock::Real;
    const int startFrames = c.fps;  // a second's worth of start frames
    const int64_t lengthInFrames = std::lround(c.seconds * c.fps / (real ? 1.0 : c.timeScale));
    std::vector<Ends> ends(static_cast<size_t>(startFrames));

    for (int start = 0; start < startFrames; ++start) {
        Ends& e = ends[static_cast<size_t>(start)];
        const auto seconds = static_cast<float>(c.seconds);
        if (real) {
            host.StartCoroutine([](float s, int64_t& end) -> Routine {
                co_await WaitForSecondsRealtime(s);
                end = Time::frameCount();
            }(seconds, e.routine));
        } else {
            host.StartCoroutine([](float s, int64_t& end) -> Routine {
                co_await WaitForSeconds(s);
                end = Time::frameCount();
            }(seconds, e.routine));
        }
        Tweens::Value(0, 1, seconds, [](float) {}).SetRealTime(real).OnComplete([&e] { e.tween = Time::frameCount(); });
        [](int ms, DelayType type, int64_t& end) -> Task<> {
            co_await Delay(ms, type);
            end = Time::frameCount();
        }(static_cast<int>(std::lround(c.seconds * 1000)), real ? DelayType::Realtime : DelayType::Scaled, e.delay)
            .Forget();
        world.Step(dt);
    }
    world.StepFrames(static_cast<int>(lengthInFrames) + 2, dt);

    for (int start = 0; start < startFrames; ++start) {
        const Ends& e = ends[static_cast<size_t>(start)];
        const int64_t expected = start + lengthInFrames;
        EXPECT_EQ(e.routine, expected) << "routine begun after " << start << " frames";
        EXPECT_EQ(e.tween, expected) << "tween begun after " << start << " frames";
        EXPECT_EQ(e.delay, expected) << "delay begun after " << start << " frames";
    }
}

std::vector<TimingCase> Cases() {
    std::vector<TimingCase> out;
    for (int fps : {30, 60, 120})
        for (double seconds : {0.1, 0.5, 1.0, 2.5}) {
            out.push_back({fps, seconds, Clock::Scaled, 1.0f});
            out.push_back({fps, seconds, Clock::Scaled, 0.5f});
            out.push_back({fps, seconds, Clock::Real, 1.0f});
            out.push_back({fps, seconds, Clock::Real, 0.5f});
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Timers, EqualLengths, ::testing::ValuesIn(Cases()), Name);

TEST(Timers, NeverEndAFrameEarly) {
    // The tolerance only absorbs summation error: a boundary a real fraction of a frame away
    // still waits for the next step.
    TestWorld world;
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    int64_t end = -1;
    host.StartCoroutine([](int64_t& e) -> Routine {
        co_await WaitForSeconds(0.1f);
        e = Time::frameCount();
    }(end));
    world.StepFrames(2, 0.0499);  // 0.0998 s
    EXPECT_EQ(end, -1);
    world.Step(0.0499);
    EXPECT_EQ(end, 3);
}

TEST(Timers, LongSessionsKeepTheRule) {
    // After hours of 60 fps frames, the summed clock is far from a multiple of the frame time;
    // a wait begun there still ends exactly its length in frames later.
    TestWorld world;
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    for (int i = 0; i < 60 * 60 * 60 * 2; ++i) world.Step(1.0 / 60);  // two hours
    const int64_t begun = Time::frameCount();
    int64_t routineEnd = -1, tweenEnd = -1;
    host.StartCoroutine([](int64_t& e) -> Routine {
        co_await WaitForSeconds(2.5f);
        e = Time::frameCount();
    }(routineEnd));
    Tweens::Value(0, 1, 2.5f, [](float) {}).OnComplete([&] { tweenEnd = Time::frameCount(); });
    world.StepFrames(152, 1.0 / 60);
    EXPECT_EQ(routineEnd, begun + 150);
    EXPECT_EQ(tweenEnd, begun + 150);
}

}  // namespace
}  // namespace Testing
