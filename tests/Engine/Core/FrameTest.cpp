// The frame step as a whole: each part of it in its place whatever order the parts came in,
// the paused steps while the application is away, and the first frame back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/IAudioDevice.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/RuntimeModules.h"
#include "Engine/Core/Tween.h"
#include "Probe.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;

// --- stand-ins for the parts of the frame that live outside Core ----------------------------

class UiPart final : public UiModule {
public:
    explicit UiPart(Journal& j) : j_(j) {}
    // The flag separates the two kinds of step in the journal: a game frame dispatches with false
    // and writes "input", a paused step with true and writes "device input".
    void DispatchPointer(bool deviceScreensOnly) override { j_.push_back(deviceScreensOnly ? "device input" : "input"); }
    void CancelPointer() override { j_.push_back("pointer cancelled"); }

private:
    Journal& j_;
};

class AnimationPart final : public AnimationModule {
public:
    explicit AnimationPart(Journal& j) : j_(j) {}
    void Advance(double deltaTime) override {
        j_.push_back("animators");
        last = deltaTime;
    }
    // Starts at -1, so a step of 0 can be told from no call at all.
    double last = -1;

private:
    Journal& j_;
};

class ScreenPart final : public DeviceScreenModule {
public:
    explicit ScreenPart(Journal& j) : j_(j) {}
    void Sync() override {
        j_.push_back("device screens");
        if (then) then();
    }
    // Optional work done inside Sync, after its entry is written. It lets a test act from within a
    // paused step, where no Update runs.
    std::function<void()> then;

private:
    Journal& j_;
};

class DrawPart final : public DrawModule {
public:
    explicit DrawPart(Journal& j) : j_(j) {}
    void DrawFrame() override { j_.push_back("draw"); }

private:
    Journal& j_;
};

// Start and Stop write nothing, so the journals show only the pause, the resume and the frames the
// sound was told of.
class SoundCard final : public IAudioDevice {
public:
    explicit SoundCard(Journal& j) : j_(j) {}
    bool Start() override { return true; }
    void Stop() override {}
    void Pause() override { j_.push_back("sound paused"); }
    void Resume() override { j_.push_back("sound resumed"); }
    double FrameTime(double) override { return 0; }
    void OnFrameEnd(double frameSeconds, double) override {
        j_.push_back("sound");
        covered += frameSeconds;
    }
    double latency() const override { return 0; }
    AudioDeviceKind kind() const override { return AudioDeviceKind::None; }
    // Sum of the frame lengths passed to OnFrameEnd. It stands still over paused steps, which is
    // how a test sees that the sound was not told of them.
    double covered = 0;

private:
    Journal& j_;
};

// A behaviour with every hook of the frame, each written down.
class FrameProbe : public Behaviour {
    ENGINE_TYPE(FrameProbe, Behaviour, "Testing::FrameProbe")
public:
    explicit FrameProbe(Journal& j) : j_(j) {}
    // Runs after the "Update" entry, so whatever it causes is journalled behind that entry.
    std::function<void()> onUpdate;

protected:
    void Start() override { j_.push_back("Start"); }
    void Update() override {
        j_.push_back("Update");
        if (onUpdate) onUpdate();
    }
    void OnGUI() override { j_.push_back("OnGUI"); }
    // Adds the object's name, since several probes can share one journal and a test needs to know
    // which of them went.
    void OnDestroy() override { j_.push_back("OnDestroy " + gameObject().name()); }
    void OnApplicationPause(bool paused) override { j_.push_back(paused ? "Pause" : "Resume"); }

private:
    Journal& j_;
};

// A world with every part of the frame installed, each writing into one journal.
struct FrameWorld {
    Journal j;  // first: the runtime's last hooks still write into it
    TestWorld world;
    SoundCard* card = nullptr;
    AnimationPart* animation = nullptr;
    ScreenPart screen{j};
    DrawPart drawing{j};
    FrameProbe* probe = nullptr;

    FrameWorld() {
        // Hooks first and the parts in the reverse of their order in the frame: the frame's
        // order must not follow the order of installation.
        world.runtime.AddFrameHook(FramePhase::EndOfFrame, [this] { j.push_back("end-of-frame hook"); });
        world.runtime.AddFrameHook(FramePhase::Draw, [this] { j.push_back("draw hook"); });
        world.runtime.AddFrameHook(FramePhase::Animate, [this] { j.push_back("animate hook"); });
        world.runtime.AddFrameHook(FramePhase::Input, [this] { j.push_back("input hook"); });
        auto card = std::make_unique<SoundCard>(j);
        // The local hides the member of the same name. The raw pointer has to be taken before the
        // move below, which leaves the local empty; from then on the audio system owns the card.
        this->card = card.get();
        world.runtime.SetAudio(std::make_unique<AudioSystem>(std::make_shared<AudioMixer>(), std::move(card)));
        world.runtime.AttachDrawing(drawing);
        world.runtime.AttachDeviceScreen(screen);
        auto anim = std::make_unique<AnimationPart>(j);
        animation = anim.get();
        world.runtime.SetAnimationModule(std::move(anim));
        world.runtime.SetUiModule(std::make_unique<UiPart>(j));
        probe = &GameObject::Create("Game").AddComponent<FrameProbe>(j);
        // Work that comes back every frame: the device's timer, the game's continuation, a tween.
        RepeatDeviceTimer();
        RepeatContinuation();
        Tweens::Value(0, 1, 1000, [this](float) { j.push_back("tween"); }).SetEase(Ease::Linear);
    }
    // The runtime was given references to screen and drawing. Both are declared after world and so
    // are destroyed before it; detaching in the destructor's body ends the link while all of them
    // still exist.
    ~FrameWorld() {
        world.runtime.DetachDeviceScreen(screen);
        world.runtime.DetachDrawing(drawing);
    }
    // NextFrame calls back once, so the callback asks again for the step after. The new request
    // must wait for that step, or one journal would hold the entry twice. These timers also run in
    // paused steps.
    void RepeatDeviceTimer() {
        world.runtime.deviceTimers().NextFrame([this] {
            j.push_back("device timer");
            RepeatDeviceTimer();
        });
    }
    // The same renewal on the game's scheduler. Its entry is missing from paused steps, which
    // shows that the game's continuations are held while the device's timers go on.
    void RepeatContinuation() {
        world.runtime.scheduler().NextFrame([this] {
            j.push_back("continuation");
            RepeatContinuation();
        });
    }
    // Clears first, so the result holds only what this step wrote and not what calls between steps
    // left behind. It returns a copy, which a later Step does not change.
    Journal Step(double dt = TestWorld::kFrame) {
        j.clear();
        world.Step(dt);
        return j;
    }
};

TEST(Frame, EachPartRunsInItsPlaceWhateverOrderItCameIn) {
    FrameWorld f;
    // Called from the first probe's Update. In the first frame it finds and marks the doomed
    // object; in the second the search gives null and nothing happens.
    f.probe->onUpdate = [&] {
        if (GameObject* doomed = f.world.runtime.FindByPathSuffix("Doomed")) Destroy(doomed);
    };
    // Created after "Game", so its Update would come second and the mark arrives in time to
    // prevent it. Its Start has already run by then, hence the two "Start" entries, and its
    // OnDestroy comes only after drawing.
    GameObject::Create("Doomed").AddComponent<FrameProbe>(f.j);
    // The doomed one is marked by the first Update, so it has no Update or OnGUI of its own.
    const Journal expected{"Start", "Start", "input", "input hook", "Update", "device timer", "continuation", "tween",
                           "animators", "device screens", "animate hook", "OnGUI", "draw", "draw hook",
                           "OnDestroy Doomed", "end-of-frame hook", "sound"};
    EXPECT_EQ(f.Step(), expected);
    // A steady frame is the same without the first-frame hooks and the destruction.
    EXPECT_EQ(f.Step(), (Journal{"input", "input hook", "Update", "device timer", "continuation", "tween", "animators",
                                 "device screens", "animate hook", "OnGUI", "draw", "draw hook", "end-of-frame hook",
                                 "sound"}));
}

// Four paused steps of 0.5 s make 2.0 s away, and the frame back adds 0.1 s. Unscaled time
// therefore grows by 2.1 s in one frame, while deltaTime stops at kMaximumDeltaTime.
TEST(Frame, APausedStepRunsOnlyTheDevicesWorkAndTheFirstFrameBackStartsWithTheResume) {
    FrameWorld f;
    f.Step();
    f.Step();
    // A copy, because time() gives a reference to the running state; held and back below are such
    // references and change with each step.
    const TimeState before = f.world.runtime.time();
    const double unixBefore = f.world.clock().UnixTimeSeconds();
    const double soundBefore = f.card->covered;

    const size_t noted = f.j.size();
    f.world.runtime.NotifyApplicationPause(true);
    EXPECT_EQ(f.j.size(), noted) << "delivered by the step, not by the call";
    // The first paused step delivers the pause before anything else: the pointer is let go, the
    // game is told, then the sound is held. The device's own parts follow, and the later paused
    // steps contain just those.
    EXPECT_EQ(f.Step(0.5), (Journal{"pointer cancelled", "Pause", "sound paused", "device input", "device timer",
                                    "device screens", "draw"}));
    EXPECT_TRUE(Application::isPaused());
    EXPECT_TRUE(f.world.runtime.applicationPaused());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.Step(0.5), (Journal{"device input", "device timer", "device screens", "draw"}));

    const TimeState& held = f.world.runtime.time();
    EXPECT_EQ(held.frameCount, before.frameCount) << "no game frame ran";
    EXPECT_EQ(held.time, before.time);
    EXPECT_EQ(held.deltaTime, before.deltaTime);
    EXPECT_NEAR(held.unscaledTime, before.unscaledTime + 2.0, 1e-9) << "real time went on";
    EXPECT_NEAR(f.world.clock().UnixTimeSeconds(), unixBefore + 2.0, 1e-5) << "and so did the wall clock";
    EXPECT_EQ(f.card->covered, soundBefore) << "the sound heard of no frame";

    f.world.runtime.NotifyApplicationPause(false);
    // The reverse of the way in: the sound resumes before the game hears of it, and both come
    // before input, so the first Update already sees a running application. After that it is a
    // complete game frame.
    EXPECT_EQ(f.Step(0.1), (Journal{"sound resumed", "Resume", "input", "input hook", "Update", "device timer",
                                    "continuation", "tween", "animators", "device screens", "animate hook", "OnGUI",
                                    "draw", "draw hook", "end-of-frame hook", "sound"}));
    const TimeState& back = f.world.runtime.time();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(back.frameCount, before.frameCount + 1);
    EXPECT_NEAR(back.unscaledDeltaTime, 2.1, 1e-6) << "the whole time away, as one long frame";
    EXPECT_NEAR(back.deltaTime, TimeState::kMaximumDeltaTime, 1e-6) << "clamped like any long frame";
    EXPECT_NEAR(f.animation->last, TimeState::kMaximumDeltaTime, 1e-9) << "animators take the clamped step";
    EXPECT_NEAR(back.time, before.time + TimeState::kMaximumDeltaTime, 1e-9);
    EXPECT_NEAR(back.unscaledTime, before.unscaledTime + 2.1, 1e-9);
    EXPECT_NEAR(f.card->covered, soundBefore + 0.1, 1e-12) << "the held sound covers only the frame back";
}

TEST(Frame, WhatAPausedStepLetsGoIsDestroyedInThatStep) {
    FrameWorld f;
    f.Step();
    GameObject::Create("Overlay");
    // Runs in the device screens' part of the paused step. The probe is added just before the
    // object is destroyed, so its only entry is OnDestroy. That entry must be the last one, behind
    // "draw", in the same step rather than in the first frame back.
    f.screen.then = [&] {
        if (GameObject* o = f.world.runtime.FindByPathSuffix("Overlay")) {
            o->AddComponent<FrameProbe>(f.j);
            Destroy(o);
        }
    };
    f.world.runtime.NotifyApplicationPause(true);
    Journal paused = f.Step();
    EXPECT_EQ(paused.back(), "OnDestroy Overlay");
    EXPECT_EQ(f.world.runtime.FindByPathSuffix("Overlay"), nullptr);
}

// --- time across a pause ---------------------------------------------------------------------

struct Away {
    const char* name;
    double away;  // seconds of paused steps
    float timeScale;
    // The time away plus one frame, cut to a third of a second and then multiplied by the time
    // scale. Half a minute at half speed gives 1/3 * 0.5 = 1/6; cutting after the scaling would
    // give 1/3 instead.
    double expectedDelta;  // the first frame back's deltaTime
};

class TimeAway : public ::testing::TestWithParam<Away> {};

TEST_P(TimeAway, TheFirstFrameBackTakesItAsOneLongFrame) {
    const Away& c = GetParam();
    const double dt = 1.0 / 60;
    TestWorld world;
    world.runtime.SetTimeScale(c.timeScale);
    world.StepFrames(3);
    const TimeState before = world.runtime.time();
    const double unixBefore = world.clock().UnixTimeSeconds();
    world.runtime.NotifyApplicationPause(true);
    const int steps = 10;
    // The time away is spread over ten steps, 3 s each for half a minute. The total has to survive
    // until the frame back, whose unscaled delta is then 30 + 1/60.
    for (int i = 0; i < steps; ++i) world.Step(c.away / steps);
    world.runtime.NotifyApplicationPause(false);
    world.Step(dt);

    const TimeState& back = world.runtime.time();
    EXPECT_EQ(back.frameCount, before.frameCount + 1);
    EXPECT_NEAR(back.unscaledDeltaTime, c.away + dt, 1e-5);
    EXPECT_NEAR(back.deltaTime, c.expectedDelta, 1e-6);
    EXPECT_NEAR(back.time - before.time, c.expectedDelta, 1e-9);
    EXPECT_NEAR(back.unscaledTime - before.unscaledTime, c.away + dt, 1e-9);
    EXPECT_NEAR(world.clock().UnixTimeSeconds() - unixBefore, c.away + dt, 1e-5);  // seconds since 1970 in a double
    world.Step(dt);
    EXPECT_NEAR(world.runtime.time().unscaledDeltaTime, dt, 1e-9) << "and the next frame is an ordinary one";
}

// The short absences stay under the limit and pass whole: 0.05 + 1/60 is about 0.067, and 0.1 +
// 1/60 at double speed is about 0.233. A time scale of 0 gives a delta of 0 however long the
// absence was.
INSTANTIATE_TEST_SUITE_P(Cases, TimeAway,
                         ::testing::Values(Away{"AMomentAway", 0.05, 1, 0.05 + 1.0 / 60},
                                           Away{"HalfAMinuteAway", 30, 1, 1.0 / 3},
                                           Away{"HalfAMinuteAtHalfSpeed", 30, 0.5f, 1.0 / 6},
                                           Away{"AMomentAtDoubleSpeed", 0.1, 2, 2 * (0.1 + 1.0 / 60)},
                                           Away{"AwayWithTimeStopped", 30, 0, 0}),
                         [](const ::testing::TestParamInfo<Away>& p) { return std::string(p.param.name); });

// Waits one second on game time and one on real time, and counts the end of each wait separately.
class Waiter : public Behaviour {
    ENGINE_TYPE(Waiter, Behaviour, "Testing::Waiter")
public:
    int scaledDone = 0, realDone = 0;
    int64_t realDoneFrame = -1;

protected:
    // Both waits begin in the same frame, so a difference in when they end comes from the clock
    // they follow.
    void Start() override {
        StartCoroutine(Scaled());
        StartCoroutine(Real());
    }

private:
    Routine Scaled() {
        co_await WaitForSeconds(1);
        ++scaledDone;
    }
    Routine Real() {
        co_await WaitForSecondsRealtime(1);
        ++realDone;
        realDoneFrame = Time::frameCount();
    }
};

TEST(Frame, TheGamesWaitsHoldWhileItIsAwayAndRealOnesEndInTheFirstFrameBack) {
    TestWorld world;
    auto& waiter = GameObject::Create("Waiter").AddComponent<Waiter>();
    world.Step();
    world.runtime.NotifyApplicationPause(true);
    world.AdvanceReal(5);
    EXPECT_EQ(waiter.realDone, 0) << "no routine of the game resumes while it is away";
    EXPECT_EQ(waiter.scaledDone, 0);
    world.runtime.NotifyApplicationPause(false);
    // Read before the step, so it is the number of the frame about to run. The real wait must end
    // in that very frame and not one later.
    const int64_t back = world.runtime.time().frameCount + 1;
    world.Step();
    EXPECT_EQ(waiter.realDone, 1) << "five real seconds went by";
    EXPECT_EQ(waiter.realDoneFrame, back);
    EXPECT_EQ(waiter.scaledDone, 0) << "but only a third of a second of game time";
    // The frame back gave a third of a second, and 0.7 more makes about 1.03, just past the one
    // second of the scaled wait.
    world.AdvanceScaled(0.7);
    EXPECT_EQ(waiter.scaledDone, 1);
}

// --- who holds the application ---------------------------------------------------------------

struct Holds {
    const char* name;
    const char* script;  // 'h' holds, 'r' lets go of a hold, 's' steps
    Journal expected;    // the probe's notifications and Updates
};

class PauseHolds : public ::testing::TestWithParam<Holds> {};

// Plays the script one letter at a time. Holding and letting go write nothing by themselves; only
// an 's' can add entries. For "hrss" the first step still delivers Pause, although the hold is
// already gone, and the second brings Resume and Update.
TEST_P(PauseHolds, TheGameIsAwayWhileAnyoneHoldsIt) {
    Journal j;  // outlives the runtime, whose objects write into it as they go
    TestWorld world;
    GameObject::Create("Game").AddComponent<FrameProbe>(j);
    world.Step();
    // Drops the entries of the first frame, so that the expected lists start with the script.
    j.clear();
    for (const char* c = GetParam().script; *c; ++c) {
        if (*c == 'h') world.runtime.NotifyApplicationPause(true);
        if (*c == 'r') world.runtime.NotifyApplicationPause(false);
        if (*c == 's') world.Step();
    }
    // OnGUI follows each Update here and would only lengthen the lists.
    std::erase(j, std::string("OnGUI"));
    EXPECT_EQ(j, GetParam().expected);
}

// In "hshsrssrs" the first step gives Pause and the second hold adds nothing. After one 'r' a hold
// is left, so two more steps stay silent; the last 'r' lets the final step give Resume and Update.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseHolds,
    ::testing::Values(
        Holds{"OneHolder", "hssrss", {"Pause", "Resume", "Update", "Update"}},
        // The scenario's background and a share sheet opened before it: back only when both let go.
        Holds{"TwoHoldersLetGoInTurn", "hshsrssrs", {"Pause", "Resume", "Update"}},
        // A screen that came and went between two steps still takes the game away for one.
        Holds{"HeldAndLetGoBetweenTwoSteps", "hrss", {"Pause", "Resume", "Update"}},
        // Another screen right after the first, before the game ran again: no frame between.
        Holds{"LetGoAndHeldAgainWhileAway", "hsrhsrs", {"Pause", "Resume", "Update"}},
        Holds{"AResumeWithoutAHoldIsIgnored", "rsrs", {"Update", "Update"}}),
    [](const ::testing::TestParamInfo<Holds>& p) { return std::string(p.param.name); });

TEST(Frame, SoundMadeWhileAwayHoldsWithTheRest) {
    Journal j;  // outlives the runtime, whose objects write into it as they go
    TestWorld world;
    world.Step();
    world.runtime.NotifyApplicationPause(true);
    world.Step();
    // A device installed while the application is away is told to pause at once, without waiting
    // for a step. Otherwise it would run on while everything else is held.
    world.runtime.SetAudio(std::make_unique<AudioSystem>(std::make_shared<AudioMixer>(), std::make_unique<SoundCard>(j)));
    EXPECT_EQ(j, Journal{"sound paused"});
    world.Step();
    world.runtime.NotifyApplicationPause(false);
    world.Step();
    // The journal is never cleared here, so the single "sound paused" also shows that the next
    // paused step did not repeat it.
    EXPECT_EQ(j, (Journal{"sound paused", "sound resumed", "sound"}));
}

// --- robustness --------------------------------------------------------------------------------

struct Throwing {
    const char* name;
    // Puts the throwing part into the runtime; the flag chooses between a standard exception and a
    // thrown int.
    std::function<void(Runtime&, bool standardException)> install;
    // The place named in the report, in front of the colon and the message.
    const char* context;
};

// Adds the throwing to whichever module interface is given as Base, so each part below overrides
// just the call that the frame makes.
template <class Base>
struct Thrower : Base {
    bool standard = true;
    // A std::runtime_error carries a text for the report. An int has none, so it must be caught
    // separately and is reported as "unknown exception".
    [[noreturn]] void Throw() const {
        if (standard) throw std::runtime_error("boom");
        throw 42;
    }
};
struct ThrowingUi final : Thrower<UiModule> {
    void DispatchPointer(bool) override { Throw(); }
    void CancelPointer() override {}
};
struct ThrowingAnimation final : Thrower<AnimationModule> {
    void Advance(double) override { Throw(); }
};
struct ThrowingScreen final : Thrower<DeviceScreenModule> {
    void Sync() override { Throw(); }
};
struct ThrowingDrawing final : Thrower<DrawModule> {
    void DrawFrame() override { Throw(); }
};
// The runtime takes these two by reference, and an install function returns before the step runs,
// so a local object would be gone by then. Being shared by the cases, they get their flag set anew
// at each install.
ThrowingScreen g_screen;
ThrowingDrawing g_drawing;

class ThrowingParts : public ::testing::TestWithParam<std::tuple<Throwing, bool>> {};

TEST_P(ThrowingParts, AreReportedWithTheirPlaceAndTheFrameGoesOn) {
    const auto& [c, standard] = GetParam();
    Journal j;  // outlives the runtime, whose objects write into it as they go
    TestWorld world;
    GameObject::Create("Game").AddComponent<FrameProbe>(j);
    c.install(world.runtime, standard);
    world.Step();
    // Done in every case, including those that attached something else, and ahead of the ASSERT,
    // which would leave the test early.
    world.runtime.DetachDeviceScreen(g_screen);
    world.runtime.DetachDrawing(g_drawing);
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_EQ(world.Exceptions()[0], std::string(c.context) + (standard ? ": boom" : ": unknown exception"));
    EXPECT_EQ(j, (Journal{"Start", "Update", "OnGUI"})) << "the rest of the frame ran";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThrowingParts,
    ::testing::Combine(
        ::testing::Values(
            Throwing{"Input",
                     [](Runtime& r, bool s) {
                         auto ui = std::make_unique<ThrowingUi>();
                         ui->standard = s;
                         r.SetUiModule(std::move(ui));
                     },
                     "UI input"},
            Throwing{"Animators",
                     [](Runtime& r, bool s) {
                         auto a = std::make_unique<ThrowingAnimation>();
                         a->standard = s;
                         r.SetAnimationModule(std::move(a));
                     },
                     "Animators"},
            Throwing{"DeviceScreens",
                     [](Runtime& r, bool s) {
                         g_screen.standard = s;
                         r.AttachDeviceScreen(g_screen);
                     },
                     "Device screens"},
            Throwing{"Drawing",
                     [](Runtime& r, bool s) {
                         g_drawing.standard = s;
                         r.AttachDrawing(g_drawing);
                     },
                     "Drawing"},
            Throwing{"FrameHook",
                     [](Runtime& r, bool s) {
                         // The flag is captured by value because the hook runs long after the
                         // install function has returned.
                         r.AddFrameHook(FramePhase::Animate, [s] {
                             if (s) throw std::runtime_error("boom");
                             throw 42;
                         });
                     },
                     "Frame hook (animate)"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Throwing, bool>>& p) {
        // Combine gives 5 parts times 2 kinds of exception, ten cases, with names such as
        // "InputStandard" and "InputOther".
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "Standard" : "Other");
    });

// Counts the copies made of it: a frame that copies its hooks would allocate for big ones.
struct CountedHook {
    // Pointers to the test's own counters: a counter inside the object would be split between its
    // copies.
    int* copies;
    int* runs;
    char payload[64] = {};  // too big for a function's own buffer: a copy would allocate
    CountedHook(int* c, int* r) : copies(c), runs(r) {}
    CountedHook(const CountedHook& o) : copies(o.copies), runs(o.runs) { ++*copies; }
    // Moves are not counted. Being noexcept lets a growing std::vector move its elements instead
    // of copying them.
    CountedHook(CountedHook&& o) noexcept : copies(o.copies), runs(o.runs) {}
    void operator()() const { ++*runs; }
};

TEST(FrameHooks, RunWithoutBeingCopied) {
    TestWorld world;
    int copies = 0, runs = 0;
    world.runtime.AddFrameHook(FramePhase::Animate, CountedHook(&copies, &runs));
    // Adding a hook may copy it, so the count is taken afterwards; only the five frames must leave
    // it unchanged.
    const int afterAdding = copies;
    world.StepFrames(5);
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(copies, afterAdding);
}

TEST(FrameHooks, AHookAddingManyHooksKeepsRunningAndTheNewOnesStartNextFrame) {
    TestWorld world;
    std::vector<int> ran;
    bool added = false;
    world.runtime.AddFrameHook(FramePhase::Draw, [&] {
        std::string big(200, 'x');  // a capture the hook's own code reads after the adds
        if (!added) {
            added = true;
            // A hundred adds make the hook storage grow while one of its hooks is still running.
            // The index is captured by value, so each new hook keeps its own number.
            for (int i = 0; i < 100; ++i) world.runtime.AddFrameHook(FramePhase::Draw, [&ran, i] { ran.push_back(i); });
        }
        // Uses the captured reference after the adds, which works only if the running hook still
        // exists. The entry 200 cannot be mistaken for a new hook's number, 0 to 99.
        ran.push_back(static_cast<int>(big.size()));
    });
    world.Step();
    EXPECT_EQ(ran, std::vector<int>{200});
    world.Step();
    // One entry from the first frame, then the old hook again and its hundred additions: 1 + 1 +
    // 100 = 102. The old hook runs first, and the new ones follow in the order they were added.
    ASSERT_EQ(ran.size(), 102u);
    EXPECT_EQ(ran[1], 200);
    EXPECT_EQ(ran[2], 0);
    EXPECT_EQ(ran[101], 99);
}

TEST(FrameHooks, RunOnlyInGameFrames) {
    TestWorld world;
    int runs = 0;
    world.runtime.AddFrameHook(FramePhase::EndOfFrame, [&] { ++runs; });
    world.runtime.NotifyApplicationPause(true);
    world.StepFrames(3);
    EXPECT_EQ(runs, 0);
    // The frame back runs the hook once; the three paused steps are not made up for.
    world.runtime.NotifyApplicationPause(false);
    world.Step();
    EXPECT_EQ(runs, 1);
}

class BadSteps : public ::testing::TestWithParam<double> {};

TEST_P(BadSteps, CountAsNothingAndSaySo) {
    TestWorld world;
    world.Step();
    const TimeState before = world.runtime.time();
    const double unixBefore = world.clock().UnixTimeSeconds();
    // A bad step still counts as a frame, so frameCount rises by one. It adds no time, which is
    // why the clocks below are compared exactly and not within a tolerance.
    world.Step(GetParam());
    EXPECT_EQ(world.runtime.time().frameCount, before.frameCount + 1);
    EXPECT_EQ(world.runtime.time().unscaledTime, before.unscaledTime);
    EXPECT_EQ(world.runtime.time().time, before.time);
    EXPECT_EQ(world.clock().UnixTimeSeconds(), unixBefore);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("counts as 0"), std::string::npos);
    // NaN or infinity added to a running total would stay in it for good, so an ordinary step
    // afterwards must still give a finite time.
    world.Step();
    EXPECT_TRUE(std::isfinite(world.runtime.time().time)) << "the times stay usable";
}

// NaN needs a case of its own: it compares false with everything, so a test for "less than 0"
// alone would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, BadSteps,
                         ::testing::Values(-0.5, std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity()));

}  // namespace
}  // namespace Testing
