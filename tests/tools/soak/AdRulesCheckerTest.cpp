/*
 * Tests the soak run's ad rules by giving the checker a fake ad service that can be told to break
 * one rule at a time. A request goes from the test through the recording service to the fake,
 * which works with the simulated device, while the checker looks at the result after every frame.
 * The tests advance time by hand and act on the ad as a player would, then compare the recorded
 * violations with what the chosen fault should cause. Runs without a fault must leave the list
 * empty, which shows that the checker does not complain about correct behaviour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/TestWorld.h"
#include "tools/soak/AdRulesChecker.h"
#include "tools/soak/RecordingAdService.h"
#include "tools/soak/FakeAdService.h"

namespace Testing {
namespace {

using Soak::Violation;

// The checker between a fake facade and the stand-ins, stepped by hand: each test makes the
// requests itself, so that one rule is looked at in one place.
class CheckerWorld {
public:
    // The checker and the fake are wired in two steps. The checker is made first with empty flags,
    // and SetFlags connects it once the fake exists. The recording service comes last because it
    // needs both of them.
    explicit CheckerWorld(FakeFaults faults = {}, Platform::DeviceProfile profile = {}) {
        device = std::make_unique<Platform::Device>(world.runtime, std::move(profile));
        checker = std::make_unique<Soak::AdRulesChecker>(world.runtime, *device, Soak::ShowingFlags{}, 60);
        fake = std::make_unique<FakeAdService>(world.runtime, *device, faults);
        // The lambdas read the fake's flags at the moment the checker asks, so it sees the current
        // state and not a copy from construction.
        checker->SetFlags({[this] { return fake->interShowing(); }, [this] { return fake->rewardedShowing(); }});
        ads = std::make_unique<Soak::RecordingAdService>(*fake, *checker);
        ads->InitAdService();
        ads->LoadAds();
        Advance(1.5);  // both full-screen formats loaded
    }
    ~CheckerWorld() {
        // Taken down in reverse order of creation. The recorder goes first because it was built on
        // the fake and the checker, and the device goes last, while the world is still alive.
        ads.reset();
        fake.reset();
        checker.reset();
        device.reset();
    }

    // The checker runs after every single frame. A state that lasts one frame would be missed if
    // several frames were stepped between two checks.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.runtime.Step(TestWorld::kFrame);
            checker->AfterStep();
        }
    }
    // Sixty steps count as one second, and adding 0.5 rounds to the nearest frame. Advance(1.5)
    // gives 90 steps, and a product that comes out slightly under a whole number does not lose
    // one.
    void Advance(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Acts on the full-screen ad on screen, as the player would.
    void Act(const char* action) {
        // Whatever full-screen ad is on top gets the action, so a test must first step far enough
        // for its ad to appear.
        const auto* ad = device->display().TopFullScreen();
        ASSERT_NE(ad, nullptr) << "no full-screen ad on screen";
        ASSERT_TRUE(device->Act(ad->id, action)) << action;
    }
    // Joins all violations into one text for failure messages, one per line with its kind.
    std::string Violations() const {
        std::string s;
        for (const auto& v : checker->violations()) s += std::string(Soak::ToString(v.kind)) + ": " + v.text + "\n";
        return s;
    }

    TestWorld world;
    std::unique_ptr<Platform::Device> device;
    std::unique_ptr<Soak::AdRulesChecker> checker;
    std::unique_ptr<FakeAdService> fake;
    std::unique_ptr<Soak::RecordingAdService> ads;
};

TEST(AdRulesChecker, AnInterstitialAskedWhileOneIsOutTakesOverThePendingCompletion) {
    CheckerWorld w;
    int first = 0, second = 0;
    w.ads->ShowInter("GameWin", [&] { ++first; });
    // The same frame, before the ad takes the screen: the newer request is refused and goes on.
    w.ads->ShowInter("QuitGame", [&] { ++second; });
    // Answered inside the ShowInter call, before any frame has passed. This is the request counted
    // as interAtOnce below.
    EXPECT_EQ(second, 1);
    w.Advance(1);
    w.Act("close");
    w.Step(3);
    EXPECT_EQ(first, 0) << "the replaced completion is never called";
    EXPECT_TRUE(w.checker->violations().empty()) << w.Violations();
    // Losing the first completion is accepted as a replacement and counted as such, so the checker
    // must not report it as never answered.
    EXPECT_EQ(w.checker->counts().interReplaced, 1);
    EXPECT_EQ(w.checker->counts().interAtOnce, 1);
}

TEST(AdRulesChecker, AnInterstitialIsAnsweredWhenItClosesAndNotBefore) {
    CheckerWorld w;
    int done = 0;
    w.ads->ShowInter("PlayGame", [&] { ++done; });
    // Twenty seconds is 1200 checked frames with the ad open. Waiting for the player must not be
    // taken for a missing answer, however long it lasts.
    w.Advance(20);  // the player takes their time; the game waits behind the ad
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(w.checker->violations().empty()) << "the SDK has not answered yet: " << w.Violations();
    w.Act("close");
    w.Step(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.checker->violations().empty()) << w.Violations();
    EXPECT_EQ(w.checker->counts().interAfterClose, 1);
}

TEST(AdRulesChecker, ACompletionThatNeverComesIsReportedOnceItIsDue) {
    CheckerWorld w(FakeFaults{.interSilentWhenNotReady = true});
    // Set after the constructor has already loaded an interstitial. That one can still be shown,
    // but nothing is loaded to follow it, so the second request finds nothing ready.
    w.device->profile().mediation.interstitial.fill = 0;
    w.ads->ShowInter("PlayGame", [] {});  // the ready one shows
    w.Advance(1);
    w.Act("close");
    w.Step(3);
    w.ads->ShowInter("Afk", [] {});  // nothing ready: the fake says nothing
    // 0.9 seconds is 54 frames, and the next 0.3 adds 18 to make 72. The report must come between
    // those two points, which pins the deadline from both sides.
    w.Advance(0.9);
    EXPECT_EQ(w.checker->Count(Violation::NeverAnswered), 0) << "not yet due";
    w.Advance(0.3);
    ASSERT_EQ(w.checker->Count(Violation::NeverAnswered), 1) << w.Violations();
    EXPECT_NE(w.checker->violations()[0].text.find("ShowInter(\"Afk\")"), std::string::npos) << w.Violations();
    w.Advance(5);
    // An unanswered request stays unanswered, so without this check a report repeated on every
    // later frame would go unnoticed.
    EXPECT_EQ(w.checker->Count(Violation::NeverAnswered), 1) << "reported once";
}

TEST(AdRulesChecker, ACompletionCalledTwiceIsReported) {
    // The fake calls the completion a second time after the ad closes. The second call is the
    // violation, and the first one is in order.
    CheckerWorld w(FakeFaults{.interCompletionTwice = true});
    w.ads->ShowInter("GameLose", [] {});
    w.Step(2);
    w.Act("close");
    w.Step(3);
    EXPECT_EQ(w.checker->Count(Violation::AnsweredTwice), 1) << w.Violations();
}

TEST(AdRulesChecker, TheRewardedFlagMayStayUpForTheRewardsWaitButNoLonger) {
    // The same sequence runs with and without the fault. The player's outcome is Skip both times,
    // so the flag alone accounts for the difference in violations.
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays ? "flag left up" : "flag lowered with the outcome");
        CheckerWorld w(FakeFaults{.rewardFlagStaysUp = stays});
        std::vector<Soak::RewardedState> got;
        w.ads->ShowReward("CashBonus", [&](Soak::RewardedState s) { got.push_back(s); });
        w.Step(2);
        w.Act("close");  // early: no reward, so the wait runs its whole two seconds
        w.Advance(1.5);
        // A raised flag is still allowed at this point, 1.5 seconds after the close. The four
        // seconds that follow go well past the end of the wait.
        EXPECT_TRUE(w.checker->violations().empty()) << "inside the wait: " << w.Violations();
        w.Advance(4);
        EXPECT_EQ(got, std::vector<Soak::RewardedState>{Soak::RewardedState::Skip});
        EXPECT_EQ(w.checker->Count(Violation::RewardedFlagStuck), stays ? 1 : 0) << w.Violations();
    }
}

TEST(AdRulesChecker, AWatchedVideoMustCompleteAndAnUnwatchedOneMustNot) {
    struct Case {
        const char* action;
        bool completesAlways;
        Soak::RewardedState expected;
        int wrong;
    };
    // In the first two cases the outcome matches what the player did. In the third the video is
    // closed early but the fake still reports Completed, which must give one WrongOutcome.
    for (const Case& c : {Case{"watch", false, Soak::RewardedState::Completed, 0}, Case{"close", false, Soak::RewardedState::Skip, 0},
                          Case{"close", true, Soak::RewardedState::Completed, 1}}) {
        SCOPED_TRACE(std::string(c.action) + (c.completesAlways ? ", completes always" : ""));
        CheckerWorld w(FakeFaults{.rewardCompletesAlways = c.completesAlways});
        std::vector<Soak::RewardedState> got;
        w.ads->ShowReward("SkipGame", [&](Soak::RewardedState s) { got.push_back(s); });
        w.Step(2);
        w.Act(c.action);
        // Three seconds covers the two-second wait for a reward after an early close, so the
        // outcome has arrived in every case.
        w.Advance(3);
        // Comparing the whole list also checks that the completion was called exactly once.
        EXPECT_EQ(got, std::vector<Soak::RewardedState>{c.expected});
        EXPECT_EQ(w.checker->Count(Violation::WrongOutcome), c.wrong) << w.Violations();
    }
}

TEST(AdRulesChecker, ARewardedRequestDuringTheLastOnesWaitMustNotTakeItsOutcome) {
    for (bool takesOver : {false, true}) {
        SCOPED_TRACE(takesOver ? "takes over" : "refused");
        CheckerWorld w(FakeFaults{.rewardTakesOverPending = takesOver});
        std::vector<Soak::RewardedState> first, second;
        w.ads->ShowReward("Chapter2", [&](Soak::RewardedState s) { first.push_back(s); });
        w.Step(2);
        w.Act("close");
        w.Step(3);
        // Within the two seconds the first video waits for its reward, the player asks again.
        w.ads->ShowReward("CashBonus", [&](Soak::RewardedState s) { second.push_back(s); });
        w.Advance(4);
        if (!takesOver) {
            // When the second request is refused, each completion gets its own answer: Skip for
            // the video that was closed and NotAvailable for the new request.
            EXPECT_EQ(first, std::vector<Soak::RewardedState>{Soak::RewardedState::Skip});
            EXPECT_EQ(second, std::vector<Soak::RewardedState>{Soak::RewardedState::NotAvailable});
            EXPECT_TRUE(w.checker->violations().empty()) << w.Violations();
        } else {
            // With the takeover, the first video's outcome goes to the second completion on top of
            // that one's own answer. One completion is called twice and the other never, so a
            // single fault produces two different violations.
            EXPECT_TRUE(first.empty());
            EXPECT_EQ(second.size(), 2u);
            EXPECT_EQ(w.checker->Count(Violation::AnsweredTwice), 1) << w.Violations();
            EXPECT_EQ(w.checker->Count(Violation::NeverAnswered), 1) << w.Violations();
        }
    }
}

TEST(AdRulesChecker, AVideoAskedOverAnInterstitialIsCaughtEvenThoughTheSdkRefusesIt) {
    CheckerWorld w(FakeFaults{.rewardIgnoresInterstitial = true});
    std::vector<Soak::RewardedState> got;
    w.ads->ShowInter("GameWin", [] {});
    // No frame passes between the two requests, so the interstitial is already out when the video
    // is asked for. The fault makes the fake pass the request on instead of refusing it.
    w.ads->ShowReward("CashBonus", [&](Soak::RewardedState s) { got.push_back(s); });
    w.Step(2);
    // The SDK's refusal waits, like every notification, for the game to be back.
    w.Act("close");
    w.Step(3);
    EXPECT_EQ(got, std::vector<Soak::RewardedState>{Soak::RewardedState::NotAvailable});
    // The request itself breaks the rule, even though no second ad ever appears. ShowOverAnother
    // judges what was asked for, and Overlap judges what is on the screen.
    EXPECT_EQ(w.checker->Count(Violation::ShowOverAnother), 1) << w.Violations();
    EXPECT_EQ(w.checker->Count(Violation::Overlap), 0) << "the stand-in keeps one full-screen ad on screen";
}

TEST(AdRulesChecker, TwoFullScreenAdsOnTheScreenAreAnOverlap) {
    CheckerWorld w;
    w.ads->ShowReward("Chapter2", [](Soak::RewardedState) {});
    w.Step(1);
    // Another SDK that did not look before it showed.
    Platform::ScreenItem item;
    item.kind = Platform::ItemKind::AppOpenAd;
    item.fullScreen = true;
    // Added straight to the display, past the ad service and the recorder, so the checker can
    // learn of it only by looking at the screen.
    int id = w.device->display().Add(item);
    w.Step(5);
    EXPECT_EQ(w.checker->Count(Violation::Overlap), 1) << "reported once while it lasts: " << w.Violations();
    w.device->display().Remove(id);
    // One frame with a single ad ends the first overlap. Without this step the item added next
    // would look like the same overlap going on, and the count would stay at 1.
    w.Step(1);
    w.device->display().Add(item);
    w.Step(1);
    EXPECT_EQ(w.checker->Count(Violation::Overlap), 2) << w.Violations();
}

TEST(AdRulesChecker, AnInterstitialFlagLeftUpAfterAFailedShowIsReported) {
    CheckerWorld w(FakeFaults{.interFlagStaysUp = true});
    // Set after the ad has loaded, so the request gets as far as showing and fails there, not for
    // want of an ad.
    w.device->profile().mediation.interstitial.showFails = true;
    int done = 0;
    w.ads->ShowInter("QuitGame", [&] { ++done; });
    w.Advance(2);
    // The completion does arrive, so the game can go on. What remains wrong is the flag alone,
    // which the checker has to notice separately from the answer.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.checker->Count(Violation::InterstitialFlagStuck), 1) << w.Violations();
    EXPECT_EQ(w.checker->counts().interAfterShowFailed, 1);
}

}  // namespace
}  // namespace Testing
