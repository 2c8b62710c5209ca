#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Game/Manager/GameControl.h"
#include "tests/Game/UI/InGameUI/StageWorld.h"

namespace Testing {
namespace {

using Game::GameControl;

// Says, when the ads are asked for, how far the holder had got.
class WatchingAds : public Stage::FakeAds {
public:
    std::function<void()> onLoadAds;
    void LoadAds() override {
        Stage::FakeAds::LoadAds();
        if (onLoadAds) onLoadAds();
    }
};

TEST(GameControl, AtCreationAsksForTheAdsThenLetsTimeRunAndPublishesItselfLast) {
    TestWorld world;
    world.runtime.SetTimeScale(0);  // as the network screen leaves it before the reload
    auto& ads = Engine::GameObject::Create("Ads").AddComponent<WatchingAds>();
    MainGame::Services::AdsService::AdService::instance = &ads;
    bool publishedBeforeAds = true;
    float scaleAtAds = -1;
    ads.onLoadAds = [&] {
        publishedBeforeAds = GameControl::Global.get() != nullptr;
        scaleAtAds = world.runtime.time().timeScale;
    };
    GameControl::Global.reset();

    auto& holder = Engine::GameObject::Create("GameControl").AddComponent<GameControl>();
    EXPECT_EQ(ads.Count("LoadAds"), 1);
    EXPECT_FALSE(publishedBeforeAds);
    EXPECT_EQ(scaleAtAds, 0.0f);
    EXPECT_EQ(world.runtime.time().timeScale, 1.0f);
    EXPECT_EQ(GameControl::Global.get(), &holder);
    EXPECT_EQ(holder.currentChapter, 1);
    EXPECT_EQ(GameControl::CurrentChapterOrFirst(), 1);
    holder.currentChapter = 2;
    EXPECT_EQ(GameControl::CurrentChapterOrFirst(), 2);
    MainGame::Services::AdsService::AdService::instance.reset();
}

TEST(GameControl, WithoutAnAdServiceItStillLetsTimeRunAndAReloadStartsAgainAtChapterOne) {
    TestWorld world;
    MainGame::Services::AdsService::AdService::instance.reset();
    world.runtime.SetTimeScale(0);
    auto& first = Engine::GameObject::Create("GameControl").AddComponent<GameControl>();
    first.currentChapter = 2;
    EXPECT_EQ(world.runtime.time().timeScale, 1.0f);
    Engine::Destroy(&first.gameObject());
    world.Step();
    EXPECT_EQ(GameControl::CurrentChapterOrFirst(), 1) << "no holder: the first chapter";
    auto& second = Engine::GameObject::Create("GameControl").AddComponent<GameControl>();
    EXPECT_EQ(second.currentChapter, 1);
    EXPECT_EQ(GameControl::Global.get(), &second);
}

}  // namespace
}  // namespace Testing
