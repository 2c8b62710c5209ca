#include <gtest/gtest.h>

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

    void Make(bool active) {
        a = &GameObject::Create("A", nullptr, active);
        pa = &a->AddComponent<Probe>(journal);
        b = &GameObject::Create("B", a);
        pb = &b->AddComponent<Probe>(journal);
    }
    void MakeStarted() {
        Make(true);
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
                     p.world.StepFrames(2);
                 },
                 {"A:Start", "B:Start", "A:Update", "B:Update", "A:Update", "B:Update"}},
        HookCase{"CreateInactiveRunsNothing", [](Pair& p) { p.Make(false); }, {}},
        HookCase{"ActivateLater",
                 [](Pair& p) {
                     p.Make(false);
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
                     p.world.Step();
                     p.world.Step();
                 },
                 {"A:Update", "B:OnDisable", "B:OnDestroy", "A:Update"}},
        HookCase{"DisabledBehaviourIsAwokenButNotEnabled",
                 [](Pair& p) {
                     auto& o = GameObject::Create("C", nullptr, false);
                     auto& probe = o.AddComponent<Probe>(p.journal);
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
    world.runtime.resources().RegisterTemplate("Prefabs/Holder", [journal](GameObject& root) {
        auto& probe = root.AddComponent<Probe>(journal);
        probe.onAwake = [journal, &root] { journal->push_back("children=" + std::to_string(root.childCount())); };
        GameObject::Create("Child", &root).AddComponent<Probe>(journal);
    });
    auto tmpl = Engine::Resources::Load<const Engine::TemplateDef>("Prefabs/Holder");
    ASSERT_TRUE(tmpl);
    auto& root = Engine::Instantiate(tmpl);
    EXPECT_EQ(root.name(), "Holder");
    EXPECT_EQ(*journal, (Journal{"Holder:Awake", "children=1", "Holder:OnEnable", "Child:Awake", "Child:OnEnable"}));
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
    auto& holder = GameObject::Create("Holder", nullptr, false);
    auto& p = holder.AddComponent<Probe>(journal);
    p.onAwake = [journal] {
        Engine::Instantiate(Engine::Resources::Load<const Engine::TemplateDef>("First"));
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
        if (spawned) return;
        spawned = true;
        GameObject::Create("Late").AddComponent<Probe>(journal);
    };
    world.Step();
    world.Step();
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
        if (std::exchange(once, true)) return;
        Destroy(&second);
        third.SetActive(false);
    };
    world.Step();
    world.Step();
    EXPECT_EQ(*journal, (Journal{"First:Update", "Third:OnDisable", "Second:OnDisable", "Second:OnDestroy", "First:Update"}));
}

TEST(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    auto& bad = GameObject::Create("Bad").AddComponent<Probe>(journal);
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    GameObject::Create("Good").AddComponent<Probe>(journal);
    world.Step();
    EXPECT_EQ(journal->back(), "Good:Update");
    ASSERT_EQ(world.Exceptions().size(), 1u);
    EXPECT_NE(world.Exceptions()[0].find("boom"), std::string::npos);
    EXPECT_NE(world.Exceptions()[0].find("Bad"), std::string::npos);
}

TEST(Lifecycle, PauseAndResumeReachActiveBehaviours) {
    TestWorld world;
    auto journal = std::make_shared<Journal>();
    GameObject::Create("On").AddComponent<Probe>(journal);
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

// --- references ---------------------------------------------------------------------------------

class IService {
public:
    virtual ~IService() = default;
    virtual int Answer() const = 0;
};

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
        reused = static_cast<const void*>(&ns) == oldAddress;
        made.push_back(&n);
    }
    EXPECT_FALSE(byClass);
    EXPECT_FALSE(byInterface);
    EXPECT_EQ(byInterface.get(), nullptr);
    if (!reused) GTEST_LOG_(INFO) << "the allocator did not reuse the address; checked reads only";
}

TEST(Ref, ComponentsOfADestroyedChildReadNone) {
    TestWorld world;
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent);
    Engine::Ref<Service> ref(&child.AddComponent<Service>());
    Destroy(&parent);
    EXPECT_FALSE(ref);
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
    c.SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_EQ(c.parent(), nullptr);
    b.SetParent(&c);
    EXPECT_EQ(c.Find("B"), &b);
    EXPECT_EQ(b.Path(), "C/B");
    {
        Engine::ScopedLogCapture capture;
        c.SetParent(&b);  // a cycle is refused
        EXPECT_TRUE(capture.sink().Contains("own descendant"));
    }
    EXPECT_EQ(c.parent(), nullptr);
}

TEST(Hierarchy, FindByPathSuffixMatchesTheFirstInHierarchyOrder) {
    TestWorld world;
    auto& ui = GameObject::Create("UI");
    auto& lobby = GameObject::Create("Lobby", &ui);
    auto& play = GameObject::Create("Play", &lobby, false);
    auto& other = GameObject::Create("Play");
    EXPECT_EQ(world.runtime.FindByPathSuffix("Lobby/Play"), &play);
    EXPECT_EQ(world.runtime.FindByPathSuffix("Play"), &play);
    EXPECT_EQ(world.runtime.FindByPathSuffix("UI/Lobby/Play"), &play);
    EXPECT_EQ(world.runtime.FindByPathSuffix("Other/Play"), nullptr);
    (void)other;
}

TEST(TypeInfoTest, FindsClassesByNameAndKnowsTheirBases) {
    const auto* t = Engine::TypeInfo::Find("Service");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, &Service::StaticType());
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
    first = world.runtime.AddFrameHook(Engine::FramePhase::Animate, [&] {
        ran.push_back(1);
        world.runtime.RemoveFrameHook(first);
    });
    second = world.runtime.AddFrameHook(Engine::FramePhase::Animate, [&] { ran.push_back(2); });
    world.runtime.AddFrameHook(Engine::FramePhase::Animate, [&] {
        ran.push_back(3);
        world.runtime.RemoveFrameHook(second);
    });
    world.Step();
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 3}));
}

}  // namespace
}  // namespace Testing
