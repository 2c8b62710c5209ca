/*
 * Checks how an Animator moves through the states of a controller and writes the resulting pose to
 * objects. Many tests use ramp states, whose x position equals the seconds into the state, so one
 * float shows where playback stands. A test sets a controller, may call Play, steps the world by
 * known amounts, then compares the state info with the pose. SetController, Play, Rebind and
 * enabling must show the pose without a frame; steps then advance it. The registry tests change
 * animators from inside a sprite write, so the order in which animators are created and curves are
 * added matters there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Runtime.h"
#include "Support/TestWorld.h"
#include "AnimTestSupport.h"

namespace Testing {
namespace {

using namespace Engine;

// Seconds into the current state, wrapped into one pass.
double StateSeconds(const Animator& animator) {
    auto info = animator.GetCurrentStateInfo(0);
    // A normalized time of 1.1 in a 5 s state is 5.5 s, which wraps to 0.5. fmod keeps the sign of
    // its first argument and gives NaN for a length of 0, so this helper suits forward playback
    // with a controller set.
    return std::fmod(info.normalizedTime * info.length, static_cast<double>(info.length));
}

// Members are built in declaration order, so the world exists before the object and its animator
// are created, and it is destroyed after the other members.
struct Animating : ::testing::Test {
    TestWorld world;
    GameObject& character = GameObject::Create("Character");
    Animator& animator = character.AddComponent<Animator>();
    // The two lengths differ, so a check of the length alone tells which state is current.
    std::shared_ptr<AnimatorController> dance = MakeController("Dance", {Ramp("Idle", 2), Ramp("Anim", 5)});

    float x() const { return character.transform().localPosition.x; }
};

TEST_F(Animating, SettingAControllerEntersTheDefaultStateAtOnce) {
    // A position that the ramp does not hold at time 0, so the zero vector expected below proves
    // that SetController itself wrote the pose.
    character.transform().localPosition = {9, 9, 9};
    animator.SetController(dance);

    auto info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle")) << "the first state is the default";
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_EQ(info.normalizedTime, 0);
    EXPECT_EQ(character.transform().localPosition, (Vec3{0, 0, 0})) << "the pose shows before any frame";

    // Leaves the default state and lets time pass, so that a second SetController with the same
    // pointer has something to reset. Skipping the call because the controller is unchanged would
    // fail here.
    animator.Play("Anim", 0, 0.5);
    world.StepFrames(10);
    animator.SetController(dance);
    info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle")) << "setting a controller again starts over";
    EXPECT_EQ(info.normalizedTime, 0);

    animator.SetController(nullptr);
    // Written after the controller is gone. Three frames must leave it alone, and asking layer 0
    // for its state must give length 0 without logging an error.
    character.transform().localPosition = {4, 0, 0};
    world.StepFrames(3);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).length, 0);
    EXPECT_FLOAT_EQ(x(), 4) << "without a controller nothing is written";
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(Animating, PlayStartsAtTheNormalisedTimeAndAdvancesWithScaledTime) {
    animator.SetController(dance);
    animator.Play("Anim", 0, 0.25);
    // 0.25 of 5 s is 1.25 s. The state time is a double and gets a tight tolerance; the pose goes
    // through floats and gets a wider one.
    EXPECT_NEAR(StateSeconds(animator), 1.25, 1e-12);
    EXPECT_NEAR(x(), 1.25f, 1e-5) << "the pose shows before any frame";

    // One scaled second takes 1.25 s to 2.25 s, and 2.25 / 5 is 0.45.
    world.AdvanceScaled(1.0);
    auto info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Anim"));
    EXPECT_NEAR(info.normalizedTime, 0.45, 1e-6);
    EXPECT_NEAR(x(), 2.25f, 1e-5);
}

TEST(AnimatorTiming, SpeedsTimeScaleAndLoopEnds) {
    struct Case {
        const char* what;
        float timeScale, animatorSpeed, stateSpeed;
        bool loop;
        double startNormalized;
        double expectedSeconds;  // in the 5 s state after 1 s of real time
        // Keeps counting past 1 and below 0, while the pose time above is wrapped or held. The two
        // fields therefore differ in the cases that cross an end of the state.
        double expectedNormalized;
    };
    // Starting at 0.9 means 4.5 s, and one second more is 5.5 s, or 1.1 normalized. The looping
    // state then shows 0.5 s, while the one without a loop holds 5 s. Backwards from 0.1 the time
    // goes from 0.5 s to -0.5 s, which is -0.1 normalized and shows as 4.5 s.
    const Case cases[] = {
        {"plain", 1, 1, 1, true, 0.25, 2.25, 0.45},
        {"time scale 0 freezes", 0, 1, 1, true, 0.25, 1.25, 0.25},
        {"half time scale", 0.5f, 1, 1, true, 0.25, 1.75, 0.35},
        {"animator speed", 1, 2, 1, true, 0.25, 3.25, 0.65},
        {"state speed", 1, 1, 0.5f, true, 0.25, 1.75, 0.35},
        {"both speeds multiply", 1, 2, 0.5f, true, 0.25, 2.25, 0.45},
        {"wraps at the loop end", 1, 1, 1, true, 0.9, 0.5, 1.1},
        {"starts past one loop", 1, 1, 1, true, 2.25, 2.25, 2.45},
        {"backwards wraps below 0", 1, -1, 1, true, 0.1, 4.5, -0.1},
        {"once-through holds its end", 1, 1, 1, false, 0.9, 5.0, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the time scale and the objects of one case out of the
        // next.
        TestWorld world;
        GameObject& o = GameObject::Create("Dancer");
        Animator& animator = o.AddComponent<Animator>();
        AnimatorState anim = Ramp("Anim", 5, c.loop);
        // Set before MakeController takes the state. The animator's own speed, in contrast, is set
        // further down on the live component, after the controller.
        anim.speed = c.stateSpeed;
        animator.SetController(MakeController("Dance", {anim}));
        animator.speed = c.animatorSpeed;
        animator.Play("Anim", 0, c.startNormalized);
        world.runtime.SetTimeScale(c.timeScale);
        world.StepFrames(4, 0.25);  // quarters are exact in binary: no rounding in the cases
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, c.expectedNormalized, 1e-12);
        EXPECT_NEAR(o.transform().localPosition.x, c.expectedSeconds, 1e-5);
    }
}

TEST(AnimatorTiming, TheUnscaledModeFollowsRealTime) {
    struct Case {
        const char* what;
        AnimatorUpdateMode mode;
        float timeScale;
        double expectedSeconds;  // after 1 s of real time
    };
    // The state starts at 0 and runs at speed 1, so the x position is the time that passed on the
    // clock the mode follows. Half time scale over one real second gives 0.5 in the normal mode
    // and 1 in the unscaled one.
    const Case cases[] = {
        {"scaled, paused", AnimatorUpdateMode::Normal, 0, 0},
        {"unscaled, paused", AnimatorUpdateMode::UnscaledTime, 0, 1},
        {"unscaled, half speed game", AnimatorUpdateMode::UnscaledTime, 0.5f, 1},
        {"scaled, half speed game", AnimatorUpdateMode::Normal, 0.5f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        GameObject& o = GameObject::Create("Panel");
        Animator& animator = o.AddComponent<Animator>();
        animator.updateMode = c.mode;
        // No Play is needed: the single state is the default and starts at 0 when the controller
        // is set.
        animator.SetController(MakeController("Popup", {Ramp("Open", 5)}));
        world.runtime.SetTimeScale(c.timeScale);
        world.StepFrames(4, 0.25);
        EXPECT_NEAR(o.transform().localPosition.x, c.expectedSeconds, 1e-5);
    }
}

TEST_F(Animating, StaysInPhaseWithTheClockOverALongSession) {
    animator.SetController(dance);
    animator.Play("Anim", 0, 0.25);
    const double start = world.runtime.time().time;
    // Reads the clock anew at each call and derives the phase from the total elapsed time, so
    // small errors added up by the animator frame after frame would show as a growing difference.
    auto expected = [&] { return std::fmod(1.25 + (world.runtime.time().time - start), 5.0); };

    // Frame by frame across the first loop end (at 3.75 s)...
    for (int frame = 0; frame < 300; ++frame) {
        world.Step();
        // ASSERT ends the test at the first bad frame instead of reporting the same drift again
        // for the frames after it.
        ASSERT_NEAR(StateSeconds(animator), expected(), 1e-9) << "frame " << frame;
    }
    // ...and after ten minutes of frames.
    world.StepFrames(36'000 - 300);
    EXPECT_NEAR(StateSeconds(animator), expected(), 1e-9);
    EXPECT_NEAR(x(), expected(), 1e-4);
    // 600 s on top of 1.25 s is 601.25 s, or 120.25 passes of the 5 s state.
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, (1.25 + 600) / 5, 1e-3)
        << "normalized time counts the loops";
}

TEST(AnimatorStopping, AStoppedAnimatorKeepsItsPoseAndLeavesOtherWritesAlone) {
    struct Way {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each way of stopping
        // sits in the table next to the way that undoes it.
        void (*stop)(Animator&);
        void (*resume)(Animator&);
    };
    const Way ways[] = {
        {"disabled", [](Animator& a) { a.SetEnabled(false); }, [](Animator& a) { a.SetEnabled(true); }},
        {"object inactive", [](Animator& a) { a.gameObject().SetActive(false); }, [](Animator& a) { a.gameObject().SetActive(true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        TestWorld world;
        GameObject& o = GameObject::Create("Dancer");
        auto& picture = o.AddComponent<SpriteProbe>();
        Animator& animator = o.AddComponent<Animator>();
        AnimatorState anim = Ramp("Anim", 5);
        // The sprite curve gives the test a second kind of target, one that counts its writes. A
        // write of an unchanged value, which a comparison of positions would miss, shows up in
        // that count.
        anim.curves.push_back({"", AnimatedProperty::Sprite, {Keyframe::Frame(0, MakeSprite("step"))}});
        animator.SetController(MakeController("Dance", {anim}));
        animator.Play("Anim", 0, 0.25);
        world.StepFrames(2, 0.25);

        // Two quarter seconds after 1.25 s the state stands at 1.75 s, and that is the pose which
        // stopping has to leave in place.
        way.stop(animator);
        EXPECT_FLOAT_EQ(o.transform().localPosition.x, 1.75f) << "the pose stays as it was";
        const double frozen = animator.GetCurrentStateInfo(0).normalizedTime;
        o.transform().localPosition.x = 99;
        picture.sprite = MakeSprite("grey");
        // Taken after the test's own assignment, so it does not matter whether that one is
        // counted.
        const int writes = picture.writes;
        world.StepFrames(8, 0.25);
        EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, frozen);
        EXPECT_FLOAT_EQ(o.transform().localPosition.x, 99) << "what others wrote is not overwritten";
        EXPECT_EQ(NameOf(picture.sprite), "grey");
        EXPECT_EQ(picture.writes, writes);

        // Resuming must write the whole kept pose back, position and sprite, over the 99 and the
        // grey set meanwhile, and without waiting for a step.
        way.resume(animator);
        EXPECT_FLOAT_EQ(o.transform().localPosition.x, 1.75f) << "the kept pose shows again at once";
        EXPECT_EQ(NameOf(picture.sprite), "step");
        // The 2 s spent stopped are not caught up: 1.75 s plus one quarter gives 2.0 s.
        world.Step(0.25);
        EXPECT_FLOAT_EQ(o.transform().localPosition.x, 2.0f) << "and goes on from where it stopped";
    }
}

TEST_F(Animating, SpriteKeyframesSwitchAtTheirTimes) {
    auto& picture = character.AddComponent<SpriteProbe>();
    // A looping state of 1.5 s. The last key at 1.0 s therefore shows for half a second before the
    // wrap brings the first one back.
    AnimatorState anim{"Anim", 1.5, true, 1, {}};
    anim.curves.push_back({"", AnimatedProperty::Sprite,
                           {Keyframe::Frame(0, MakeSprite("a")), Keyframe::Frame(0.5, MakeSprite("b")), Keyframe::Frame(1.0, MakeSprite("c"))}});
    animator.SetController(MakeController("Flip", {anim}));
    EXPECT_EQ(NameOf(picture.sprite), "a") << "the first frame shows before any step";

    // Seconds into the state after each 0.25 s frame: 0.25 ... 1.25, then 1.5 wraps to 0.
    const char* expected[] = {"a", "b", "b", "c", "c", "a", "a", "b"};
    // The second step lands on 0.5 s, exactly on a key, and already expects its sprite: a key
    // counts from its own time on. Sprites switch and are not blended, so 0.75 s still shows the
    // second one.
    for (const char* name : expected) {
        world.Step(0.25);
        EXPECT_EQ(NameOf(picture.sprite), name) << "at " << StateSeconds(animator) << " s";
    }
}

TEST_F(Animating, TransformCurvesOnDescendantsInterpolateLinearly) {
    GameObject& body = GameObject::Create("Body", &character);
    GameObject& head = GameObject::Create("Head", &body);
    // A position no curve in this test mentions, so a curve applied to the animator's own object
    // instead of the named descendant would be noticed at the end.
    character.transform().localPosition = {1, 2, 3};
    AnimatorState anim{"Anim", 4, true, 1, {}};
    anim.curves.push_back({"Body/Head", AnimatedProperty::Position, {Keyframe::At(0, {0, 0, 0}), Keyframe::At(2, {10, -4, 2})}});
    anim.curves.push_back({"Body/Head", AnimatedProperty::Rotation, {Keyframe::Angle(0, 0), Keyframe::Angle(2, 90)}});
    anim.curves.push_back({"Body/Head", AnimatedProperty::Scale, {Keyframe::Uniform(0, 1), Keyframe::At(2, {3, 1, 1})}});
    // Its keys start at 1 s and end at 3 s inside a 4 s state, which leaves time before the first
    // and after the last key. Halfway, at 2 s, x is 6.
    anim.curves.push_back({"Body", AnimatedProperty::Position, {Keyframe::At(1, {5, 5, 0}), Keyframe::At(3, {7, 5, 0})}});
    animator.SetController(MakeController("Sway", {anim}));

    struct Case {
        double seconds;
        Vec3 headPosition;
        float headRotation;
        Vec3 headScale;
        Vec3 bodyPosition;
    };
    // At 0.5 s the head is a quarter of the way between its keys at 0 and 2 s: x is 10 * 0.25 =
    // 2.5, the rotation 90 * 0.25 = 22.5 and the x scale 1 + 2 * 0.25 = 1.5.
    const Case cases[] = {
        {0, {0, 0, 0}, 0, {1, 1, 1}, {5, 5, 0}},  // before its first key a curve holds the first value
        {0.5, {2.5f, -1, 0.5f}, 22.5f, {1.5f, 1, 1}, {5, 5, 0}},
        {2, {10, -4, 2}, 90, {3, 1, 1}, {6, 5, 0}},
        {3.5, {10, -4, 2}, 90, {3, 1, 1}, {7, 5, 0}},  // after its last key it holds the last value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Play takes a fraction of the state, so seconds are divided by its length of 4. It shows
        // the pose at once, which is why the loop needs no steps.
        animator.Play("Anim", 0, c.seconds / 4);
        const Transform& h = head.transform();
        EXPECT_NEAR(h.localPosition.x, c.headPosition.x, 1e-5);
        EXPECT_NEAR(h.localPosition.y, c.headPosition.y, 1e-5);
        EXPECT_NEAR(h.localPosition.z, c.headPosition.z, 1e-5);
        EXPECT_NEAR(h.localRotation, c.headRotation, 1e-4);
        EXPECT_NEAR(h.localScale.x, c.headScale.x, 1e-5);
        EXPECT_NEAR(h.localScale.y, c.headScale.y, 1e-5);
        EXPECT_NEAR(body.transform().localPosition.x, c.bodyPosition.x, 1e-5);
        EXPECT_NEAR(body.transform().localPosition.y, c.bodyPosition.y, 1e-5);
    }
    EXPECT_EQ(character.transform().localPosition, (Vec3{1, 2, 3})) << "only the named objects move";

    // The same through frames: 0.25 s steps from 0.
    animator.Play("Anim");
    // Three steps make 0.75 s, and 0.75 / 2 of the way to 10 is 3.75.
    world.StepFrames(3, 0.25);
    EXPECT_NEAR(head.transform().localPosition.x, 3.75f, 1e-5);
}

TEST_F(Animating, BadCallsAreErrorLinesThatChangeNothing) {
    animator.SetController(dance);
    animator.Play("Anim", 0, 0.3);
    // Compared for exact equality below, since a rejected call must not write a recomputed pose
    // either.
    const float pose = x();
    struct Case {
        const char* what;
        void (*call)(Animator&);
        // Parts the error line has to contain, such as the state asked for, the controller or the
        // object. The rest of the wording is free to change.
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"unknown state", [](Animator& a) { a.Play("Twirl"); }, {"Twirl", "'Dance'", "Character"}},
        {"state names are exact", [](Animator& a) { a.Play("anim"); }, {"'anim'", "'Dance'"}},
        {"layer other than 0", [](Animator& a) { a.Play("Idle", 1, 0); }, {"layer 1"}},
        {"negative time", [](Animator& a) { a.Play("Idle", 0, -0.5); }, {"-0.5", "Idle"}},
        {"time not a number", [](Animator& a) { a.Play("Idle", 0, std::numeric_limits<double>::quiet_NaN()); }, {"Idle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first lets each call be held to exactly one error line of its own.
        world.logSink().Clear();
        c.call(animator);
        auto errors = world.Errors();
        ASSERT_EQ(errors.size(), 1u);
        for (const auto& f : c.fragments) EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
        auto info = animator.GetCurrentStateInfo(0);
        // Several rejected calls name Idle, a state that exists, so a Play that switched state
        // before checking its layer or time would fail here.
        EXPECT_TRUE(info.IsName("Anim"));
        EXPECT_NEAR(info.normalizedTime, 0.3, 1e-12);
        EXPECT_EQ(x(), pose);
    }

    world.logSink().Clear();
    GameObject& bare = GameObject::Create("Bare");
    auto& empty = bare.AddComponent<Animator>();
    empty.Play("Anim");
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("without a controller"), std::string::npos) << world.Errors()[0];
    // An invalid layer gives an empty info as well as an error line. Layer 0 without a controller
    // gives the same empty info but logs nothing, as the first test of the fixture shows.
    EXPECT_EQ(empty.GetCurrentStateInfo(1).length, 0);
    EXPECT_EQ(world.Errors().size(), 2u) << "asking for layer 1 is reported too";
}

TEST(AnimatorBinding, FindsTargetsBuiltAfterItAndWarnsOfMissingOnes) {
    TestWorld world;
    AnimatorState anim{"Anim", 2, true, 1, {}};
    anim.curves.push_back({"Body", AnimatedProperty::Position, {Keyframe::At(0, {3, 0, 0})}});
    auto controller = MakeController("Bob", {anim});
    // A template adds its components before the children: the animator is set up before the
    // object it animates exists.
    world.runtime.resources().RegisterTemplate("Chars/Dancer", [controller](GameObject& root) {
        // The lambda holds the controller by value, so the template keeps it alive for later
        // instances.
        root.AddComponent<Animator>().SetController(controller);
        GameObject::Create("Body", &root);
    });
    GameObject& dancer = Instantiate(Resources::Load<const TemplateDef>("Chars/Dancer"));
    // No step has run since Instantiate. The child made after SetController is already posed, and
    // its absence at that moment was not reported as a warning.
    EXPECT_FLOAT_EQ(dancer.Find("Body")->transform().localPosition.x, 3);
    EXPECT_TRUE(world.logSink().Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(world.Errors().empty());

    GameObject& lone = GameObject::Create("Lone");
    auto& animator = lone.AddComponent<Animator>();
    // Outside a template the missing child is reported straight away, in one warning that names
    // both the path and the controller.
    animator.SetController(controller);
    auto warnings = world.logSink().Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Body'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("'Bob'"), std::string::npos) << warnings[0];

    GameObject::Create("Body", &lone);
    // Looks up the targets again after the hierarchy changed and shows the pose at once.
    animator.Rebind();
    EXPECT_FLOAT_EQ(lone.Find("Body")->transform().localPosition.x, 3);
}

// Animators created, destroyed and disabled from inside the animate step: a sprite target runs
// code of its own while the animators are being advanced.
TEST(AnimatorRegistry, AnimatorsComeAndGoDuringTheAnimateStep) {
    TestWorld world;
    auto controller = MakeController("Dance", {Ramp("Anim", 5)});
    AnimatorState flip = Ramp("Anim", 5);
    flip.curves.push_back({"", AnimatedProperty::Sprite, {Keyframe::Frame(0, MakeSprite("a"))}});
    auto flipController = MakeController("Flip", {flip});

    auto make = [](const char* name, const std::shared_ptr<AnimatorController>& c) -> GameObject& {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<Animator>().SetController(c);
        return o;
    };
    GameObject& a = GameObject::Create("A");
    auto& picture = a.AddComponent<SpriteProbe>();
    // A gets its animator before B and C do, and the values expected below rely on A being
    // advanced first.
    a.AddComponent<Animator>().SetController(flipController);
    GameObject& b = make("B", controller);
    GameObject& c = make("C", controller);
    // Reads as empty once its target is destroyed, which is checked after the second step.
    Ref<Transform> bTransform = &b.transform();
    // B is only marked when destroyed: its memory stays until the end of the step, so its pose
    // can still be read by the hook below, though a Ref reads none at once.
    Transform* bRaw = &b.transform();
    bool watchB = true;
    GameObject* d = nullptr;

    bool armed = false;
    picture.onWrite = [&] {
        if (!armed) return;
        // Disarmed before anything else, so a further sprite write does not destroy, disable and
        // create a second time.
        armed = false;
        Destroy(&b);
        c.GetComponent<Animator>()->SetEnabled(false);
        d = &make("D", controller);
    };
    // Runs after the animators in the same step, before destruction at the end of it.
    std::vector<float> bSeen;
    int otherHookRuns = 0;
    // The lambda refers to local variables, so the hook has to be removed before the test returns.
    int hook = world.runtime.AddFrameHook(FramePhase::Animate, [&] {
        ++otherHookRuns;
        if (watchB) bSeen.push_back(bRaw->localPosition.x);
    });

    world.Step(0.25);
    armed = true;
    world.Step(0.25);  // A advances, then B is destroyed, C disabled and D made
    // B's memory is gone after the step that destroyed it, so the hook must stop reading the raw
    // pointer before the next one.
    watchB = false;
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(a.transform().localPosition.x, 0.5f);
    // One sample from each of the two steps. The second still shows 0.25 because A's write
    // destroyed B before its turn.
    ASSERT_EQ(bSeen.size(), 2u);
    EXPECT_FLOAT_EQ(bSeen[1], 0.25f) << "a destroyed animator is not advanced";
    EXPECT_FALSE(bTransform);
    EXPECT_FLOAT_EQ(c.transform().localPosition.x, 0.25f) << "a disabled one neither";
    EXPECT_FLOAT_EQ(d->transform().localPosition.x, 0) << "a new one starts with the next frame";

    world.Step(0.25);
    EXPECT_FLOAT_EQ(a.transform().localPosition.x, 0.75f);
    EXPECT_FLOAT_EQ(c.transform().localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(d->transform().localPosition.x, 0.25f);
    EXPECT_EQ(otherHookRuns, 3);
    world.runtime.RemoveFrameHook(hook);
}

TEST(AnimatorRegistry, TheLastAnimatorLeavingMidStepSkipsNoOtherHook) {
    TestWorld world;
    GameObject& o = GameObject::Create("Solo");
    auto& picture = o.AddComponent<SpriteProbe>();
    Animator& animator = o.AddComponent<Animator>();
    AnimatorState anim = Ramp("Anim", 5);
    anim.curves.push_back({"", AnimatedProperty::Sprite, {Keyframe::Frame(0, MakeSprite("a"))}});
    animator.SetController(MakeController("Solo", {anim}));
    int runs = 0;
    int hook = world.runtime.AddFrameHook(FramePhase::Animate, [&] { ++runs; });

    world.Step(0.25);
    // Set after the first step, so it runs during the second one: the animator reaches 0.5 s,
    // writes its sprite and disables itself while it is the single one registered.
    picture.onWrite = [&] { animator.SetEnabled(false); };
    for (int i = 0; i < 4; ++i) world.Step(0.25);
    EXPECT_EQ(runs, 5) << "the other animate hook ran in every frame";
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 0.5f);

    // Without this the first write after enabling would disable the animator again. Two more
    // quarter steps then take it from 0.5 to 1.0.
    picture.onWrite = nullptr;
    animator.SetEnabled(true);
    world.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 1.0f) << "an animator enabled again advances again";
    EXPECT_EQ(runs, 7);
    world.runtime.RemoveFrameHook(hook);
}

TEST(AnimatorRegistry, ASpriteTargetThatReplacesTheControllerMidPose) {
    TestWorld world;
    GameObject& o = GameObject::Create("Changer");
    auto& face = o.AddComponent<SpriteProbe>();
    auto& hat = GameObject::Create("Hat", &o).AddComponent<SpriteProbe>();
    Animator& animator = o.AddComponent<Animator>();
    auto controllerWith = [](const char* name, const char* faceSprite, const char* hatSprite) {
        AnimatorState s{"Anim", 1, true, 1, {}};
        s.curves.push_back({"", AnimatedProperty::Sprite, {Keyframe::Frame(0, MakeSprite(faceSprite))}});
        // The hat curve comes after the face curve, so the face write happens while the hat of the
        // same pose is still to be written.
        s.curves.push_back({"Hat", AnimatedProperty::Sprite, {Keyframe::Frame(0, MakeSprite(hatSprite))}});
        return MakeController(name, {s});
    };
    auto second = controllerWith("Second", "face-2", "hat-2");
    bool armed = true;
    face.onWrite = [&] {
        if (!armed) return;
        // SetController writes the face again, and that write calls this function once more.
        // Clearing the flag first ends the recursion.
        armed = false;
        animator.SetController(second);  // the first controller goes: nobody else holds it
    };
    // The controller is passed as a temporary, so replacing it from the face write can release it
    // while its own pose is being applied. The nested call writes face-2 and hat-2, and the outer
    // one must then stop instead of going on to hat-1.
    animator.SetController(controllerWith("First", "face-1", "hat-1"));
    EXPECT_EQ(NameOf(face.sprite), "face-2");
    EXPECT_EQ(NameOf(hat.sprite), "hat-2");
    EXPECT_EQ(hat.writes, 1) << "the stale pose of the first controller was dropped";
    world.Step();
    EXPECT_EQ(NameOf(hat.sprite), "hat-2");
}

}  // namespace
}  // namespace Testing
