/*
 * Checks a set of static helpers area by area: delayed calls, Unix time, reachability, text
 * conversion, rotation, banner height, the Android API level, the walkable surface and event
 * triggers. Many of them take input from the running engine rather than from arguments, so their
 * tests build a world and set the clock, time scale, screen density, device profile or surface
 * there first. The delay and surface tests have fixtures of their own, and the conversions run
 * from tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "MainGame/Services/Utils/NavMeshSurface.h"
#include "MainGame/Services/Utils/ToolUtils.h"
#include "Platform/Device/Device.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::GameObject;
using Engine::Vec3;
using MainGame::Services::Utils::EventTrigger;
using MainGame::Services::Utils::EventTriggerType;
using MainGame::Services::Utils::NavMeshSurface;
using MainGame::Services::Utils::ToolUtils;

// A behaviour to own delayed calls.
class Owner : public Engine::Behaviour {
    ENGINE_TYPE(Owner, Engine::Behaviour, "Testing::ToolUtilsOwner")

public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Calling an empty std::function throws, so an owner without a callback has to be skipped.
        if (onUpdate) onUpdate();
    }
};

// ---- DelayFunction ---------------------------------------------------------------------------

struct Delays : ::testing::Test {
    TestWorld world;
    Owner& owner = GameObject::Create("Owner").AddComponent<Owner>();
    std::vector<int64_t> calls;  // the frame of each call

    // Records the frame number when the call is made, not when it is requested. The closure holds
    // the fixture's pointer and must not outlive it.
    std::function<void()> Note() {
        return [this] { calls.push_back(world.runtime.time().frameCount); };
    }
};

TEST_F(Delays, WithoutADelayTheCallComesOnTheNextFrameNotTheSameOne) {
    // Uses up frame 1, so the request falls in frame 2 and the earliest call in frame 3.
    world.Step();  // started
    owner.onUpdate = [&] {
        owner.onUpdate = nullptr;
        ToolUtils::DelayFunction(owner, Note());
    };
    world.Step();
    EXPECT_TRUE(calls.empty()) << "asked for in frame 2's Update";
    world.Step();
    EXPECT_EQ(calls, std::vector<int64_t>{3});
}

TEST_F(Delays, TheWaitIsScaledGameTime) {
    struct Case {
        float timeScale;
        int framesUntilCalled;  // frames of 0.1 s; 0: never within 100 frames
    };
    // A 0.1 s frame at scale 0.5 adds 0.05 s of game time, so a 0.5 s wait takes 10 frames; at
    // scale 0 it adds nothing and the wait cannot end.
    for (Case c : {Case{1.0f, 5}, Case{0.5f, 10}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.timeScale);
        calls.clear();
        world.runtime.SetTimeScale(c.timeScale);
        Engine::Coroutine handle = ToolUtils::DelayFunction(owner, Note(), 0.5f);
        EXPECT_FALSE(handle.IsDone());
        int frames = 0;
        // The limit of 100 frames is what ends the loop when time stands still.
        while (calls.empty() && frames < 100) {
            world.Step(0.1);
            ++frames;
        }
        // A call that never came leaves frames at 100, which is turned into the table's 0.
        EXPECT_EQ(calls.empty() ? 0 : frames, c.framesUntilCalled);
        if (c.timeScale == 0) {
            // Lets the paused wait run out, so that the handle is done for this case too.
            world.runtime.SetTimeScale(1);
            world.StepFrames(5, 0.1);
            EXPECT_EQ(calls.size(), 1u) << "raising the time scale lets the wait end";
        }
        EXPECT_TRUE(handle.IsDone());
    }
}

TEST_F(Delays, AnOwnerDeactivatedOrDestroyedDuringTheWaitNeverCalls) {
    const std::vector<std::pair<const char*, std::function<void(Owner&)>>> endings = {
        {"destroyed", [](Owner& o) { Engine::Destroy(&o.gameObject()); }},
        {"deactivated", [](Owner& o) { o.gameObject().SetActive(false); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Owner& o = GameObject::Create(name).AddComponent<Owner>();
        // Stepping removes a destroyed owner, after which the plain reference o must not be used;
        // this Ref turns false instead.
        Engine::Ref<Owner> ref(&o);
        bool called = false;
        ToolUtils::DelayFunction(o, [&called] { called = true; }, 0.5f);
        // 0.3 s of the 0.5 s wait has passed when the owner is ended, and the ten frames after
        // that go well beyond the time of the call.
        world.StepFrames(3, 0.1);
        end(o);
        world.StepFrames(10, 0.1);
        // Only the deactivated owner still exists here. Ten more frames after it is active again
        // show that the wait does not pick up where it left off.
        if (ref) ref->gameObject().SetActive(true);  // a stopped routine stays stopped
        world.StepFrames(10, 0.1);
        EXPECT_FALSE(called);
    }
}

TEST_F(Delays, AnEmptyFunctionWaitsAndDoesNothing) {
    Engine::Coroutine handle = ToolUtils::DelayFunction(owner, {}, 0.2f);
    world.Step(0.1);
    EXPECT_FALSE(handle.IsDone());
    world.Step(0.1);
    // By now 0.3 s has passed, so the check does not depend on two steps of 0.1 adding up to 0.2
    // exactly.
    world.Step(0.1);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(world.Exceptions().empty());
    EXPECT_TRUE(world.Errors().empty());
}

// ---- Unix time and reachability --------------------------------------------------------------

TEST(ToolUtilsClock, UnixSecondsDropTheFractionAndStepAtEachSecondBoundary) {
    TestWorld world;
    const double start = 1767225600.0;  // 2026-01-01T00:00:00Z
    // Doubles of this size are about 0.00000024 apart, so start + 0.999999 stays distinct from the
    // next whole second and must still be cut down to start.
    const std::vector<std::pair<double, int64_t>> cases = {
        {start, 1767225600}, {start + 0.5, 1767225600}, {start + 0.999999, 1767225600},
        {start + 1.0, 1767225601}, {start + 1.75, 1767225601}, {start + 59.0, 1767225659},
    };
    for (auto [clock, expected] : cases) {
        world.clock().Set(clock);
        EXPECT_EQ(ToolUtils::GetCurrentUnixTimestampSeconds(), expected) << std::fixed << clock;
    }
    world.clock().Set(start + 0.25);
    // Stepping also moves the clock: 0.25 + 31 = 31.25 s after the start, which reads as 31 once
    // the fraction is dropped.
    world.Step(31.0);  // a scenario's wait
    EXPECT_EQ(ToolUtils::GetCurrentUnixTimestampSeconds(), 1767225631);
}

TEST(ToolUtilsNetwork, CarrierDataAndLocalNetworksCountAsReachable) {
    TestWorld world;
    using R = Engine::NetworkReachability;
    for (auto [reachability, expected] : {std::pair{R::NotReachable, false}, std::pair{R::ReachableViaCarrierDataNetwork, true},
                                          std::pair{R::ReachableViaLocalAreaNetwork, true}}) {
        Engine::Application::SetInternetReachability(reachability);
        EXPECT_EQ(ToolUtils::IsInternetAvailable(), expected) << static_cast<int>(reachability);
    }
}

// ---- conversions -----------------------------------------------------------------------------

TEST(ToolUtilsText, TimeStrings) {
    struct Case {
        int timer;
        const char* seperator;
        bool hour, minute, second;
        const char* expected;
    };
    // 3725 is 1 × 3600 + 2 × 60 + 5. A part that is switched off is dropped, not carried into the
    // next, so without hours the result is 02:05 and not 62:05. Two digits are a minimum, so 100
    // hours keep all three. For -65, integer division gives -1 and the remainder is -5, so both
    // parts carry the sign.
    const Case cases[] = {
        {3725, " : ", true, true, true, "01 : 02 : 05"},
        {0, " : ", true, true, true, "00 : 00 : 00"},
        {59, ":", true, true, true, "00:00:59"},
        {3725, ":", false, true, true, "02:05"},
        {3725, ":", true, true, false, "01:02"},
        {3725, ":", true, false, true, "0105"},  // no separator after the hours without minutes
        {3725, ":", false, false, true, "05"},
        {360000, ":", true, true, true, "100:00:00"},
        {-65, ":", false, true, true, "-01:-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolUtils::ConvertIntToTimeString(c.timer, c.seperator, c.hour, c.minute, c.second), c.expected) << c.timer;
    // The defaults are the " : " separator with all three parts shown.
    EXPECT_EQ(ToolUtils::ConvertIntToTimeString(3725), "01 : 02 : 05");
}

TEST(ToolUtilsText, SplitsDropEmptyPiecesAndNameTheOnesThatDoNotParse) {
    Engine::ScopedLogCapture log;
    EXPECT_EQ(ToolUtils::SplitStringToArrayInt("1,2,,3,", ','), (std::vector<int>{1, 2, 3}));
    // Spaces around a number and a leading plus sign are accepted.
    EXPECT_EQ(ToolUtils::SplitStringToArrayInt("-4; +5 ;6", ';'), (std::vector<int>{-4, 5, 6}));
    EXPECT_EQ(ToolUtils::SplitStringToArrayInt("", ','), std::vector<int>{});
    EXPECT_EQ(ToolUtils::SplitStringToArrayBool("True,false,,TRUE", ','), (std::vector<bool>{true, false, true}));
    // Empty pieces are dropped silently; only text that is present but does not parse is reported.
    EXPECT_TRUE(log.sink().Lines().empty());

    // 99999999999 is beyond the int range, so it is reported and left out like x2, not clamped;
    // the good pieces keep their order.
    EXPECT_EQ(ToolUtils::SplitStringToArrayInt("1,x2,99999999999,3", ','), (std::vector<int>{1, 3}));
    EXPECT_EQ(ToolUtils::SplitStringToArrayBool("yes,False", ','), std::vector<bool>{false});
    // The log has collected the errors of both calls in order: two from the integers, then one
    // from the booleans.
    const auto errors = log.sink().Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"x2\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"99999999999\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("\"yes\""), std::string::npos) << errors[2];
}

TEST(ToolUtilsGeometry, RotatesAboutAnyAxisInDegrees) {
    struct Case {
        Vec3 vector;
        float angle;
        Vec3 axis;
        Vec3 expected;
    };
    // The turn follows the cross product of axis and vector: about +Y, +Z goes to +X, and about
    // +Z, +X goes to +Y. A third of a turn about the diagonal moves each component one place
    // along, from (1, 2, 3) to (3, 1, 2).
    const Case cases[] = {
        {{0, 0, 1}, 90, {0, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, 90, {0, 0, 1}, {0, 1, 0}},
        {{1, 0, 0}, 180, {0, 0, 5}, {-1, 0, 0}},  // the axis's length does not matter
        {{1, 2, 3}, 360, {1, 1, 0}, {1, 2, 3}},
        {{1, 2, 3}, 120, {1, 1, 1}, {3, 1, 2}},   // a third of a turn about the diagonal
        {{1, 2, 3}, 45, {0, 0, 0}, {1, 2, 3}},    // no axis, no turn
    };
    for (const Case& c : cases) {
        const Vec3 r = ToolUtils::GetVectorByRotateVectorWithAngle(c.vector, c.angle, c.axis);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.angle;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.angle;
        EXPECT_NEAR(r.z, c.expected.z, 1e-5f) << c.angle;
    }
}

TEST(ToolUtilsScreen, BannerHeightRoundsTiesToEven) {
    TestWorld world;
    // The height is the density × 0.375. 420 gives 157.5 and goes up to 158, while 412 gives 154.5
    // and goes down to 154; rounding halves up would make that 155.
    const std::vector<std::pair<float, float>> cases = {
        {160, 60}, {420, 158}, {412, 154}, {401, 150}, {403, 151}, {480, 180},
    };
    for (auto [dpi, expected] : cases) {
        world.runtime.app().screenDpi = dpi;
        EXPECT_EQ(ToolUtils::GetBannerHeight(), expected) << dpi;
    }
}

TEST(ToolUtilsDevice, TheOsApiLevelComesFromTheAndroidBridge) {
    TestWorld world;
    EXPECT_EQ(ToolUtils::GetSDKVersionInt(), 0) << "no device to ask";
    {
        Platform::DeviceProfile profile;
        profile.android.apiLevel = 29;
        // The device lasts to the end of this block, so it is gone before the next one is made.
        Platform::Device device(world.runtime, profile);
        EXPECT_EQ(ToolUtils::GetSDKVersionInt(), 29);
        EXPECT_EQ(device.android().liveObjects(), 0) << "the class object is released";
    }
    world.logSink().Clear();
    {
        Platform::DeviceProfile profile;
        profile.android.present = false;  // off Android
        Platform::Device device(world.runtime, profile);
        // Cleared again after the device is built, so that the single error counted below can come
        // only from the call.
        world.logSink().Clear();
        EXPECT_EQ(ToolUtils::GetSDKVersionInt(), 0);
        ASSERT_EQ(world.Errors().size(), 1u);
        EXPECT_NE(world.Errors()[0].find("GetSDKVersionInt"), std::string::npos) << world.Errors()[0];
    }
}

// ---- the walkable area -----------------------------------------------------------------------

struct Walkable : ::testing::Test {
    TestWorld world;
    // Declared after the world because its object is created in it.
    NavMeshSurface& surface = GameObject::Create("Ground").AddComponent<NavMeshSurface>();

    Walkable() {
        // A 10 × 10 square on the ground, and a strip of another area beside it.
        surface.triangles = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, 0},
                             {{0, 0, 0}, {10, 0, 10}, {0, 0, 10}, 0},
                             {{20, 0, 0}, {30, 0, 0}, {30, 0, 10}, 3}};
    }
};

TEST_F(Walkable, TheClosestPointIsTheNearestWalkablePointWithinTheRadius) {
    struct Case {
        Vec3 position;
        float radius;
        std::optional<Vec3> expected;
    };
    // The point (-3, 0, -4) is √(9 + 16) = 5 from the corner, so the radius is inclusive: 5 finds
    // it and 4.9 does not. The last point is only 1 above the strip, but the nearest walkable
    // edge, at x = 10, is 15 away.
    const Case cases[] = {
        {{3, 2, 4}, 5, Vec3{3, 0, 4}},     // above the face
        {{-2, 0, 5}, 5, Vec3{0, 0, 5}},    // beside an edge
        {{-3, 0, -4}, 5, Vec3{0, 0, 0}},   // off a corner, exactly at the radius
        {{-3, 0, -4}, 4.9f, std::nullopt},
        {{3, 7, 4}, 5, std::nullopt},      // too high above it
        {{25, 1, 5}, 5, std::nullopt},     // over an area outside the walkable mask
    };
    for (const Case& c : cases) {
        const auto r = ToolUtils::GetClosestPointValidOnNavmesh(c.position, c.radius);
        // Has to be an assertion that ends the test, because the lines below dereference both
        // optionals.
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.position.x << "," << c.position.y << "," << c.position.z;
        if (!r) continue;
        EXPECT_NEAR(r->x, c.expected->x, 1e-5f);
        EXPECT_NEAR(r->y, c.expected->y, 1e-5f);
        EXPECT_NEAR(r->z, c.expected->z, 1e-5f);
    }
    surface.gameObject().SetActive(false);
    EXPECT_FALSE(ToolUtils::GetClosestPointValidOnNavmesh({3, 0, 4}, 5)) << "an inactive surface is not walkable";
}

TEST_F(Walkable, RandomLocationsLieOnTheSurfaceNearTheOriginOrAreZeroFarFromIt) {
    // A fixed seed makes the fifty points the same in every run.
    Engine::Random::InitState(7);
    const Vec3 origin{5, 0, 5};
    for (int i = 0; i < 50; ++i) {
        const Vec3 p = ToolUtils::RandomNavmeshLocation(origin, 2);
        EXPECT_EQ(p.y, 0);
        EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.z >= 0 && p.z <= 10) << p.x << "," << p.z;
        const Vec3 d = p - origin;
        // The distance allowed is twice the radius passed in, plus a little for rounding.
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 4.0f + 1e-4f);
    }
    // The square's nearest corner is about 127 away, far outside the radius. This helper reports
    // finding nothing as the zero vector, where the closest-point one returns an empty optional.
    const Vec3 far = ToolUtils::RandomNavmeshLocation({100, 0, 100}, 2);
    EXPECT_EQ(far, (Vec3{0, 0, 0}));
}

// ---- event triggers --------------------------------------------------------------------------

TEST(ToolUtilsTriggers, TheAddedTriggerCallsItsActionForItsEventTypeOnly) {
    TestWorld world;
    auto& canvas = GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& button = GameObject::CreateWith<Engine::RectTransform>("Button", &canvas);
    auto& rt = *button.transformAs<Engine::RectTransform>();
    // With anchors and pivot at the corner, position and size give the covered area directly: 100
    // to 300 on both axes. The tap at (150, 150) is inside it and the one at (500, 900) outside.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {100, 100};
    rt.sizeDelta = {200, 200};
    button.AddComponent<Engine::Image>();
    auto& selectable = button.AddComponent<Engine::Selectable>();

    std::vector<std::string> events;
    EventTrigger& trigger = ToolUtils::AddTriggersEvents(selectable, EventTriggerType::PointerClick,
                                                         [&](Engine::PointerEventData&) { events.push_back("click"); });
    // Without an action the trigger gets no entry. The first trigger still holds its one entry, so
    // the second call added a component of its own and did not reuse the first.
    EventTrigger& bare = ToolUtils::AddTriggersEvents(selectable, EventTriggerType::PointerDown);
    EXPECT_EQ(&trigger.gameObject(), &button);
    EXPECT_EQ(trigger.triggers.size(), 1u);
    EXPECT_TRUE(bare.triggers.empty());

    world.Step();
    // The tap is only queued here; the following step delivers it.
    Engine::EventSystem::current().QueueTap({150, 150});
    world.Step();
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    Engine::EventSystem::current().QueueTap({500, 900});  // beside it
    world.Step();
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace Testing
