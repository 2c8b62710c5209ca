/*
 * Drives objects through creation, activation, stepping and destruction, and compares the lines
 * their Probes write to a shared Journal with the expected order. Awake, OnEnable and a
 * SetActive(false) that disables act inside the call, while Start, Update and the hooks of
 * destroyed objects wait for a step; most expectations rest on that split. Later tests create or
 * move objects while others are being torn down, and check that creation and destruction hooks
 * still pair up. The rest covers references to destroyed objects, the hierarchy, type lookup and
 * frame hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "Engine/Core/Runtime.h"
#include "Probe.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Destroy;
using Engine::GameObject;

// A parent A with a child B, each carrying a probe.
struct Pair {
    TestWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Probe* pa = nullptr;
    Probe* pb = nullptr;

    // `active` applies to A alone. B is active in itself, but under an inactive A it stays asleep
    // too, so Make(false) leaves the journal empty.
    void Make(bool active) {
        a = &GameObject::Create("A", nullptr, active);
        pa = &a->AddComponent<Probe>(journal);
        b = &GameObject::Create("B", a);
        pb = &b->AddComponent<Probe>(journal);
    }
    void MakeStarted() {
        Make(true);
        // This step runs Start and the first Update of both probes. Clearing the journal
        // afterwards leaves only what the case itself causes.
        world.Step();
        journal->clear();
    }
};

struct HookCase {
    const char* name;
    std::function<void(Pair&)> act;
    Journal expected;
};

class HookOrder : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, RunsHooksInOrder) {
    Pair p;
    GetParam().act(p);
    // Compared while `p` is still alive, so hooks run by the shutdown of its world are not part of
    // the expected list.
    EXPECT_EQ(*p.journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, HookOrder,
    ::testing::Values(
        HookCase{"CreateActive", [](Pair& p) { p.Make(true); },
                 {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}},
        HookCase{"FirstStepStartsBeforeAnyUpdate",
                 [](Pair& p) {
                     p.Make(true);
                     p.journal->clear();
                     // Two frames are needed to show both rules: all Starts come before the first
                     // Update, and the second frame brings no further Start.
                     p.world.StepFrames(2);
                 },
                 {"A:Start", "B:Start", "A:Update", "B:Update", "A:Update", "B:Update"}},
        HookCase{"CreateInactiveRunsNothing", [](Pair& p) { p.Make(false); }, {}},
        HookCase{"ActivateLater",
                 [](Pair& p) {
                     p.Make(false);
                     // Activation goes down the tree one object at a time: A gets both Awake and
                     // OnEnable before B gets its Awake.
                     p.a->SetActive(true);
                 },
                 {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}},
        HookCase{"DeactivateParent",
                 [](Pair& p) {
                     p.MakeStarted();
                     p.a->SetActive(false);
                     p.world.Step();
                 },
                 {"A:OnDisable", "B:OnDisable"}},
        HookCase{"ReactivateDoesNotAwakeOrStartAgain",
                 [](Pair& p) {
                     p.MakeStarted();
                     p.a->SetActive(false);
                     p.a->SetActive(true);
                     p.world.Step();
                 },
                 {"A:OnDisable", "B:OnDisable", "A:OnEnable", "B:OnEnable", "A:Update", "B:Update"}},
        HookCase{"ChildInactiveSelfStaysQuietWhenParentActivates",
                 [](Pair& p) {
                     p.MakeStarted();
                     // B is switched off by its own flag first, so toggling A afterwards must
                     // neither disable it a second time nor enable it.
                     p.b->SetActive(false);
                     p.a->SetActive(false);
                     p.a->SetActive(true);
                 },
                 {"B:OnDisable", "A:OnDisable", "A:OnEnable"}},
        HookCase{"DisableOneBehaviour",
                 [](Pair& p) {
                     p.MakeStarted();
                     p.pb->SetEnabled(false);
                     p.world.Step();
                 },
                 {"B:OnDisable", "A:Update"}},
        HookCase{"DestroyIsDeferredToTheEndOfTheStep",
                 [](Pair& p) {
                     p.MakeStarted();
                     Destroy(p.a);
                     // The marker lands before the hooks, which proves that Destroy itself ran
                     // none. The step that follows gives the marked tree no Update, and disables
                     // the whole tree before the first OnDestroy.
                     p.journal->push_back("marked");
                     p.world.Step();
                 },
                 {"marked", "A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy"}},
        HookCase{"DestroyNeverAwokenObjectRunsNoHooks",
                 [](Pair& p) {
                     p.Make(false);
                     Destroy(p.a);
                     p.world.Step();
                 },
                 {}},
        HookCase{"DestroyComponentOnly",
                 [](Pair& p) {
                     p.MakeStarted();
                     Destroy(p.pb);
                     // In this step A still updates, and B's probe is disabled and destroyed after
                     // that. The second step shows A carrying on alone.
                     p.world.Step();
                     p.world.Step();
                 },
                 {"A:Update", "B:OnDisable", "B:OnDestroy", "A:Update"}},
        HookCase{"DisabledBehaviourIsAwokenButNotEnabled",
                 [](Pair& p) {
                     auto& o = GameObject::Create("C", nullptr, false);
                     auto& probe = o.AddComponent<Probe>(p.journal);
                     // Disabled before its object is activated, so activation brings Awake without
                     // OnEnable, and the next step gives neither Start nor Update. Enabling it
                     // later runs OnEnable at once and leaves Start to the following step.
                     probe.SetEnabled(false);
                     o.SetActive(true);
                     p.world.Step();
                     probe.SetEnabled(true);
                     p.world.Step();
                 },
                 {"C:Awake", "C:OnEnable", "C:Start", "C:Update"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Lifecycle, TemplateRunsHooksOnlyOnceTheTreeIsWhole) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    // Hooks are held back until this builder returns. That is why onAwake can be set after
    // AddComponent and still run, and why it counts one child although the child is added last.
    world.runtime.resources().RegisterTemplate("Prefabs/Holder", [journal](GameObject& root) {
        auto& probe = root.AddComponent<Probe>(journal);
        probe.onAwake = [journal, &root] { journal->push_back("children=" + std::to_string(root.childCount())); };
        GameObject::Create("Child", &root).AddComponent<Probe>(journal);
    });
    auto tmpl = Engine::Resources::Load<const Engine::TemplateDef>("Prefabs/Holder");
    ASSERT_TRUE(tmpl);
    auto& root = Engine::Instantiate(tmpl);
    // The object is named after the last part of the template path.
    EXPECT_EQ(root.name(), "Holder");
    EXPECT_EQ(*journal, (Journal{"Holder:Awake", "children=1", "Holder:OnEnable", "Child:Awake", "Child:OnEnable"}));
    // A path with no registered template loads as an empty handle and does not throw.
    EXPECT_FALSE(Engine::Resources::Load<const Engine::TemplateDef>("Prefabs/Missing"));
}

TEST(Lifecycle, InstantiateInsideAwakeFinishesBeforeReturning) {
    // A loader that copies services in its own Awake sees each one initialised in turn.
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    for (const char* name : {"First", "Second"})
        world.runtime.resources().RegisterTemplate(name, [journal](GameObject& root) { root.AddComponent<Probe>(journal); });
    auto& loader = GameObject::Create("Loader");
    auto& probe = loader.AddComponent<Probe>(journal);
    (void)probe;
    journal->clear();
    // Created inactive so that onAwake can be set in time; on an active object AddComponent would
    // run Awake before returning.
    auto& holder = GameObject::Create("Holder", nullptr, false);
    auto& p = holder.AddComponent<Probe>(journal);
    p.onAwake = [journal] {
        Engine::Instantiate(Engine::Resources::Load<const Engine::TemplateDef>("First"));
        // Falls between the two services in the journal only if the first Instantiate ran Awake
        // and OnEnable before it returned. Holder's own OnEnable comes last, as its Awake encloses
        // both calls.
        journal->push_back("between");
        Engine::Instantiate(Engine::Resources::Load<const Engine::TemplateDef>("Second"));
    };
    holder.SetActive(true);
    EXPECT_EQ(*journal, (Journal{"Holder:Awake", "First:Awake", "First:OnEnable", "between", "Second:Awake", "Second:OnEnable",
                                 "Holder:OnEnable"}));
}

TEST(Lifecycle, ObjectsAddedDuringAStepRunFromTheNext) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto& spawner = GameObject::Create("Spawner").AddComponent<Probe>(journal);
    bool spawned = false;
    spawner.onUpdate = [&] {
        // Without this guard each frame would add another "Late".
        if (spawned) return;
        spawned = true;
        GameObject::Create("Late").AddComponent<Probe>(journal);
    };
    world.Step();
    world.Step();
    // Late wakes inside the spawner's Update, but its Start waits for the second step, where it
    // comes ahead of the spawner's Update. Late's own first Update follows in that same step.
    EXPECT_EQ(*journal, (Journal{"Spawner:Awake", "Spawner:OnEnable", "Spawner:Start", "Spawner:Update", "Late:Awake",
                                 "Late:OnEnable", "Late:Start", "Spawner:Update", "Late:Update"}));
}

TEST(Lifecycle, HooksThatDestroyOrDisableOthersMidStepAreSafe) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto& first = GameObject::Create("First").AddComponent<Probe>(journal);
    auto& second = GameObject::Create("Second");
    auto& third = GameObject::Create("Third");
    second.AddComponent<Probe>(journal);
    third.AddComponent<Probe>(journal);
    world.Step();
    journal->clear();
    bool once = false;
    first.onUpdate = [&] {
        // std::exchange returns the old value: false on the first frame, so the body runs, and
        // true from then on.
        if (std::exchange(once, true)) return;
        Destroy(&second);
        third.SetActive(false);
    };
    world.Step();
    world.Step();
    // Destroy was called first, yet Third's line comes first: SetActive(false) runs OnDisable on
    // the spot, while Second's hooks wait for the end of the step. Neither of them gets an Update
    // in the step where it was destroyed or switched off.
    EXPECT_EQ(*journal, (Journal{"First:Update", "Third:OnDisable", "Second:OnDisable", "Second:OnDestroy", "First:Update"}));
}

TEST(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto& bad = GameObject::Create("Bad").AddComponent<Probe>(journal);
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    GameObject::Create("Good").AddComponent<Probe>(journal);
    world.Step();
    // Good was created after Bad and updates after it, so its line can only be last if the throw
    // did not cut the frame short.
    EXPECT_EQ(journal->back(), "Good:Update");
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_NE(world.Exceptions()[0].find("boom"), std::string::npos);
    EXPECT_NE(world.Exceptions()[0].find("Bad"), std::string::npos);
}

TEST(Lifecycle, PauseAndResumeReachActiveBehaviours) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    GameObject::Create("On").AddComponent<Probe>(journal);
    // Inactive, so it must get neither the pause nor the resume; a line from it would break the
    // comparison below.
    GameObject::Create("Off", nullptr, false).AddComponent<Probe>(journal);
    world.Step();
    journal->clear();
    world.runtime.NotifyApplicationPause(true);
    EXPECT_TRUE(journal->empty()) << "delivered in the step, not in the call";
    world.Step();
    EXPECT_TRUE(Engine::Application::isPaused());
    world.runtime.NotifyApplicationPause(false);
    world.Step();
    // The step that delivers the pause runs no frame of the game; the first frame back starts
    // with the resume.
    EXPECT_EQ(*journal, (Journal{"On:Pause", "On:Resume", "On:Update"}));
    EXPECT_FALSE(Engine::Application::isPaused());
}

// --- objects made while others are being destroyed ---------------------------------------------

// Every object that got its creation hook gets its destruction hook before it is freed, and
// every enable is matched by a disable: what an enable hook registered is always undone.
void ExpectBalanced(const Journal& journal) {
    std::map<std::string, std::map<std::string, int>> hooks;  // label -> hook -> count
    for (const std::string& line : journal) {
        // Splits at the first colon, so "Spawn:OnEnable" counts under label "Spawn", hook
        // "OnEnable". Objects that share a name are added together.
        auto colon = line.find(':');
        ++hooks[line.substr(0, colon)][line.substr(colon + 1)];
    }
    for (auto& [label, count] : hooks) {
        // operator[] adds a missing hook as 0, so an object that never woke balances as 0 against
        // 0, while Awake without OnDestroy fails as 1 against 0.
        EXPECT_EQ(count["Awake"], count["OnDestroy"]) << label << " woke but was freed without OnDestroy";
        EXPECT_EQ(count["OnEnable"], count["OnDisable"]) << label << " was enabled but freed without OnDisable";
    }
}

// An old scene with a dying tree (Dying/DyingChild), a persistent Keeper, and a new scene.
struct Teardown {
    // Held in an optional so that a test can shut the world down with reset() and still read the
    // journal afterwards.
    std::optional<TestWorld> world{std::in_place};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    GameObject* dying = nullptr;
    GameObject* dyingChild = nullptr;
    GameObject* keeper = nullptr;
    Probe* dyingProbe = nullptr;
    Probe* childProbe = nullptr;
    // Unlike the raw pointers above, this can be asked after the object has died whether it still
    // exists.
    Engine::Ref<GameObject> spawn;

    Teardown() {
        // The builder runs on each load of "Old" and points these members at the new objects, so
        // callbacks set on the earlier probes are not carried over. It captures `this`, so the
        // fixture must stay where it was constructed.
        world->runtime.RegisterScene("Old", "Old.scene", [this](Engine::Scene&) {
            dying = &GameObject::Create("Dying");
            dyingProbe = &dying->AddComponent<Probe>(journal);
            dyingChild = &GameObject::Create("DyingChild", dying);
            childProbe = &dyingChild->AddComponent<Probe>(journal);
        });
        world->runtime.RegisterScene("New", "New.scene", [this](Engine::Scene&) { GameObject::Create("NewRoot").AddComponent<Probe>(journal); });
        keeper = &GameObject::Create("Keeper");
        keeper->AddComponent<Probe>(journal);
        Engine::DontDestroyOnLoad(*keeper);
        Engine::SceneManager::LoadScene("Old");
        // Once this step is done the builder has run; before that, the pointers to the dying tree
        // are still null.
        world->Step();
    }
    // Makes the "Spawn" object with a probe under `parent`; with persist, its Awake moves it
    // to the persistent scene, as a service does.
    void Spawn(GameObject* parent, bool persist = false) {
        // Created inactive so that the persist callback is in place before Awake. SetActive then
        // wakes the object, unless the place or moment it was made in forbids that, which is what
        // the cases tell apart.
        auto& o = GameObject::Create("Spawn", parent, false);
        auto& probe = o.AddComponent<Probe>(journal);
        // `o` refers to the object itself and not to a local, so the captured reference stays good
        // after Spawn returns.
        if (persist) probe.onAwake = [&o] { Engine::DontDestroyOnLoad(o); };
        spawn = Engine::Ref<GameObject>(&o);
        o.SetActive(true);
    }
    bool Saw(const std::string& line) const { return std::find(journal->begin(), journal->end(), line) != journal->end(); }
};

enum class Trigger { Destroy, SceneChange, Shutdown };

struct SpawnCase {
    const char* name;
    Trigger trigger;
    bool fromDisable;  // spawned by OnDisable, else by OnDestroy
    std::function<void(Teardown&)> spawn;
    // When false, neither Awake nor OnEnable may run, and so OnDisable and OnDestroy must not run
    // either.
    bool woken;  // whether the spawned object gets its creation and enable hooks
};

void PrintTo(const SpawnCase& c, std::ostream* out) { *out << c.name; }

class SpawnedDuringTeardown : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnedDuringTeardown, IsEitherNeverWokenOrLivesAndDiesWithItsHooks) {
    const SpawnCase& c = GetParam();
    Teardown t;
    bool once = false;
    // The probe stores a copy of this function, but every copy shares `once` by reference, so a
    // case spawns one object at most.
    std::function<void()> spawnOnce = [&] {
        if (!std::exchange(once, true)) c.spawn(t);
    };
    (c.fromDisable ? t.childProbe->onDisable : t.childProbe->onDestroy) = spawnOnce;

    if (c.trigger == Trigger::Destroy) Destroy(t.dying);
    if (c.trigger == Trigger::SceneChange) Engine::SceneManager::LoadScene("New");
    if (c.trigger == Trigger::Shutdown) {
        // Here the hooks, and with them the spawn, run while the world is being destroyed.
        t.world.reset();
    } else {
        // The first frames carry out the destruction or scene change; the later ones give a
        // surviving object time for its Start and Update.
        t.world->StepFrames(3);
        ASSERT_TRUE(once);
        EXPECT_EQ(t.Saw("Spawn:Awake"), c.woken);
        EXPECT_EQ(t.Saw("Spawn:OnEnable"), c.woken);
        if (c.woken) {
            EXPECT_TRUE(t.spawn) << "an object made outside the dying tree lives on";
            EXPECT_TRUE(t.Saw("Spawn:Update"));
        } else {
            EXPECT_FALSE(t.spawn) << "an object made under a dying parent belongs to the dying tree";
            // Besides the reference reading none, a search by path must not find the object.
            EXPECT_EQ(t.world->runtime.FindByPathSuffix("Spawn"), nullptr);
        }
        // Objects that belong to a scene die with this change, and persistent ones with the reset
        // below, so both ways out are covered by the balance check.
        t.world->runtime.LoadScene("Old");  // one more change, then shutdown: everything goes
        t.world->StepFrames(2);
        t.world.reset();
    }
    ASSERT_TRUE(once);
    // With the world gone there is no later frame in which to look for the object, so only the
    // journal can tell whether it was woken.
    if (c.trigger == Trigger::Shutdown) {
        EXPECT_EQ(t.Saw("Spawn:Awake"), c.woken);
    }
    ExpectBalanced(*t.journal);
}

// The parent decides the outcome. Under a dying object the spawn is never woken; at the root or
// under Keeper, which is persistent, it wakes and lives on. Shutdown overrides this, since nothing
// outlives it: even a spawn under Keeper stays asleep.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, SpawnedDuringTeardown,
    ::testing::Values(
        SpawnCase{"UnderTheDyingObjectFromOnDisable", Trigger::Destroy, true, [](Teardown& td) { td.Spawn(td.dying); }, false},
        SpawnCase{"UnderTheDyingObjectFromOnDestroy", Trigger::Destroy, false, [](Teardown& td) { td.Spawn(td.dying); }, false},
        SpawnCase{"UnderTheDyingChild", Trigger::Destroy, false, [](Teardown& td) { td.Spawn(td.dyingChild); }, false},
        SpawnCase{"AtTheRootWhenOneObjectDies", Trigger::Destroy, false, [](Teardown& td) { td.Spawn(nullptr); }, true},
        SpawnCase{"UnderTheOldSceneDuringASceneChange", Trigger::SceneChange, true, [](Teardown& td) { td.Spawn(td.dying); }, false},
        SpawnCase{"AtTheRootDuringASceneChangeJoinsTheNewScene", Trigger::SceneChange, false,
                  [](Teardown& td) { td.Spawn(nullptr); }, true},
        SpawnCase{"AsAServiceDuringASceneChange", Trigger::SceneChange, false, [](Teardown& td) { td.Spawn(nullptr, true); },
                  true},
        SpawnCase{"UnderAPersistentObjectDuringASceneChange", Trigger::SceneChange, true,
                  [](Teardown& td) { td.Spawn(td.keeper); }, true},
        SpawnCase{"AnywhereAtShutdown", Trigger::Shutdown, false, [](Teardown& td) { td.Spawn(nullptr); }, false},
        SpawnCase{"UnderAPersistentObjectAtShutdown", Trigger::Shutdown, true, [](Teardown& td) { td.Spawn(td.keeper); },
                  false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Lifecycle, ASpawnedServiceSurvivesLaterSceneChanges) {
    Teardown t;
    t.childProbe->onDestroy = [&] { t.Spawn(nullptr, true); };
    Engine::SceneManager::LoadScene("New");
    // One step carries out the change: the old tree gets its OnDestroy, which spawns the service,
    // and the service's Awake moves it to the persistent scene.
    t.world->Step();
    ASSERT_TRUE(t.spawn);
    EXPECT_EQ(&t.spawn->scene(), &t.world->runtime.persistentScene());
    Engine::SceneManager::LoadScene("Old");
    // This second change would take the service along if it had been left in the scene "New".
    t.world->StepFrames(2);
    EXPECT_TRUE(t.spawn);
    EXPECT_FALSE(t.Saw("Spawn:OnDestroy"));
}

TEST(Lifecycle, ALiveObjectMovedUnderADyingOneGetsItsHooksBeforeItIsFreed) {
    Teardown t;
    auto& mover = GameObject::Create("Moved");
    mover.AddComponent<Probe>(t.journal);
    Engine::Ref<GameObject> moved(&mover);
    // A parent's OnDestroy runs before its child's, so DyingChild still exists here. The rest of
    // the tree has already been disabled by then, yet the newcomer must still get its own
    // OnDisable before OnDestroy.
    t.dyingProbe->onDestroy = [&] { mover.SetParent(t.dyingChild); };
    Destroy(t.dying);
    t.world->Step();
    EXPECT_FALSE(moved) << "it joined the dying tree";
    EXPECT_TRUE(t.Saw("Moved:OnDisable"));
    EXPECT_TRUE(t.Saw("Moved:OnDestroy"));
    // Shutdown comes before the balance check because Keeper is still alive, and its Awake would
    // have no OnDestroy to match it.
    t.world.reset();
    ExpectBalanced(*t.journal);
}

// --- references ---------------------------------------------------------------------------------

class IService {
public:
    virtual ~IService() = default;
    virtual int Answer() const = 0;
};

// IService is a second base that knows nothing of the engine, and its part of the object lies at
// another address than the Behaviour part. A reference through the interface has to cope with
// both.
class Service : public Engine::Behaviour, public IService {
    ENGINE_TYPE(Service, Engine::Behaviour, "Testing::Service")
public:
    int Answer() const override { return 42; }
};

TEST(Ref, ReadsNoneFromTheMomentOfDestroyAndIsNeverRevived) {
    TestWorld world;
    auto& o = GameObject::Create("S");
    auto& s = o.AddComponent<Service>();
    Engine::Ref<Service> byClass(&s);
    Engine::Ref<IService> byInterface(&s);
    Engine::Ref<GameObject> object(&o);
    ASSERT_EQ(byInterface->Answer(), 42);

    Destroy(&o);
    EXPECT_FALSE(byClass);
    EXPECT_FALSE(byInterface);
    EXPECT_FALSE(object);
    world.Step();  // freed now

    // Build objects until one lands where the old one lived: the old refs stay none.
    const void* oldAddress = &s;
    bool reused = false;
    std::vector<GameObject*> made;
    for (int i = 0; i < 2000 && !reused; ++i) {
        auto& n = GameObject::Create("N" + std::to_string(i));
        auto& ns = n.AddComponent<Service>();
        // Reaching the old address is the case that counts: a reference that went by the address
        // alone would come back to life on the new object.
        reused = static_cast<const void*>(&ns) == oldAddress;
        made.push_back(&n);
    }
    EXPECT_FALSE(byClass);
    EXPECT_FALSE(byInterface);
    EXPECT_EQ(byInterface.get(), nullptr);
    // Whether memory is reused is up to the allocator, so missing it is only noted and does not
    // fail the test.
    if (!reused) GTEST_LOG_(INFO) << "the allocator did not reuse the address; checked reads only";
}

// The message of the std::logic_error that `reach` throws; empty when it throws none.
std::string LogicError(const std::function<void()>& reach) {
    try {
        // Only std::logic_error is caught; an exception of another kind leaves this function and
        // fails the calling test.
        reach();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}

TEST(Ref, ReachingThroughOneThatReadsNoneThrowsNamingTheType) {
    std::optional<TestWorld> world(std::in_place);
    auto& o = GameObject::Create("S");
    auto& s = o.AddComponent<Service>();
    Engine::Ref<Service> byClass(&s);
    Engine::Ref<const Service> byConstClass(&s);
    Engine::Ref<IService> byInterface(&s);
    Engine::Ref<GameObject> object(&o);
    Engine::Ref<Service> never;
    EXPECT_EQ(byInterface->Answer(), 42);
    EXPECT_EQ((*byClass).Answer(), 42);

    struct Case {
        const char* what;
        std::function<void()> reach;
        std::string message;
    };
    // The engine classes appear under their registered names, and const leaves no trace in the
    // message. The interface has no ENGINE_TYPE, so its full C++ name is expected. A reference
    // that was never set has its own message, which stays the same at all three stages.
    const std::vector<Case> cases{
        {"->", [&] { (void)byClass->Answer(); }, "Ref<Testing::Service>: the object is destroyed"},
        {"*", [&] { (void)(*byClass).Answer(); }, "Ref<Testing::Service>: the object is destroyed"},
        {"const", [&] { (void)byConstClass->Answer(); }, "Ref<Testing::Service>: the object is destroyed"},
        {"interface", [&] { (void)byInterface->Answer(); }, "Ref<Testing::(anonymous namespace)::IService>: the object is destroyed"},
        {"object", [&] { (void)object->name(); }, "Ref<Engine::GameObject>: the object is destroyed"},
        {"never set", [&] { (void)never->Answer(); }, "Ref<Testing::Service>: the reference was never set to an object"},
    };
    Destroy(&o);
    // Each round checks first and then moves on: "marked" ends with the step that frees the
    // object, "freed" with the reset that ends the runtime. The last round resets an optional that
    // is already empty, which does nothing.
    for (const char* when : {"marked", "freed", "runtime gone"}) {
        for (const Case& c : cases) EXPECT_EQ(LogicError(c.reach), c.message) << c.what << ", " << when;
        EXPECT_EQ(byClass.get(), nullptr) << when;
        EXPECT_EQ(byInterface.get(), nullptr) << when;
        if (std::string_view(when) == "marked") world->Step();
        else world.reset();
    }
}

TEST(Ref, ComponentsOfADestroyedChildReadNone) {
    TestWorld world;
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    Engine::Ref<Service> ref(&child.AddComponent<Service>());
    Destroy(&parent);
    EXPECT_FALSE(ref);
    // No step has run since Destroy, so `parent` is only marked and can still be called; the
    // search skips the marked component.
    EXPECT_EQ(parent.GetComponentInChildren<Service>(), nullptr) << "destroyed components count as absent";
}

// --- hierarchy and scenes --------------------------------------------------------------------------

TEST(Hierarchy, ActiveInHierarchyFollowsAncestors) {
    TestWorld world;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a);
    auto& c = GameObject::Create("C", &b);
    a.SetActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    // C's own flag was on all along, so leaving the inactive A is enough to make it active again.
    c.SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_EQ(c.parent(), nullptr);
    // B now hangs under its former child, which is allowed because C was detached first.
    b.SetParent(&c);
    EXPECT_EQ(c.Find("B"), &b);
    EXPECT_EQ(b.Path(), "C/B");
    {
        Engine::ScopedLogCapture capture;
        c.SetParent(&b);  // a cycle is refused
        EXPECT_TRUE(capture.sink().Contains("own descendant"));
    }
    // The refused call must leave the hierarchy as it was, with C still a root.
    EXPECT_EQ(c.parent(), nullptr);
}

TEST(Hierarchy, FindByPathSuffixMatchesTheFirstInHierarchyOrder) {
    TestWorld world;
    auto& ui = GameObject::Create("UI");
    auto& lobby = GameObject::Create("Lobby", &ui);
    auto& play = GameObject::Create("Play", &lobby, false);
    auto& other = GameObject::Create("Play");
    // Inactive objects are found too: this Play was created inactive.
    EXPECT_EQ(world.runtime.FindByPathSuffix("Lobby/Play"), &play);
    // Both objects named "Play" match, and the one under UI wins because UI comes before the
    // second one among the roots.
    EXPECT_EQ(world.runtime.FindByPathSuffix("Play"), &play);
    EXPECT_EQ(world.runtime.FindByPathSuffix("UI/Lobby/Play"), &play);
    EXPECT_EQ(world.runtime.FindByPathSuffix("Other/Play"), nullptr);
    (void)other;
}

TEST(TypeInfoTest, FindsClassesByNameAndKnowsTheirBases) {
    const auto* t = Engine::TypeInfo::Find("Service");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, &Service::StaticType());
    // The short and the qualified name lead to the same TypeInfo object, so types can be compared
    // by address.
    EXPECT_EQ(Engine::TypeInfo::Find("Testing::Service"), t);
    EXPECT_TRUE(t->IsA(Engine::Behaviour::StaticType()));
    EXPECT_FALSE(Engine::Behaviour::StaticType().IsA(*t));
    EXPECT_EQ(t->name(), "Service");
    EXPECT_EQ(Engine::TypeInfo::Find("Nowhere"), nullptr);
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

TEST(FrameHooks, AHookRemovingItselfOrAnotherKeepsTheRestRunning) {
    TestWorld world;
    std::vector<int> ran;
    int first = 0, second = 0;
    // The id is known only once AddFrameHook has returned, so the hook captures `first` by
    // reference and reads it when it runs.
    first = world.runtime.AddFrameHook(Engine::FramePhase::Animate, [&] {
        ran.push_back(1);
        world.runtime.RemoveFrameHook(first);
    });
    second = world.runtime.AddFrameHook(Engine::FramePhase::Animate, [&] { ran.push_back(2); });
    world.runtime.AddFrameHook(Engine::FramePhase::Animate, [&] {
        ran.push_back(3);
        // In the first step hook 2 has already run when it is removed here. In the second step its
        // id is removed again, which must be harmless.
        world.runtime.RemoveFrameHook(second);
    });
    world.Step();
    world.Step();
    // The first step gives 1, 2, 3, so removing hook 1 while it runs must not skip hook 2. The
    // second step gives only 3.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 3}));
}

}  // namespace
}  // namespace Testing
