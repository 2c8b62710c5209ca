/*
 * Switches between scenes and checks when the change takes effect, what is torn down and who
 * survives it. The registered builders give each scene one root object with a probe, so the shared
 * journal shows the order in which the old scene ends and the new one wakes. Requesting a load
 * only notes it; the active scene changes during a later step. Asynchronous loads hand back an
 * operation through which a test can hold activation, read progress or wait.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Probe.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using namespace Engine;

struct Scenes : ::testing::Test {
    TestWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Scenes() {
        // The builders run later, when a scene is loaded. Copying the pointer is enough for that,
        // since it points to a string literal, which outlives the loop.
        for (const char* name : {"Loading", "Menu"})
            world.runtime.RegisterScene(name, std::string("Assets/Scenes/") + name + ".scene", [this, name](Scene&) {
                GameObject::Create(std::string(name) + "Root").AddComponent<Probe>(journal);
            });
    }
};

TEST_F(Scenes, LoadSceneReplacesTheActiveSceneAtTheNextStep) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    world.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    EXPECT_NE(world.runtime.FindByPathSuffix("LoadingRoot"), nullptr);
    // Leaves only the hooks of the coming switch in the journal.
    journal->clear();

    SceneManager::LoadScene("Assets/Scenes/Menu.scene");  // by path too
    world.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(world.runtime.FindByPathSuffix("LoadingRoot"), nullptr);
    // The old root is disabled and destroyed before the new one wakes. The list ends at OnEnable,
    // as the first Update comes with the next step.
    EXPECT_EQ(*journal, (Journal{"LoadingRoot:OnDisable", "LoadingRoot:OnDestroy", "MenuRoot:Awake", "MenuRoot:OnEnable"}));
    world.Step();
    EXPECT_EQ(journal->back(), "MenuRoot:Update");
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    // Without permission the load climbs to 0.9 and stays there, however many steps follow.
    op.SetAllowSceneActivation(false);
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        EXPECT_GE(op.progress(), last);
        EXPECT_LE(op.progress(), 0.9f);
        last = op.progress();
    }
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    op.SetAllowSceneActivation(true);
    // Giving permission changes nothing by itself; the scene becomes active in the next step.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    world.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(Scenes, UnknownSceneIsAnErrorNamingIt) {
    // LoadScene gives false and LoadSceneAsync an operation that tests false. Each call logs its
    // own error.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[0].find("Nowhere"), std::string::npos);
}

TEST_F(Scenes, PersistentObjectsSurviveSceneChangesWithTheirRoutines) {
    SceneManager::LoadScene("Loading");
    world.Step();
    auto& service = GameObject::Create("Service");
    auto& probe = service.AddComponent<Probe>(journal);
    DontDestroyOnLoad(service);
    int ticks = 0;
    probe.StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForNextFrame();
            ++n;
        }
    }(ticks));
    SceneManager::LoadScene("Menu");
    // The first of these steps replaces the scene, and three ticks show that the routine did not
    // miss even that frame.
    world.StepFrames(3);
    Ref<Probe> ref(&probe);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(&service.scene(), &world.runtime.persistentScene());
}

TEST_F(Scenes, ARoutineWaitsForAnAsyncLoad) {
    auto& o = GameObject::Create("Loader");
    // The load replaces the active scene. An object left in it would be destroyed, and its routine
    // would stop before it could see the load finish.
    DontDestroyOnLoad(o);
    auto& p = o.AddComponent<Probe>(journal);
    bool loaded = false;
    p.StartCoroutine([](bool& done) -> Routine {
        auto op = SceneManager::LoadSceneAsync("Menu");
        op.SetAllowSceneActivation(false);
        auto nearlyLoaded = [op] { return op.progress() >= 0.9f; };
        // Waits for 0.9 and not for completion, because a load without permission does not
        // complete and the routine would wait for good.
        co_await WaitUntil(nearlyLoaded);
        op.SetAllowSceneActivation(true);
        co_await op;
        done = true;
    }(loaded));
    world.StepFrames(10);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

// How a pending asynchronous load gets superseded.
struct SupersedeCase {
    const char* name;
    bool heldAtNinety;  // superseded while held at 0.9, or still loading
    std::function<void()> supersede;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const SupersedeCase& c, std::ostream* out) { *out << c.name; }

class Superseded : public Scenes, public ::testing::WithParamInterface<SupersedeCase> {};

TEST_P(Superseded, TheFirstLoadSettlesAndItsWaiterResumes) {
    const SupersedeCase& c = GetParam();
    auto& o = GameObject::Create("Loader");
    DontDestroyOnLoad(o);
    auto& p = o.AddComponent<Probe>(journal);
    AsyncOperation first = SceneManager::LoadSceneAsync("Loading");
    // Keeps the first load from becoming active by itself, so only the second request can settle
    // it.
    first.SetAllowSceneActivation(false);
    int64_t resumedAt = -1;
    p.StartCoroutine([](AsyncOperation op, int64_t& at) -> Routine {
        co_await op;
        at = Time::frameCount();
    }(first, resumedAt));
    // One step leaves the load below 0.9 and five bring it there. The assertion below checks this,
    // so a change in loading speed fails there and not in the later expectations.
    world.StepFrames(c.heldAtNinety ? 5 : 1);
    const float reached = first.progress();
    ASSERT_EQ(reached >= 0.9f, c.heldAtNinety);

    c.supersede();
    EXPECT_TRUE(first.isDone()) << "settled at once";
    EXPECT_FLOAT_EQ(first.progress(), reached) << "progress 1 is kept for a load whose scene became active";
    // In the held cases the load settles after frame 5 and the waiter resumes in frame 6.
    const int64_t settledAfter = Time::frameCount();
    world.StepFrames(6);
    EXPECT_EQ(resumedAt, settledAfter + 1) << "the waiter resumes in the next continuation step";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(world.runtime.FindByPathSuffix("LoadingRoot"), nullptr) << "the superseded scene is never built";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Superseded,
    ::testing::Values(SupersedeCase{"ByLoadSceneWhileLoading", false, [] { SceneManager::LoadScene("Menu"); }},
                      SupersedeCase{"ByLoadSceneWhileHeld", true, [] { SceneManager::LoadScene("Menu"); }},
                      SupersedeCase{"ByLoadSceneAsyncWhileLoading", false, [] { SceneManager::LoadSceneAsync("Menu"); }},
                      SupersedeCase{"ByLoadSceneAsyncWhileHeld", true, [] { SceneManager::LoadSceneAsync("Menu"); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The unknown name is refused before the pending load is touched, so that load goes on and
// activates its scene as usual.
TEST_F(Scenes, AFailedLoadSupersedesNothing) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Menu");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(op.isDone());
    world.StepFrames(5);
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

}  // namespace
}  // namespace Testing
