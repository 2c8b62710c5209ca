/*
 * Checks what a GameControl does while it is being added to an object: it asks for the ads, then
 * the bottom banner, sets the time scale back to 1 and publishes itself in the static Global. The
 * work happens inside AddComponent, so the order is observed from within, by a fake ad service
 * that runs a callback when its LoadAds is called. HolderWorld supplies the runtime, the simulated
 * device and the remote default that switches the banner on. The ad service instance and Global
 * are static, so the tests set or clear them before a holder is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Game/Manager/GameControl.h"
#include "Platform/Device/Device.h"
#include "tests/Game/UI/InGameUI/StageWorld.h"

namespace Testing {
namespace {

using Game::GameControl;

// Says, when the ads are asked for, how far the holder had got.
class WatchingAds : public Stage::FakeAds {
public:
    // Empty unless a test sets it, and then LoadAds only does what the fake does. The base call
    // comes first, so the request is already counted when the callback runs.
    std::function<void()> onLoadAds;
    void LoadAds() override {
        Stage::FakeAds::LoadAds();
        if (onLoadAds) onLoadAds();
    }
};

// A runtime with the simulated device, the banner switched on, and the ad managers afresh.
struct HolderWorld {
    // Declared before the device, which is built from this runtime. Members are destroyed in
    // reverse order, so the device goes first.
    TestWorld world;
    std::unique_ptr<Platform::Device> device = std::make_unique<Platform::Device>(world.runtime);
    HolderWorld() {
        world.runtime.resources().AddRoot(std::string(MIXSTAGE_SOURCE_DIR) + "/content/Resources");
        MainGame::Services::AdsService::AdService::ResetForTests();
        device->remoteConfig().SetDefaults({{"banner_enabled", true}});
        world.AdvanceReal(0.1);  // the defaults are installed
    }
    // The body runs before the members are destroyed, so the static ad service is reset while the
    // runtime still exists.
    ~HolderWorld() {
        MainGame::Services::AdsService::AdService::ResetForTests();
        MainGame::Services::AdsService::AdService::instance.reset();
    }
};

TEST(GameControl, AtCreationAsksForTheAdsThenTheBannerThenLetsTimeRunAndPublishesItselfLast) {
    HolderWorld w;
    // Zero differs from the 1 expected afterwards, so the test can tell that the holder changed
    // it.
    w.world.runtime.SetTimeScale(0);  // as the network screen leaves it before the reload
    auto& ads = Engine::GameObject::Create("Ads").AddComponent<WatchingAds>();
    MainGame::Services::AdsService::AdService::instance = &ads;
    // The starting values are the opposite of what is expected, or out of range, so the checks
    // below fail if the callback never runs.
    bool bannerBeforeAds = true, publishedBeforeAds = true;
    float scaleAtAds = -1;
    // Must be set before the holder is added, because it fires during AddComponent. It captures
    // the locals by reference and takes its readings at that moment.
    ads.onLoadAds = [&] {
        bannerBeforeAds = w.device->journal().Contains("mediation.LoadBanner");
        publishedBeforeAds = GameControl::Global.get() != nullptr;
        scaleAtAds = w.world.runtime.time().timeScale;
    };
    // A holder left in the static would make publishedBeforeAds true whatever the new one does.
    GameControl::Global.reset();

    auto& holder = Engine::GameObject::Create("GameControl").AddComponent<GameControl>();
    EXPECT_EQ(ads.Count("LoadAds"), 1);
    EXPECT_FALSE(bannerBeforeAds);
    EXPECT_FALSE(publishedBeforeAds);
    // Still 0 here and 1 after creation, so time is let run only after the ads were asked for.
    EXPECT_EQ(scaleAtAds, 0.0f);
    EXPECT_TRUE(w.device->journal().Contains("mediation.LoadBanner", "\"position\":\"bottom\"")) << ::testing::PrintToString(w.device->journal().Lines());
    EXPECT_EQ(w.world.runtime.time().timeScale, 1.0f);
    EXPECT_EQ(GameControl::Global.get(), &holder);
    EXPECT_EQ(holder.currentChapter, 1);
    EXPECT_EQ(GameControl::CurrentChapterOrFirst(), 1);
    // The static lookup reads the live holder's field, so a change from 1 to 2 shows at once.
    holder.currentChapter = 2;
    EXPECT_EQ(GameControl::CurrentChapterOrFirst(), 2);
}

TEST(GameControl, WithoutAnAdServiceItStillLetsTimeRunAndAReloadStartsAgainAtChapterOne) {
    HolderWorld w;
    MainGame::Services::AdsService::AdService::instance.reset();
    w.world.runtime.SetTimeScale(0);
    auto& first = Engine::GameObject::Create("GameControl").AddComponent<GameControl>();
    first.currentChapter = 2;
    EXPECT_EQ(w.world.runtime.time().timeScale, 1.0f);
    // A frame is stepped after the destroy so that the lookup is made once the holder is gone. Its
    // chapter was 2, so an answer of 1 shows that the value does not outlive it.
    Engine::Destroy(&first.gameObject());
    w.world.Step();
    EXPECT_EQ(GameControl::CurrentChapterOrFirst(), 1) << "no holder: the first chapter";
    auto& second = Engine::GameObject::Create("GameControl").AddComponent<GameControl>();
    EXPECT_EQ(second.currentChapter, 1);
    EXPECT_EQ(GameControl::Global.get(), &second);
}

}  // namespace
}  // namespace Testing
