/*
 * Drives coroutines, tasks and the scheduler's queue by stepping a test world by hand, so that
 * frame numbers and times are exact. Routines are started on a behaviour and end with its object;
 * tasks belong to no object and last at most as long as the runtime. Waits of both kinds resume
 * from within a step. Coroutine lambdas that are called on the spot take their state as
 * parameters, because captures live in the temporary lambda and would be gone by the time the
 * frame resumes. Weak pointers to a value owned by a frame show when that frame is freed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Probe.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;

// Adds nothing of its own; it is a concrete behaviour for routines to be started on.
class Host : public Behaviour {
    ENGINE_TYPE(Host, Behaviour, "Testing::Host")
};

// Members are built in the order declared, and that order matters: Create needs the runtime that
// the world sets up, and the host needs the object.
struct Fixture : ::testing::Test {
    TestWorld world;
    GameObject& object = GameObject::Create("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;
};

using Routines = Fixture;

TEST_F(Routines, RunAtOnceUpToTheFirstWaitAndNeverFinishANextFrameWaitInTheSameFrame) {
    // This lambda captures, so it must stay alive for as long as its routines run: a resumed frame
    // reaches the log through the lambda object. As a named local it lasts until the end of the
    // test.
    auto body = [this]() -> Routine {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitForNextFrame();
        log.push_back("after@" + std::to_string(Time::frameCount()));
    };
    world.Step();                   // frame 1
    // The body runs inside this call up to its first wait, which is why "begin@1" is in the log
    // before another step is made.
    host.StartCoroutine(body());    // started between frames 1 and 2
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1"}));
    world.Step();                   // frame 2
    EXPECT_EQ(log.back(), "after@2");

    // Started inside Update of frame 3: resumes in frame 4, not later in frame 3.
    log.clear();
    auto& probe = object.AddComponent<Probe>(std::make_shared<Journal>());
    world.Step();  // probe starts
    bool once = false;
    // Set after the step in which the probe starts, so it first fires in frame 4. The routine
    // begins there and resumes in frame 5.
    probe.onUpdate = [&] {
        // exchange returns the old value, so the first Update passes and later ones leave; without
        // this, each frame would start another routine.
        if (std::exchange(once, true)) return;
        host.StartCoroutine(body());
    };
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin@4"}));
    world.Step();
    EXPECT_EQ(log.back(), "after@5");
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    bool scaledDone = false, realDone = false;
    host.StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds(1.0f);
        done = true;
    }(scaledDone));
    host.StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        done = true;
    }(realDone));
    // The five real seconds pass with the scaled clock standing still, so only the real wait ends.
    // Afterwards the scaled wait still has its full second to go: 0.9 s falls short, and 0.2 s
    // more makes 1.1 s.
    world.runtime.SetTimeScale(0);
    world.AdvanceReal(5);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    world.runtime.SetTimeScale(1);
    world.AdvanceReal(0.9);
    EXPECT_FALSE(scaledDone);
    world.AdvanceReal(0.2);
    EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, StopForGoodWhenTheirObjectIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await WaitForNextFrame();
            ++n;
        }
    };
    auto c = host.StartCoroutine(counter(ticks));
    world.StepFrames(3);
    EXPECT_EQ(ticks, 3);
    // Deactivation ends the routine at once: the handle reports done without another step.
    object.SetActive(false);
    EXPECT_TRUE(c.IsDone());
    object.SetActive(true);  // reactivation does not revive it
    world.StepFrames(3);
    EXPECT_EQ(ticks, 3);

    auto& other = GameObject::Create("Other");
    auto& h2 = other.AddComponent<Host>();
    int ticks2 = 0;
    h2.StartCoroutine(counter(ticks2));
    world.Step();
    // By now one step has counted ticks2 to 1. The three steps after the destruction must add
    // nothing.
    Destroy(&other);
    world.StepFrames(3);
    EXPECT_EQ(ticks2, 1);
}

TEST_F(Routines, DisablingTheBehaviourAloneKeepsItsRoutinesRunning) {
    int ticks = 0;
    host.StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForNextFrame();
            ++n;
        }
    }(ticks));
    // Unlike deactivating the object, this leaves the routine counting in each of the two steps.
    host.SetEnabled(false);
    world.StepFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, WaitForConditionsAndForOtherRoutines) {
    bool flag = false;
    auto inner = host.StartCoroutine([](bool& f) -> Routine {
        co_await WaitUntil([&f] { return f; });
    }(flag));
    bool outerDone = false;
    // The handle is passed by value, so the waiting routine has its own copy of it in its frame.
    host.StartCoroutine([](Coroutine other, bool& done) -> Routine {
        co_await other;
        done = true;
    }(inner, outerDone));
    world.StepFrames(3);
    EXPECT_FALSE(outerDone);
    flag = true;
    // Two steps leave room for the inner routine to see the flag and finish, and for the outer one
    // to resume after it.
    world.StepFrames(2);
    EXPECT_TRUE(inner.IsDone());
    EXPECT_TRUE(outerDone);
}

TEST_F(Routines, StoppedExplicitlyTheirFrameIsGoneAndLocalsAreReleased) {
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    auto c = host.StartCoroutine([](std::shared_ptr<int> held) -> Routine {
        co_await WaitForSeconds(100);
        // Moving the token in makes the frame its only owner, so the weak pointer expires exactly
        // when the frame is destroyed. The wait of 100 s cannot end by itself, as no step is made.
        ++*held;
    }(std::move(token)));
    EXPECT_FALSE(watch.expired());
    host.StopCoroutine(c);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(c.IsDone());
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
    // The throw comes after a wait, so it surfaces inside the step, not in StartCoroutine. The
    // step returns normally and the text goes to the exception log.
    host.StartCoroutine([]() -> Routine {
        co_await WaitForNextFrame();
        throw std::runtime_error("bad step");
    }());
    world.Step();
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_NE(world.Exceptions()[0].find("bad step"), std::string::npos);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    object.SetActive(false);
    bool ran = false;
    // A refused start does not run the body even up to its first wait. The caller gets a handle
    // that is already done, and one error is logged.
    auto c = host.StartCoroutine([](bool& r) -> Routine {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(world.Errors().size(), 1u);
}

// --- delays, tasks and the main-thread queue --------------------------------------------------

Task<int> Twice(int x) {
    // The delay makes sure that a caller has to suspend and be resumed with the result.
    co_await Delay(100);
    co_return x * 2;
}

TEST(Tasks, DelaysResumeInTheFrameLoopInScaledOrRealTime) {
    TestWorld world;
    std::vector<std::string> log;
    [](std::vector<std::string>& l) -> Task<> {
        co_await Delay(500);
        // Adding 0.5 rounds to the nearest millisecond. Repeated steps of 0.1 do not add up
        // exactly, and the cast alone could turn 499.99 into 499.
        l.push_back("scaled@" + std::to_string(static_cast<int>(Time::unscaledTime() * 1000 + 0.5)));
    }(log).Forget();
    [](std::vector<std::string>& l) -> Task<> {
        co_await Delay(500, DelayType::Realtime);
        l.push_back("real@" + std::to_string(static_cast<int>(Time::unscaledTime() * 1000 + 0.5)));
    }(log).Forget();
    world.Step(0.1);
    world.runtime.SetTimeScale(0);
    world.StepFrames(5, 0.1);  // real time 0.6 s, scaled still 0.1 s
    EXPECT_EQ(log, (std::vector<std::string>{"real@500"}));
    world.runtime.SetTimeScale(1);
    // Four steps of 0.1 take the scaled clock from 0.1 to 0.5 s while real time goes from 0.6 to
    // 1.0 s, hence "scaled@1000".
    world.StepFrames(4, 0.1);
    EXPECT_EQ(log.back(), "scaled@1000");
}

TEST(Tasks, AwaitedTasksPassResultsAndExceptions) {
    TestWorld world;
    int result = 0;
    std::string caught;
    [](int& r, std::string& err) -> Task<> {
        r = co_await Twice(21);
        try {
            // The exception is thrown again at this co_await, where the caller can catch it. Since
            // it was handled, nothing may appear in the exception log.
            co_await []() -> Task<> {
                co_await Delay(10);
                throw std::runtime_error("inner failed");
            }();
        } catch (const std::exception& e) {
            err = e.what();
        }
    }(result, caught).Forget();
    world.AdvanceReal(0.5);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_TRUE(world.Exceptions().empty());
}

TEST(Tasks, AnExceptionLeavingAFireAndForgetStepGoesToTheExceptionLog) {
    TestWorld world;
    bool reachedEnd = false;
    [](bool& end) -> Task<> {
        co_await Delay(10);
        end = true;
    }(reachedEnd).Forget();
    // Nobody awaits this task, so its exception has no caller to go to and is logged instead. The
    // first task, due at the same time, must still reach its end.
    []() -> Task<> {
        co_await Delay(10);
        throw std::runtime_error("unawaited failure");
    }().Forget();
    world.AdvanceReal(0.1);
    EXPECT_TRUE(reachedEnd);
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_NE(world.Exceptions()[0].find("unawaited failure"), std::string::npos);
}

TEST(Tasks, SuspendedTasksAreFreedWhenTheRuntimeShutsDown) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        // The inner scope ends the runtime before the last check.
        TestWorld world;
        [](std::shared_ptr<int> h) -> Task<> {
            // The outer frame keeps h while the inner one holds a copy in h2, so the pointer
            // expires only if both suspended frames are freed.
            co_await [](std::shared_ptr<int> h2) -> Task<> { co_await Delay(100000); ++*h2; }(h);
            ++*h;
        }(std::move(held)).Forget();
        world.Step();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

// A behaviour that keeps a task in a field, as services keep their pending work.
class TaskHolder : public Behaviour {
    ENGINE_TYPE(TaskHolder, Behaviour, "Testing::TaskHolder")
public:
    Task<> pending;
};

// The delay is 100,000 seconds, far beyond what the tests step through, so the task stays
// suspended and its frame goes on owning the pointer.
Task<> WaitForever(std::shared_ptr<int> held) {
    co_await Delay(100'000'000);
    ++*held;
}

// Where a suspended task is still held when the runtime goes.
struct HeldTaskCase {
    const char* name;
    // Has to leave behind a suspended task that owns the given pointer, either somewhere in the
    // runtime or in the handle, which outlives the runtime.
    std::function<void(Task<>&, std::shared_ptr<int>)> hold;
};

class HeldAtShutdown : public ::testing::TestWithParam<HeldTaskCase> {};

TEST_P(HeldAtShutdown, TheTaskFrameGoesWithTheRuntime) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    // Declared before the inner scope, so it is still there when the world has gone.
    Task<> outside;
    {
        TestWorld world;
        GetParam().hold(outside, std::move(held));
        world.StepFrames(3);
        // Shows that the frame was alive up to the shutdown, so its end can only come from the
        // shutdown itself.
        ASSERT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired()) << "the suspended frame and its locals are freed at shutdown";
    EXPECT_TRUE(outside.IsDone()) << "a handle that outlives the runtime holds nothing";
    outside = Task<>();  // and letting go of it afterwards is harmless
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, HeldAtShutdown,
    ::testing::Values(
        HeldTaskCase{"ByAnObjectField",
                     [](Task<>&, std::shared_ptr<int> h) {
                         GameObject::Create("Holder").AddComponent<TaskHolder>().pending = WaitForever(std::move(h));
                     }},
        HeldTaskCase{"ByAPersistentObjectField",
                     [](Task<>&, std::shared_ptr<int> h) {
                         auto& o = GameObject::Create("Service");
                         // Puts the holder outside the active scene, so its task has to be freed
                         // along with the persistent objects.
                         DontDestroyOnLoad(o);
                         o.AddComponent<TaskHolder>().pending = WaitForever(std::move(h));
                     }},
        HeldTaskCase{"OutsideTheRuntime", [](Task<>& out, std::shared_ptr<int> h) { out = WaitForever(std::move(h)); }},
        HeldTaskCase{"OutsideWhileAwaitingAnother",
                     [](Task<>& out, std::shared_ptr<int> h) {
                         // Two frames are involved: the handle holds the outer one, and the
                         // pointer has been moved on into the inner one it awaits.
                         out = [](std::shared_ptr<int> h2) -> Task<> { co_await WaitForever(std::move(h2)); }(std::move(h));
                     }},
        HeldTaskCase{"ByAnObjectWhoseDestroyHookMovesItOut",
                     [](Task<>& out, std::shared_ptr<int> h) {
                         auto& probe = GameObject::Create("Mover").AddComponent<Probe>(std::make_shared<Journal>());
                         // std::function needs a callable that can be copied, so the task sits
                         // behind a shared pointer and the hook moves it out from there. The hook
                         // runs during shutdown, so the handle receives its task when the runtime
                         // is already being taken down.
                         auto task = std::make_shared<Task<>>(WaitForever(std::move(h)));
                         probe.onDestroy = [&out, task] { out = std::move(*task); };
                     }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Tasks, RoutinesCanWaitForTasksAndDelays) {
    TestWorld world;
    auto& o = GameObject::Create("H");
    auto& h = o.AddComponent<Host>();
    std::vector<int> seen;
    h.StartCoroutine([](std::vector<int>& s) -> Routine {
        co_await Delay(200);
        s.push_back(1);
        auto t = Twice(5);
        co_await t;
        s.push_back(2);
    }(seen));
    // At 0.25 s only the 200 ms delay is over. The task starts after it and takes 100 ms more, so
    // 0.45 s covers both.
    world.AdvanceReal(0.25);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    world.AdvanceReal(0.2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueue, CallbacksPostedFromAnotherThreadRunInTheContinuationStep) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto& probe = GameObject::Create("P").AddComponent<Probe>(journal);
    // Gets the start-up hooks out of the way, so that after the clear the journal shows a single
    // frame.
    world.Step();
    journal->clear();
    // The thread has been joined before the check, so an empty journal shows that Post only
    // queues. The callback runs later, in the step, on the thread that steps the world.
    std::thread([&] { world.runtime.scheduler().Post([&] { journal->push_back("callback"); }); }).join();
    EXPECT_TRUE(journal->empty());
    probe.onUpdate = [] {};
    world.Step();
    EXPECT_EQ(*journal, (Journal{"P:Update", "callback"}));
}

TEST(MainThreadQueue, DueEntriesRunInTheOrderTheyBecameDue) {
    TestWorld world;
    std::vector<std::string> order;
    auto& s = world.runtime.scheduler();
    // The flag picks the clock: true for real time, false for scaled. The entry due last is added
    // first, so running in the order of adding would fail the test.
    s.After(0.28, true, [&] { order.push_back("real 0.28"); });
    s.After(0.10, false, [&] { order.push_back("scaled 0.10"); });
    s.After(0.20, true, [&] { order.push_back("real 0.20"); });
    world.Step(0.05);
    s.Post([&] { order.push_back("posted at 0.05"); });
    world.Step(0.25);  // all due in one step; a post counts as due when the step picks it up
    EXPECT_EQ(order, (std::vector<std::string>{"scaled 0.10", "real 0.20", "real 0.28", "posted at 0.05"}));
}

}  // namespace
}  // namespace Testing
