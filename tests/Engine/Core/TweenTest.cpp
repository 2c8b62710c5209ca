/*
 * Steps a TestWorld by hand and checks what tweens, reactive properties and the application,
 * clipboard and time facades report after each step. A tween is started through the Tweens
 * factory, gains its settings by chained calls, and moves when the world steps, so elapsed time is
 * the sum of the steps since it was made. The tween tests share a fixture with one object and its
 * canvas group. The observable tests need no world, since their subscribers are called directly
 * from Subscribe and SetValue.
 */
#include <gtest/gtest.h>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Observable.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;

TEST(EaseCurves, StartAtZeroEndAtOneAndHaveTheirShape) {
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::OutCubic, Ease::InOutQuad, Ease::InQuad, Ease::OutQuad, Ease::InCubic,
                   Ease::InOutCubic, Ease::InBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    }
    // The midpoints pin the formulas: out-cubic at 0.5 is 1 - 0.5^3 = 0.875, while in-out-quad is
    // symmetric and so passes through 0.5.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    float peak = 0;
    // Samples 101 points because the overshoot lies inside the curve; the end values checked above
    // would not reveal it.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f) << "out-back overshoots before settling";
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 2), 1) << "time is clamped";
}

// Member order matters: the world must exist before an object is created in it, and group is
// initialised from object.
struct Tweening : ::testing::Test {
    TestWorld world;
    GameObject& object = GameObject::Create("Panel");
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
};

TEST_F(Tweening, FadeReachesItsEndOnTimeAndCallsBackOnce) {
    group.alpha = 0;
    int completions = 0;
    // Linear easing makes the value proportional to time: after 0.1 s of 0.3 s the alpha is 1/3,
    // and the third step lands on the end.
    Tweens::Fade(group, 1, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Step(0.1);  // the tween was made before this frame: 0.1 s in
    EXPECT_NEAR(group.alpha, 1.0f / 3, 1e-4);
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(completions, 1);
    // Further steps show that a finished tween has left the active set and cannot complete a
    // second time.
    world.StepFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.runtime.tweens().activeCount(), 0u);
}

TEST_F(Tweening, ATweenMadeDuringAFrameCountsFromThatFrame) {
    // Made between frames at the same moment as one made inside the frame: both end together.
    float a = 0, b = 0;
    Tweens::Value(0, 1, 0.2f, [&](float v) { a = v; }).SetEase(Ease::Linear);
    world.Step(0.1);
    // Made after the first step, so b has one 0.1 s step of its 0.2 s behind it at the check,
    // giving 0.5, while a has had two and is finished.
    Tweens::Value(0, 1, 0.2f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    world.Step(0.1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-5);
}

TEST_F(Tweening, DelayLoopsAndYoyo) {
    float v = -1;
    // The whole run is 0.5 s of delay plus two loops of 1 s. At 0.75 s it is 0.25 s into the first
    // loop, so 2.5; at 1.75 s it is 0.25 s into the backward loop, so 10 - 2.5 = 7.5; at 2.5 s it
    // ends at 0.
    Tweens::Value(0, 10, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(v, -1) << "nothing happens during the delay";
    world.StepFrames(2, 0.25);  // 0.25 s into loop 1
    EXPECT_NEAR(v, 2.5f, 1e-4);
    world.StepFrames(4, 0.25);  // 0.25 s into loop 2, played backwards
    EXPECT_NEAR(v, 7.5f, 1e-4);
    world.StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(v, 0) << "an even number of yoyo loops rests at the start";
}

TEST_F(Tweening, EndlessLoopsRunUntilKilled) {
    float v = 0;
    auto t = Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(-1);
    // Ten seconds cover about twenty loops of 0.5 s, far past the point where a finite tween would
    // have ended.
    world.StepFrames(100, 0.1);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    float frozen = v;
    world.StepFrames(3, 0.1);
    EXPECT_FLOAT_EQ(v, frozen);
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEnd) {
    int done = 0;
    auto t = Tweens::Scale(object.transform(), 2.0f, 1).OnComplete([&] { ++done; });
    world.Step(0.1);
    // Only 0.1 s of the 1 s has run, so the final scale and the callback can come only from the
    // completing kill. The later Kill by target returns 0 because nothing is left on the
    // transform.
    t.Kill(true);
    EXPECT_EQ(object.transform().localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Kill(object.transform()), 0);
}

TEST_F(Tweening, RealTimeTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    group.alpha = 1;
    float v = 0;
    Tweens::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetRealTime();
    // Set after both tweens exist, so the scale must be applied as time passes, not when a tween
    // is made. Six steps give the real-time tween 0.6 s, past its 0.5 s, and the scaled one none.
    world.runtime.SetTimeScale(0);
    world.StepFrames(6, 0.1);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(Tweening, DieQuietlyWithTheirObject) {
    int done = 0;
    Tweens::Fade(group, 0, 1).OnComplete([&] { ++done; });
    world.Step(0.1);
    Destroy(&object);
    // Two seconds pass, twice the fade's length, so a tween that had outlived its object would
    // have completed or thrown by now.
    world.StepFrames(20, 0.1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(world.runtime.tweens().activeCount(), 0u);
    EXPECT_TRUE(world.Exceptions().empty());
}

TEST_F(Tweening, RoutinesAndTasksCanWaitForATween) {
    bool after = false;
    // The references are parameters rather than captures: parameters live in the coroutine frame,
    // whereas captures would die with this temporary lambda at the end of the statement.
    [](CanvasGroup& g, bool& flag) -> Task<> {
        auto fade = Tweens::Fade(g, 0, 0.3f);
        co_await fade;
        flag = true;
    }(group, after).Forget();
    world.AdvanceReal(0.25);
    EXPECT_FALSE(after);
    world.AdvanceReal(0.1);
    EXPECT_TRUE(after);
}

// --- observable values ---------------------------------------------------------------------------

TEST(Observable, NotifiesAtSubscriptionThenOnEveryRealChange) {
    IntReactiveProperty cash(100);
    std::vector<int> seen;
    auto sub = cash.Subscribe([&](int v) { seen.push_back(v); });
    // Setting the value already held notifies nobody, so 100 appears once, from the subscription
    // itself.
    cash.SetValue(100);
    cash.SetValue(150);
    cash.SetValue(150);
    cash.SetValue(0);
    EXPECT_EQ(seen, (std::vector<int>{100, 150, 0}));
    sub.Dispose();
    cash.SetValue(1);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(cash.subscriberCount(), 0u);
}

TEST(Observable, SubscribersMayCancelOrSubscribeWhileNotified) {
    BoolReactiveProperty sound(true);
    std::vector<std::string> seen;
    Subscription second;
    Subscription first = sound.Subscribe([&](bool v) {
        seen.push_back(std::string("first ") + (v ? "on" : "off"));
        // Subscribe calls the lambda at once, before first has been assigned; the value is true
        // then, so Dispose is not reached until a later change. Disposing in mid-notification must
        // not make second miss the same "off".
        if (!v) first.Dispose();
    });
    second = sound.Subscribe([&](bool v) { seen.push_back(std::string("second ") + (v ? "on" : "off")); });
    sound.SetValue(false);
    sound.SetValue(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"first on", "second on", "first off", "second off", "second on"}));
}

TEST(Observable, ASubscriptionOutlivingItsValueIsHarmless) {
    Subscription sub;
    {
        IntReactiveProperty counter;
        sub = counter.Subscribe([](int) {});
    }
    // The property is already destroyed here, so Dispose has to cope with a source that no longer
    // exists.
    sub.Dispose();
}

// --- application facts ---------------------------------------------------------------------------

TEST(ApplicationFacts, AreSetByTheHostAndReadThroughTheFacade) {
    TestWorld world;
    auto& app = world.runtime.app();
    app.platform = RuntimePlatform::Android;
    app.isEditor = false;
    app.identifier = "com.example.mix";
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::identifier(), "com.example.mix");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::OpenURL("market://details?id=com.example.mix");
    EXPECT_EQ(app.openedUrls, (std::vector<std::string>{"market://details?id=com.example.mix"}));
    EXPECT_EQ(Screen::width(), 1080);
}

TEST(ApplicationFacts, TheClipboardKeepsItsTextAndPassesItToTheHostsWriter) {
    TestWorld world;
    auto& app = world.runtime.app();
    // Without a writer (headless) the text stays with the application.
    EXPECT_TRUE(Clipboard::SetText("first"));
    EXPECT_EQ(Clipboard::text(), "first");
    std::vector<std::string> written;
    bool accepts = true;
    app.clipboardWriter = [&](const std::string& text) {
        written.push_back(text);
        return accepts;
    };
    EXPECT_TRUE(Clipboard::SetText("line one\nline two"));
    accepts = false;
    EXPECT_FALSE(Clipboard::SetText("refused"));
    EXPECT_EQ(written, (std::vector<std::string>{"line one\nline two", "refused"}));
    EXPECT_EQ(Clipboard::text(), "refused") << "kept, so that what the game tried is there to see";
    // The writer refers to written and accepts, which are destroyed before world because they were
    // declared after it.
    app.clipboardWriter = nullptr;
}

TEST(TimeFacade, ClampsLongFramesAndScalesThem) {
    TestWorld world;
    world.runtime.SetTimeScale(0.5f);
    world.Step(1.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // The scaled delta is capped before scaling: the 1 s frame counts as 1/3 s, times 0.5 gives
    // 1/6 s. The unscaled delta keeps the full second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6);
    EXPECT_EQ(Time::frameCount(), 1);
    double unix0 = world.clock().UnixTimeSeconds();
    world.Step(31);
    EXPECT_DOUBLE_EQ(world.clock().UnixTimeSeconds() - unix0, 31) << "the wall clock moves with real frame time";
    // A negative scale is stored as 0, so game time can stop but not run backwards.
    world.runtime.SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
}  // namespace Testing
