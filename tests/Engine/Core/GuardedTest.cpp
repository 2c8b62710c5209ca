/*
 * Throws from callbacks handed to the engine and checks that the failure ends as a line at the
 * Exception log level while the frames keep running. The first test calls Guarded directly; the
 * parameterised one arms one site with a throwing callback, steps a TestWorld and compares the
 * whole exception list with the expected one. A Probe on another object writes its updates to a
 * Journal, which shows whether the frames reached their end. The last test follows a tween whose
 * setter fails halfway through.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Probe.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;
using Lines = std::vector<std::string>;

// Something thrown that is no std::exception, as some libraries and careless code throw.
struct Oddity {};

TEST(Guarded, LogsWhateverLeavesTheCallWithItsContextAndCarriesOn) {
    ScopedLogCapture log;
    int contextsMade = 0;
    auto context = [&] {
        ++contextsMade;
        return std::string("Loader of 'Menu'");
    };
    EXPECT_TRUE(Guarded(context, [] {}));
    EXPECT_EQ(contextsMade, 0) << "a call that succeeds makes no context text";

    EXPECT_FALSE(Guarded(context, [] { throw std::runtime_error("disk gone"); }));
    EXPECT_FALSE(Guarded(context, [] { throw Oddity{}; }));
    // The context may be a callable, plain text or a string view. A thrown value that is no
    // std::exception, such as this int, carries no message to read, so its line ends in "unknown
    // exception".
    EXPECT_FALSE(Guarded("Plain text", [] { throw 7; }));
    EXPECT_FALSE(Guarded(std::string_view("A view"), [] { throw std::logic_error("bad use"); }));
    // The context callable throws while the first failure is being reported. The line then gets a
    // placeholder for the context but keeps the message of the first failure, which is the one
    // that matters.
    EXPECT_FALSE(Guarded([]() -> std::string { throw std::runtime_error("context failed too"); },
                         [] { throw std::runtime_error("the first failure"); }));
    // Six calls ran, but only the two failing ones that were given `context` built its text.
    EXPECT_EQ(contextsMade, 2);
    EXPECT_EQ(log.sink().Texts(LogLevel::Exception),
              (Lines{"Loader of 'Menu': disk gone", "Loader of 'Menu': unknown exception", "Plain text: unknown exception",
                     "A view: bad use", "(context unavailable): the first failure"}));
    EXPECT_TRUE(log.sink().Texts(LogLevel::Error).empty());
}

// Has no hooks of its own; it is there because coroutines are started on a behaviour.
class Host : public Behaviour {
    ENGINE_TYPE(Host, Behaviour, "Testing::GuardHost")
};

// One engine site that runs code it does not own; the code throws something that is no
// std::exception (or, for tweens, a standard one), and the frame must go on.
struct SiteCase {
    const char* name;
    // Runs once, before the first frame, and only sets the failure up; the throw itself comes
    // while the frames run.
    std::function<void(TestWorld&, Host&)> arm;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SiteCase.
void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

class GuardedSites : public ::testing::TestWithParam<SiteCase> {};

TEST_P(GuardedSites, LogOneExceptionLineAndKeepTheFrameGoing) {
    TestWorld world;
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    auto journal = std::make_shared<Journal>();
    auto& after = GameObject::Create("After").AddComponent<Probe>(journal);
    GetParam().arm(world, host);
    // Twelve frames of 0.1 make 1.2 in all, which is past the 0.15 continuation and the 0.3 and
    // 0.5 tweens armed below.
    world.StepFrames(12, 0.1);
    EXPECT_EQ(world.Exceptions(), GetParam().expected);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "After:Update"), 12) << "every frame ran to its end";
    (void)after;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, GuardedSites,
    ::testing::Values(
        SiteCase{"BehaviourHook",
                 [](TestWorld&, Host&) {
                     auto& bad = GameObject::Create("Bad").AddComponent<Probe>(std::make_shared<Journal>());
                     // Setting the callback after AddComponent is early enough, since Start waits
                     // for the first step.
                     bad.onStart = [] { throw Oddity{}; };
                 },
                 {"Start of Testing::Probe on 'Bad': unknown exception"}},
        SiteCase{"Continuation",
                 [](TestWorld& w, Host&) { w.runtime.scheduler().After(0.15, false, [] { throw Oddity{}; }); },
                 {"Continuation: unknown exception"}},
        SiteCase{"WaitCondition",
                 [](TestWorld&, Host& h) {
                     // The closure is a temporary that is gone before the coroutine resumes, so it
                     // must capture nothing.
                     h.StartCoroutine([]() -> Routine {
                         co_await WaitUntil([]() -> bool { throw Oddity{}; });
                     }());
                 },
                 // Tested once per frame, each test a failure of its own.
                 Lines(12, "Wait condition: unknown exception")},
        SiteCase{"Routine",
                 [](TestWorld&, Host& h) {
                     // The wait moves the throw to a resumption in a later frame, outside the
                     // StartCoroutine call.
                     h.StartCoroutine([]() -> Routine {
                         co_await WaitForNextFrame();
                         throw Oddity{};
                     }());
                 },
                 {"Routine: unknown exception"}},
        SiteCase{"FireAndForgetTask",
                 [](TestWorld&, Host&) {
                     auto failing = []() -> Task<> {
                         co_await Delay(100);
                         throw Oddity{};
                     };
                     // Nobody awaits this task, so the log line is the only place where its
                     // exception can show up.
                     failing().Forget();
                 },
                 {"Task: unknown exception"}},
        SiteCase{"TweenCompletion",
                 [](TestWorld&, Host&) { Tweens::Value(0, 1, 0.3f, [](float) {}).OnComplete([] { throw Oddity{}; }); },
                 {"Tween completion: unknown exception"}},
        SiteCase{"TweenSetter",
                 [](TestWorld&, Host&) { Tweens::Value(0, 1, 0.5f, [](float) { throw std::runtime_error("no target"); }); },
                 {"Tween setter: no target"}},
        SiteCase{"TweenStartValue",
                 [](TestWorld& w, Host&) {
                     // The state is filled in by hand so that the case can supply its own
                     // `capture` callback. One line is expected from twelve frames, so a failed
                     // capture must not be tried again.
                     auto s = std::make_shared<TweenState>();
                     s->duration = 0.5f;
                     s->capture = [] { throw Oddity{}; };
                     s->apply = [](float) {};
                     w.runtime.tweens().Add(std::move(s));
                 },
                 {"Tween start value: unknown exception"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(GuardedTweens, AFailingSetterIsReportedOnceAndTheTweenStillCompletesOnTime) {
    TestWorld world;
    int writes = 0, completions = 0;
    int64_t completedAt = -1;
    auto tween = Tweens::Value(0, 1, 0.5f, [&](float v) {
                     // Counted before the throw, so the failing write is included: 0.2, 0.4 and
                     // 0.6 make three.
                     ++writes;
                     if (v > 0.5f) throw Oddity{};
                 })
                     .SetEase(Ease::Linear)
                     .OnComplete([&] {
                         ++completions;
                         completedAt = Time::frameCount();
                     });
    // Ten frames are twice the tween's length, so a second report or a second completion would
    // show.
    world.StepFrames(10, 0.1);
    EXPECT_EQ(writes, 3) << "0.2 and 0.4 written, 0.6 failed, nothing after";
    EXPECT_EQ(completions, 1) << "whatever waits for the tween is not stranded";
    // 0.5 at 0.1 a frame ends on frame 5, although the setter was last called on frame 3.
    EXPECT_EQ(completedAt, 5);
    EXPECT_EQ(world.Exceptions(), (Lines{"Tween setter: unknown exception"}));
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace Testing
