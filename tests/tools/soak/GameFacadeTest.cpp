#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Platform/Device/Device.h"
#include "Support/TestWorld.h"
#include "tools/soak/AdRulesChecker.h"
#include "tools/soak/GameFacade.h"
#include "tools/soak/RecordingAdService.h"
#include "tools/soak/SoakRun.h"

namespace Testing {
namespace {

using Soak::RewardedState;
using Soak::Violation;

// The game's own facade between the checker and the stand-ins, stepped by hand, to replay what
// the soak found in a few lines.
class GameFacadeWorld {
public:
    explicit GameFacadeWorld(Platform::DeviceProfile profile = {}) {
        world.runtime.resources().AddRoot(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "tools" / "soak" / "Resources");
        world.runtime.resources().AddRoot(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
        device = std::make_unique<Platform::Device>(world.runtime, std::move(profile));
        auto defaults = Soak::BuiltInRemoteDefaults();
        defaults["ads_interval"] = int64_t{0};  // an interstitial may follow a video at once
        device->remoteConfig().SetDefaults(defaults);
        checker = std::make_unique<Soak::AdRulesChecker>(world.runtime, *device, Soak::ShowingFlags{}, 60);
        facade = Soak::MakeGameFacade(world.runtime, *device);
        checker->SetFlags(facade.flags);
        ads = std::make_unique<Soak::RecordingAdService>(*facade.service, *checker);
        Step(2);
        ads->InitAdService();
        Advance(0.5);
        ads->LoadAds();
        Advance(1.5);  // both full-screen formats loaded
    }
    ~GameFacadeWorld() {
        ads.reset();
        facade = {};  // the managers leave the device while it exists
        checker.reset();
        device.reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.runtime.Step(TestWorld::kFrame);
            checker->AfterStep();
        }
    }
    void Advance(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    void Act(const char* action) {
        const auto* ad = device->display().TopFullScreen();
        ASSERT_NE(ad, nullptr) << "no full-screen ad on screen";
        ASSERT_TRUE(device->Act(ad->id, action)) << action;
    }
    std::string Violations() const {
        std::string s;
        for (const auto& v : checker->violations()) s += std::string(Soak::ToString(v.kind)) + ": " + v.text + "\n";
        return s;
    }

    TestWorld world;
    std::unique_ptr<Platform::Device> device;
    std::unique_ptr<Soak::AdRulesChecker> checker;
    Soak::SoakFacade facade;
    std::unique_ptr<Soak::RecordingAdService> ads;
};

TEST(GameFacade, AWatchedVideoCompletesAndAnInterstitialCompletesWhenClosed) {
    GameFacadeWorld w;
    std::vector<RewardedState> got;
    w.ads->ShowReward("Chapter2", [&](RewardedState s) { got.push_back(s); });
    w.Step(2);
    w.Act("watch");
    w.Advance(1);
    EXPECT_EQ(got, std::vector<RewardedState>{RewardedState::Completed});
    int done = 0;
    w.Advance(1.5);
    w.ads->ShowInter("QuitGame", [&] { ++done; });
    w.Step(2);
    EXPECT_EQ(done, 0);
    w.Act("close");
    w.Step(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.checker->violations().empty()) << w.Violations();
}

// Found by the soak (seeds 6 and 12, within an hour): the reward of a video that came after its
// two-second window arrives while the next video is out, and the rewarded manager's one
// "rewarded" flag counted it for that next video, closed early without its reward.
TEST(GameFacade, ALateRewardOfOneVideoDoesNotCompleteTheNext) {
    Platform::DeviceProfile profile;
    profile.mediation.reward.timing = "afterClose";
    profile.mediation.reward.delay = 3;
    GameFacadeWorld w(profile);
    std::vector<RewardedState> first, second;
    w.ads->ShowReward("CashBonus", [&](RewardedState s) { first.push_back(s); });
    w.Step(2);
    w.Act("watch");  // watched: its reward comes 3 s after the close, too late for its window
    w.Advance(2.5);
    ASSERT_EQ(first, std::vector<RewardedState>{RewardedState::Skip});
    w.ads->ShowReward("SkipGame", [&](RewardedState s) { second.push_back(s); });
    w.Step(2);
    w.device->profile().mediation.reward.timing = "never";  // the second video earns nothing of its own
    w.Advance(1);  // the first video's reward falls due while the second is on screen
    w.Act("close");  // closed early: no reward
    w.Advance(3);
    EXPECT_EQ(second, std::vector<RewardedState>{RewardedState::Skip});
    EXPECT_EQ(w.checker->Count(Violation::WrongOutcome), 0) << w.Violations();
}

// Found by the soak (seeds 36 and 38): a resume interstitial whose half-second wait ends in the
// frame a rewarded video was asked for does not look again at the rewarded manager after the
// wait, and asked the SDK to show the interstitial over the video (the SDK refuses: 531).
TEST(GameFacade, AResumeInterstitialIsNotAskedForOverARewardedVideo) {
    GameFacadeWorld w;
    w.ads->ShowResumeAds();
    const double waitEnds = w.world.runtime.time().time + 0.5;
    bool asked = false;
    // The tap on a rewarded button lands in the frame the resume's wait ends in, before the
    // frame's continuations.
    int hook = w.world.runtime.AddFrameHook(Engine::FramePhase::Input, [&] {
        if (asked || !Engine::TimeHasCome(w.world.runtime.time().time, waitEnds - 0.5, 0.5)) return;
        asked = true;
        w.ads->ShowReward("Chapter2", [](RewardedState) {});
    });
    w.Advance(1);
    w.world.runtime.RemoveFrameHook(hook);
    ASSERT_TRUE(asked);
    w.Act("watch");
    w.Advance(3);
    EXPECT_EQ(w.checker->Count(Violation::ShowOverAnother), 0) << w.Violations();
}

// Found by the soak (seeds 13 and others, from a few frames in a hundred hours): two screens
// asking in one frame, an interstitial first: the rewarded manager did not look at the
// interstitial manager's flag and asked the SDK for a video over the interstitial just shown
// (the SDK refuses: 531). The screen still gets NotAvailable, now without the SDK being asked.
TEST(GameFacade, ARewardedVideoIsNotAskedForOverAnInterstitial) {
    GameFacadeWorld w;
    std::vector<RewardedState> got;
    w.ads->ShowInter("GameWin", [] {});
    w.ads->ShowReward("CashBonus", [&](RewardedState s) { got.push_back(s); });
    w.Step(2);
    w.Act("close");
    w.Step(3);
    EXPECT_EQ(got, std::vector<RewardedState>{RewardedState::NotAvailable});
    EXPECT_EQ(w.checker->Count(Violation::ShowOverAnother), 0) << w.Violations();
}

}  // namespace
}  // namespace Testing
