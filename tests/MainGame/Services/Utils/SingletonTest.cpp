/*
 * Exercises services that keep one instance across scene changes, and the loader that copies them
 * from templates. The test services leave their traces in static state: the counter publishes its
 * instance and counts its Initial calls, while the others write to a shared journal. The fixture
 * clears the count and the journal before each test. Templates registered through it also write to
 * the journal when copied, so the journal shows how copying and initialising alternate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "MainGame/Services/Utils/Singleton.h"
#include "MainGame/Services/Utils/SingletonLoader.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::GameObject;
using MainGame::Services::Utils::Singleton;
using MainGame::Services::Utils::SingletonLoader;

// One list shared by the service templates and the fixture; as a function-local static it is built
// on first use.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ICounterService {
public:
    virtual ~ICounterService() = default;
    virtual int Count() const = 0;
    virtual void Add() = 0;
};

// A service with state, published under its interface as the real services are.
class CounterService : public Singleton<CounterService>, public ICounterService {
    ENGINE_TYPE(CounterService, Singleton<CounterService>, "Testing::CounterService")

public:
    // Tests false as soon as the service's object is marked destroyed, even before the object is
    // removed.
    inline static Engine::Ref<ICounterService> instance;
    inline static int initials = 0;

    int Count() const override { return count_; }
    void Add() override { ++count_; }

protected:
    // Runs only for an instance that is kept, so a rejected duplicate neither replaces the
    // published one nor raises the count.
    void Initial() override {
        instance = this;
        ++initials;
    }

private:
    int count_ = 0;
};

// Services that note their Initial, to see the loader's order.
template <class T>
class NotingService : public Singleton<T> {
protected:
    // The base class depends on T, so gameObject is found only through this->.
    void Initial() override { Journal().push_back("Initial " + this->gameObject().name()); }
};
class CoreA : public NotingService<CoreA> {
    ENGINE_TYPE(CoreA, Singleton<CoreA>, "Testing::CoreA")
};
class CoreB : public NotingService<CoreB> {
    ENGINE_TYPE(CoreB, Singleton<CoreB>, "Testing::CoreB")
};
class GameC : public NotingService<GameC> {
    ENGINE_TYPE(GameC, Singleton<GameC>, "Testing::GameC")
};

struct Singletons : ::testing::Test {
    TestWorld world;

    Singletons() {
        CounterService::initials = 0;
        Journal().clear();
    }
    CounterService& MakeCounter(const char* name) { return GameObject::Create(name).AddComponent<CounterService>(); }

    template <class T>
    Engine::Template Register(const std::string& path) {
        // The builder runs at every copy, long after Register has returned, so it holds the path
        // by value. It notes the copy before adding the component, because AddComponent on an
        // active object may run Initial at once and the two entries would swap.
        world.runtime.resources().RegisterTemplate(path, [path](GameObject& root) {
            Journal().push_back("copy " + root.name());
            root.AddComponent<T>();
        });
        return world.runtime.resources().Get<const Engine::TemplateDef>(path);
    }

    // Looks at root objects only; each match adds 1, since the comparison converts to 0 or 1.
    int LiveObjectsNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* root : world.runtime.Roots()) n += root->name() == name;
        return n;
    }
};

TEST_F(Singletons, ASecondInstanceRemovesItsObjectAndTheFirstStaysPublished) {
    CounterService& first = MakeCounter("First");
    first.Add();
    CounterService& second = MakeCounter("Second");

    // The duplicate is marked destroyed while it is being added. Its reference can still be read
    // here because the object is removed only by the step below.
    EXPECT_FALSE(second.gameObject().IsAlive());
    EXPECT_EQ(CounterService::initials, 1);
    EXPECT_EQ(CounterService::instance.get(), static_cast<ICounterService*>(&first));
    world.Step();
    EXPECT_EQ(LiveObjectsNamed("Second"), 0);
    EXPECT_EQ(CounterService::instance->Count(), 1);
    // The survivor has been moved to the persistent scene, which is what carries it through scene
    // loads.
    EXPECT_EQ(&first.gameObject().scene(), &world.runtime.persistentScene());
}

TEST_F(Singletons, AnInstanceMadeAfterTheSurvivorWasDestroyedTakesOver) {
    // Destroyed counts as absent from the moment it is marked, and of course once it is removed.
    CounterService& first = MakeCounter("First");
    Engine::Destroy(&first.gameObject());
    EXPECT_FALSE(CounterService::instance);
    // No step has run since Destroy, so the first object is only marked at this point; the third
    // instance below covers the case after removal.
    CounterService& second = MakeCounter("Second");
    EXPECT_TRUE(second.gameObject().IsAlive());
    EXPECT_EQ(CounterService::initials, 2);
    EXPECT_EQ(CounterService::instance.get(), static_cast<ICounterService*>(&second));

    Engine::Destroy(&second.gameObject());
    world.Step();
    CounterService& third = MakeCounter("Third");
    EXPECT_TRUE(third.gameObject().IsAlive());
    EXPECT_EQ(CounterService::initials, 3);
    EXPECT_EQ(CounterService::instance.get(), static_cast<ICounterService*>(&third));
}

TEST_F(Singletons, ServicesSurviveSceneChangesAndKeepTheirStateWhenTheStartUpSceneLoadsAgain) {
    Engine::Template counter = Register<CounterService>("Services/Counter");
    // The template is captured by value because this builder runs again at each load of the scene,
    // here twice.
    world.runtime.RegisterScene("Boot", "Scenes/Boot", [counter](Engine::Scene&) {
        GameObject::Create("Loader").AddComponent<SingletonLoader>().coreSingleton = {counter};
    });
    world.runtime.RegisterScene("Menu", "Scenes/Menu", [](Engine::Scene&) { GameObject::Create("MenuRoot"); });

    world.runtime.LoadScene("Boot");
    world.Step();
    ASSERT_TRUE(CounterService::instance);
    ICounterService* first = CounterService::instance.get();
    // Two additions give the service a state to lose: a fresh copy would count 0, so the 2 read at
    // the end can only come from the first instance.
    first->Add();
    first->Add();

    world.runtime.LoadScene("Menu");
    world.Step();
    world.runtime.LoadScene("Boot");
    world.Step();
    // One more step, so that the duplicate made by the second Boot load is gone before the roots
    // are counted.
    world.Step();

    EXPECT_EQ(CounterService::instance.get(), first);
    EXPECT_EQ(CounterService::instance->Count(), 2);
    EXPECT_EQ(CounterService::initials, 1);
    EXPECT_EQ(LiveObjectsNamed("Counter"), 1) << "the second copy removed itself";
    EXPECT_EQ(LiveObjectsNamed("Loader"), 1) << "the loader lives in its scene only";
}

TEST_F(Singletons, TheLoaderInitialisesEveryCoreServiceBeforeCopyingTheFirstGameService) {
    Engine::Template a = Register<CoreA>("Services/CoreA");
    Engine::Template b = Register<CoreB>("Services/CoreB");
    Engine::Template c = Register<GameC>("Services/GameC");
    // Created inactive so that both lists are filled before the loader runs. SetActive then does
    // all the copying before it returns, which is why the journal is read without a step.
    auto& loaderObject = GameObject::Create("Loader", nullptr, false);
    auto& loader = loaderObject.AddComponent<SingletonLoader>();
    // Listed game first, to show that the lists' order, not the authoring order, decides.
    loader.gameSingleton = {c};
    loader.coreSingleton = {a, b};
    loaderObject.SetActive(true);

    // Each copy is followed by its own Initial before the next copy is made, so CoreB can rely on
    // CoreA, and GameC on both.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"copy CoreA", "Initial CoreA", "copy CoreB", "Initial CoreB",
                                                   "copy GameC", "Initial GameC"}));
    for (const char* name : {"CoreA", "CoreB", "GameC"}) {
        GameObject* copy = world.runtime.FindByPathSuffix(name);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->parent(), nullptr) << name << " is copied at the root";
    }
}

TEST_F(Singletons, AnEmptyTemplateEntryIsNamedAndTheOthersAreStillCopied) {
    Engine::Template a = Register<CoreA>("Services/CoreA");
    Engine::Template c = Register<GameC>("Services/GameC");
    auto& loaderObject = GameObject::Create("Loader", nullptr, false);
    auto& loader = loaderObject.AddComponent<SingletonLoader>();
    loader.coreSingleton = {nullptr, a};
    loader.gameSingleton = {c};
    loaderObject.SetActive(true);

    EXPECT_EQ(Journal(), (std::vector<std::string>{"copy CoreA", "Initial CoreA", "copy GameC", "Initial GameC"}));
    // The empty slot costs exactly one error, and its list name and index tell which entry to fill
    // in.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("coreSingleton[0]"), std::string::npos) << world.Errors()[0];
}

}  // namespace
}  // namespace Testing
