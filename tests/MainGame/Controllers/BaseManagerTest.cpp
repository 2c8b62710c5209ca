/*
 * Checks how BaseManager settles on one published manager per scene: a duplicate is handed the
 * first one and removed, and a scene load replaces the published one. TestManager writes each
 * hand-over into a static list that the tests compare. That list outlives a test's world, so the
 * fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "MainGame/Controllers/BaseManager.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::GameObject;
using MainGame::Controllers::BaseManager;

class ITestManager {
public:
    virtual ~ITestManager() = default;
    virtual const std::string& Name() const = 0;
};

// Publishes the instance it is handed, as the real managers do.
class TestManager : public BaseManager<TestManager>, public ITestManager {
    ENGINE_TYPE(TestManager, BaseManager<TestManager>, "Testing::TestManager")

public:
    // A Ref reads false once its object is destroyed, which the reload test relies on.
    inline static Engine::Ref<ITestManager> Instance;
    inline static std::vector<std::string> initials;  // "this <- argument"

    const std::string& Name() const override { return gameObject().name(); }

protected:
    // The argument is the manager to publish and need not be this one: the duplicate's call
    // records "Second <- First".
    void Initial(TestManager& instanceObject) override {
        Instance = &instanceObject;
        initials.push_back(Name() + " <- " + instanceObject.Name());
    }
};

struct Managers : ::testing::Test {
    TestWorld world;
    Managers() { TestManager::initials.clear(); }
};

TEST_F(Managers, ASecondManagerInTheSceneGoesAtTheEndOfTheFrameButPublishesTheFirst) {
    auto& first = GameObject::Create("First").AddComponent<TestManager>();
    auto& second = GameObject::Create("Second").AddComponent<TestManager>();

    EXPECT_EQ(TestManager::initials, (std::vector<std::string>{"First <- First", "Second <- First"}));
    EXPECT_EQ(TestManager::Instance.get(), static_cast<ITestManager*>(&first));
    // The duplicate counts as dead at once, before the frame ends; the step below then takes it
    // out of the scene.
    EXPECT_FALSE(second.gameObject().IsAlive());
    world.Step();
    EXPECT_EQ(world.runtime.FindByPathSuffix("Second"), nullptr);
    EXPECT_EQ(TestManager::Instance->Name(), "First");
    EXPECT_EQ(&first.gameObject().scene(), &world.runtime.activeScene()) << "a manager does not outlive its scene";
}

TEST_F(Managers, AfterASceneReloadTheNewScenesManagerIsPublished) {
    world.runtime.RegisterScene("Menu", "Scenes/Menu", [](Engine::Scene&) { GameObject::Create("Manager").AddComponent<TestManager>(); });
    world.runtime.LoadScene("Menu");
    world.Step();
    // A copy is kept because the second load assigns Instance anew, and the old manager could not
    // be checked through it.
    Engine::Ref<ITestManager> old = TestManager::Instance;
    ASSERT_TRUE(old);

    world.runtime.LoadScene("Menu");
    world.Step();

    EXPECT_FALSE(old);
    ASSERT_TRUE(TestManager::Instance);
    EXPECT_EQ(TestManager::initials, (std::vector<std::string>{"Manager <- Manager", "Manager <- Manager"}));
    EXPECT_TRUE(world.runtime.FindByPathSuffix("Manager")->IsAlive());
}

}  // namespace
}  // namespace Testing
