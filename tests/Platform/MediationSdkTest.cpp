/*
 * Runs a simulated device's mediation SDK through loads, shows, rewards, impressions and banners,
 * and checks which notifications come, in what order and when. A test adjusts the device profile,
 * initialises the SDK, adds its handlers and then steps the world, because requests are answered
 * in a later step and not inside the call. The player's part is played by Act, which takes a
 * screen item's id and an action. A full-screen ad or a trip to the browser can hold the game
 * paused, and notifications then wait until it is back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DeviceFixture.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Ads/SimulatedMediationSdk.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Mediation;

constexpr const char* kAppKey = "1a2b3c4d5";

// A device whose mediation SDK is initialised, with what its notifications said.
struct Mediated : ::testing::Test {
    // GoogleTest builds a fixture without arguments, so the default is what the tests here get;
    // they change device->profile() afterwards, before the step that depends on it.
    explicit Mediated(DeviceProfile profile = {}) : device(std::move(profile)) {}

    // Returns void because the ASSERT_ macros need it. A failed assertion leaves this helper but
    // not the test that called it, and the same goes for the two load helpers below.
    void Init() {
        sdk().Init(kAppKey);
        ASSERT_TRUE(device.RunUntil([&] { return sdk().initialized(); }));
    }
    MediationSdk& sdk() { return device->mediation(); }
    // Needs a finished Init: a load asked before it is answered with kNotInitialized and the wait
    // would run out.
    void LoadInterstitialAndWait() {
        sdk().LoadInterstitial();
        ASSERT_TRUE(device.RunUntil([&] { return sdk().IsInterstitialReady(); })) << device.JournalText();
    }
    void LoadRewardedAndWait() {
        // Nothing switches the mode back, so a test that uses this helper stays in manual loading
        // to its end.
        sdk().SetManualRewardedLoading(true);
        sdk().LoadRewarded();
        ASSERT_TRUE(device.RunUntil([&] { return sdk().IsRewardedAvailable(); })) << device.JournalText();
    }
    // Null when no full-screen item is up. The tests that dereference it let at least one frame
    // pass after the show.
    const ScreenItem* FullScreen() { return device->display().TopFullScreen(); }

    // Outlives the test body, whose locals the handlers capture by reference. Stepping the device
    // later, from a TearDown for instance, would run handlers on variables that are gone.
    DeviceWorld device;
    std::vector<std::string> events;
};

TEST_F(Mediated, InterstitialFillsAfterItsLatencyAndTheShowPausesTheGameUntilTheClose) {
    device->profile().mediation.interstitial.latency = 1.0;
    Init();
    std::vector<bool> pauses;
    sdk().onInterstitialReady.Add([&](const AdInfo& info) { events.push_back("ready:" + info.adNetwork); });
    sdk().onInterstitialOpened.Add([&](const AdInfo&) { events.push_back("opened"); });
    sdk().onInterstitialShowSucceeded.Add([&](const AdInfo&) { events.push_back("shown"); });
    sdk().onInterstitialClosed.Add([&](const AdInfo&) {
        events.push_back(std::string("closed, paused=") + (device.world.runtime.app().isPaused ? "yes" : "no"));
    });

    double asked = device.now();
    sdk().LoadInterstitial();
    // Stops short of the latency of 1.0, so an ad that filled at once or too early is caught
    // before the wait below.
    device.Advance(0.9);
    EXPECT_FALSE(sdk().IsInterstitialReady());
    ASSERT_TRUE(device.RunUntil([&] { return sdk().IsInterstitialReady(); }));
    // The clock moves in whole frames, so the fill can only be seen on a frame boundary; two
    // frames of tolerance cover that.
    EXPECT_NEAR(device.now() - asked, 1.0, 2 * TestWorld::kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"ready:TestNetwork"}));

    sdk().ShowInterstitial("QuitGame");
    // Checked before the next step: the show call itself uses up the loaded ad, while the pause is
    // looked for a frame later.
    EXPECT_FALSE(sdk().IsInterstitialReady()) << "an ad shows once";
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused) << "the ad takes the screen from the game";
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(FullScreen()->kind, ItemKind::Interstitial);

    EXPECT_TRUE(device->Act(FullScreen()->id, "close"));
    device.Step();
    // The resume notification reaches the game before the close notification, in the same
    // frame, so the game's resume rules still see the ad as showing.
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    // The last entry was written inside the close handler, so "paused=no" proves that the game had
    // already resumed when the handler ran. The comparison also rules out extra or repeated
    // notifications.
    EXPECT_EQ(events, (std::vector<std::string>{"ready:TestNetwork", "opened", "shown", "closed, paused=no"}));
    EXPECT_EQ(FullScreen(), nullptr);
}

TEST_F(Mediated, TheResumeNotificationPrecedesTheCloseNotification) {
    Init();
    LoadInterstitialAndWait();
    sdk().ShowInterstitial("Resume");
    device.Step(2);
    // Minus one stands for "not seen"; a real frame is zero or more, which is what the wait and
    // the assertion below rely on.
    int64_t resumedAt = -1, closedAt = -1;
    sdk().onInterstitialClosed.Add([&](const AdInfo&) { closedAt = device.frame(); });
    device->Act(FullScreen()->id, "close");
    device.RunUntil([&] { return closedAt >= 0; });
    // Keeps the last matching entry. If the resume is journaled in frame 10, resumedAt is 10 and
    // the close handler has to run in frame 11.
    for (const auto& e : device->journal().entries())
        if (e.sdk == "device" && e.name == "OnApplicationPause" && e.args["paused"] == false) resumedAt = e.frame;
    ASSERT_GE(resumedAt, 0);
    // Journaled when queued: the engine hands it over at the start of the next frame, before
    // the close notification of that frame's continuation step.
    EXPECT_EQ(closedAt, resumedAt + 1);
    EXPECT_TRUE(device->journal().Contains("mediation.InterstitialClosed"));
}

TEST_F(Mediated, AProfileThatDoesNotPauseLeavesTheGameRunning) {
    device->profile().pausesApplication = false;
    Init();
    LoadInterstitialAndWait();
    sdk().ShowInterstitial();
    device.Step(2);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    // Both sides are asked: the game's own pause state above, and here whether the device is
    // holding it.
    EXPECT_FALSE(device->holdsApplicationPaused());
    EXPECT_NE(FullScreen(), nullptr);
}

// One way for a show to fail: how to bring it about and the code it must answer with. PrintTo
// makes GoogleTest print the name instead of the object's bytes.
struct ShowFailure {
    const char* name;
    // Runs after Init with the whole fixture in hand, so it can change the profile, load ads and
    // even have one showing before the show under test.
    std::function<void(Mediated&)> arrange;
    int code;
    friend void PrintTo(const ShowFailure& c, std::ostream* os) { *os << c.name; }
};

// Mediated already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InterstitialShowFailures : public Mediated, public ::testing::WithParamInterface<ShowFailure> {};

TEST_P(InterstitialShowFailures, AnswerWithTheShowFailedNotificationAndNoPauseOfTheirOwn) {
    Init();
    GetParam().arrange(*this);
    // Lets whatever the arrangement started settle, so that the pause state read next is a fair
    // baseline for the comparison at the end.
    device.Step();
    bool pausedBefore = device.world.runtime.app().isPaused;
    std::vector<int> codes;
    // Added after the arrangement, so it hears only what follows from the show below.
    sdk().onInterstitialShowFailed.Add([&](const AdError& e, const AdInfo&) { codes.push_back(e.code); });
    sdk().ShowInterstitial("GameWin");
    EXPECT_TRUE(codes.empty()) << "never inside the call";
    device.Step(2);
    // Comparing the whole vector also catches a second answer to the same show.
    EXPECT_EQ(codes, std::vector<int>{GetParam().code});
    EXPECT_EQ(device.world.runtime.app().isPaused, pausedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialShowFailures,
    ::testing::Values(ShowFailure{"NotLoaded", [](Mediated&) {}, ErrorCode::kNotReady},
                      ShowFailure{"ProfileSaysTheShowFails",
                                  [](Mediated& m) {
                                      // The load still has to succeed here; without a ready ad the
                                      // show would answer kNotReady and hide the failure this case
                                      // is about.
                                      m.device->profile().mediation.interstitial.showFails = true;
                                      m.LoadInterstitialAndWait();
                                  },
                                  ErrorCode::kShowFailed},
                      ShowFailure{"AnotherAdOnScreen",
                                  [](Mediated& m) {
                                      // An ad that leaves the game running, so the failure
                                      // comes while it shows (a paused game hears of it when
                                      // it is back).
                                      m.device->profile().pausesApplication = false;
                                      m.LoadRewardedAndWait();
                                      // The interstitial is loaded as well, so the other ad on the
                                      // screen is the one thing left that can refuse the show.
                                      m.LoadInterstitialAndWait();
                                      m.sdk().ShowRewarded("Chapter2");
                                      m.device.Step();
                                  },
                                  ErrorCode::kAnotherAdShowing}),
    ByName());

TEST_F(Mediated, ALoadWithoutInternetFailsAndALaterLoadFillsOnceOnlineAgain) {
    Init();
    // Goes offline only after the initialisation, so the failure belongs to the load and not to an
    // SDK that never started.
    device.SetOnline(false);
    std::vector<int> codes;
    sdk().onInterstitialLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    sdk().LoadInterstitial();
    device.Advance(1);
    // A single code after a whole second: the failed load is not retried and reported again in
    // that time.
    EXPECT_EQ(codes, std::vector<int>{ErrorCode::kNoConnection});
    EXPECT_FALSE(sdk().IsInterstitialReady());

    device.SetOnline(true);
    LoadInterstitialAndWait();
}

TEST_F(Mediated, ANoFillFormatFailsEveryLoadWithNoFill) {
    Init();
    // Set after Init and still expected to govern the loads below, so the fill must be read after
    // this point and not fixed at initialisation.
    device->profile().mediation.rewarded.fill = 0;
    sdk().SetManualRewardedLoading(true);
    int failures = 0;
    sdk().onRewardedLoadFailed.Add([&](const AdError& e) {
        EXPECT_EQ(e.code, ErrorCode::kNoFill);
        // The count matters as much as the code: a handler that never ran would never check the
        // code, and the test would pass for nothing.
        ++failures;
    });
    for (int i = 0; i < 3; ++i) {
        sdk().LoadRewarded();
        // Gives each load time to answer before the next is asked, so three requests must make
        // three failures.
        device.Advance(1);
    }
    EXPECT_EQ(failures, 3);
}

TEST_F(Mediated, LoadsBeforeInitFailAndABadAppKeyLeavesTheSdkUninitialised) {
    std::vector<int> codes;
    sdk().onInterstitialLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    sdk().LoadInterstitial();
    device.Step();
    EXPECT_EQ(codes, std::vector<int>{ErrorCode::kNotInitialized});

    // A refused key shows in two places: the SDK stays uninitialised and an error is logged. The
    // journal must not repeat the key's text.
    sdk().Init("not-a-key");
    device.Advance(1);
    EXPECT_FALSE(sdk().initialized());
    EXPECT_FALSE(device.world.Errors().empty());
    EXPECT_FALSE(device.JournalText().find("not-a-key") != std::string::npos) << "the key stays out of the journal";
}

TEST_F(Mediated, ALoadAskedWhileInitialisingWaitsForTheInitialisation) {
    device->profile().mediation.initLatency = 2.0;
    device->profile().mediation.interstitial.latency = 0.5;
    int completed = 0;
    sdk().onInitialized.Add([&] { ++completed; });
    // Calls the SDK directly, since the fixture's Init would wait for the initialisation to finish
    // and the load would no longer fall inside it.
    sdk().Init(kAppKey);
    sdk().LoadInterstitial();
    // The load's 0.5 starts when the 2.0 of the initialisation ends, so the ad is due at about
    // 2.5. At 2.2 the SDK is up but has no ad; at 2.2 + 0.4 = 2.6 it has one. A latency counted
    // from the call would have filled at 0.5.
    device.Advance(2.2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sdk().IsInterstitialReady());
    device.Advance(0.4);
    EXPECT_TRUE(sdk().IsInterstitialReady());
}

// --- rewarded videos ------------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    // Takes "beforeClose", "afterClose" or "never" and goes into the profile as it stands.
    const char* timing;
    // Seconds from the close to the reward; it is zero in the cases that do not use "afterClose".
    double delay;
    bool watch;               // watched to the end, or closed early
    bool rewarded;            // a reward notification comes
    // Read only when rewarded is true, since the test returns before it otherwise.
    bool rewardBeforeClose;
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class RewardTiming : public Mediated, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTiming, TheRewardComesWhenTheProfileSays) {
    const RewardCase& c = GetParam();
    device->profile().mediation.reward.timing = c.timing;
    device->profile().mediation.reward.delay = c.delay;
    Init();
    LoadRewardedAndWait();
    double closedAt = -1, rewardedAt = -1;
    std::vector<std::string> order;
    sdk().onRewardedClosed.Add([&](const AdInfo&) { order.push_back("closed"); });
    sdk().onRewardGranted.Add([&](const Placement& p, const AdInfo&) {
        order.push_back("rewarded:" + p.name);
        rewardedAt = device.now();
    });
    sdk().ShowRewarded("Chapter2");
    device.Advance(0.5);
    // The game's time standing still (the lost-connection screen) does not stop an SDK.
    device.world.runtime.SetTimeScale(0);
    // Taken when the player acts, not in the close handler, so the measured delay runs from the
    // action itself.
    closedAt = device.now();
    // One action is enough in both cases: "watch" also ends with the ad closed, as the close
    // notification is expected without a second Act.
    ASSERT_TRUE(device->Act(FullScreen()->id, c.watch ? "watch" : "close"));
    // Twice the longest delay in the table, 2.5, so a late reward has arrived and a reward that
    // must not come has had its chance.
    device.Advance(5);

    if (!c.rewarded) {
        EXPECT_EQ(order, std::vector<std::string>{"closed"});
        return;
    }
    // Fatal, so a missing or doubled notification stops here with the journal instead of failing
    // in the order checks.
    ASSERT_EQ(order.size(), 2u) << device.JournalText();
    if (c.rewardBeforeClose) {
        EXPECT_EQ(order, (std::vector<std::string>{"rewarded:Chapter2", "closed"}));
    } else {
        EXPECT_EQ(order, (std::vector<std::string>{"closed", "rewarded:Chapter2"}));
        // A reward can only land on a frame, so a delay of 1.5 may be seen from 1.5 up to one
        // frame later. The 1e-9 absorbs the rounding of the double subtraction.
        EXPECT_GE(rewardedAt - closedAt, c.delay - 1e-9);
        EXPECT_LE(rewardedAt - closedAt, c.delay + TestWorld::kFrame + 1e-9);
    }
}

// The two early closes repeat timings that do reward when the video is watched, so they show that
// leaving early forfeits the reward whatever the timing says.
INSTANTIATE_TEST_SUITE_P(Cases, RewardTiming,
                         ::testing::Values(RewardCase{"BeforeTheClose", "beforeClose", 0, true, true, true},
                                           RewardCase{"OneAndAHalfSecondsAfter", "afterClose", 1.5, true, true, false},
                                           RewardCase{"TwoAndAHalfSecondsAfter", "afterClose", 2.5, true, true, false},
                                           RewardCase{"Never", "never", 0, true, false, false},
                                           RewardCase{"ClosedEarlyBeforeClose", "beforeClose", 0, false, false, false},
                                           RewardCase{"ClosedEarlyAfterClose", "afterClose", 1.5, false, false, false}),
                         ByName());

TEST_F(Mediated, AVideoWatchedToTheEndOfItsCountdownRewardsWhileStillOnScreen) {
    device->profile().mediation.reward.videoLength = 3;
    Init();
    LoadRewardedAndWait();
    // Each notification gets two handlers, one that counts and one that records the order; both
    // have to be called for the checks at the end to hold.
    int rewards = 0, closes = 0;
    sdk().onRewardGranted.Add([&](const Placement&, const AdInfo&) { ++rewards; });
    sdk().onRewardedClosed.Add([&](const AdInfo&) { ++closes; });
    std::vector<std::string> order;
    sdk().onRewardGranted.Add([&](const Placement&, const AdInfo&) { order.push_back("reward"); });
    sdk().onRewardedClosed.Add([&](const AdInfo&) { order.push_back("closed"); });
    sdk().ShowRewarded("CashBonus");
    // The video lasts 3 seconds. At 2.9 "watch" is still on offer, which marks it as unfinished;
    // at 2.9 + 0.2 = 3.1 the action must be gone while the ad is still up.
    device.Advance(2.9);
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_NE(std::find(FullScreen()->actions.begin(), FullScreen()->actions.end(), "watch"), FullScreen()->actions.end());
    device.Advance(0.2);
    // The countdown ran out behind the held game: the ad shows the video as watched, and the
    // reward waits for the game to be back.
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(std::find(FullScreen()->actions.begin(), FullScreen()->actions.end(), "watch"), FullScreen()->actions.end());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 0);
    device->Act(FullScreen()->id, "close");
    // One step delivers both waiting notifications, in the order in which they were caused.
    device.Step();
    EXPECT_EQ(rewards, 1) << "closing a watched video adds no second reward";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"})) << "the reward was earned before the close";
}

TEST_F(Mediated, AutomaticRewardedLoadingLoadsAfterInitAndAfterEveryShow) {
    sdk().Init(kAppKey);
    ASSERT_TRUE(device.RunUntil([&] { return sdk().IsRewardedAvailable(); }));
    // The ad became available although the journal holds no load request, so the SDK must have
    // loaded it on its own.
    EXPECT_FALSE(device->journal().Contains("mediation.LoadRewarded"));
    sdk().ShowRewarded();
    device.Step();
    device->Act(FullScreen()->id, "close");
    EXPECT_TRUE(device.RunUntil([&] { return sdk().IsRewardedAvailable(); }));
}

TEST_F(Mediated, ManualRewardedLoadingWaitsToBeAsked) {
    // Has to come before Init, because automatic loading begins once the SDK is initialised.
    sdk().SetManualRewardedLoading(true);
    Init();
    device.Advance(3);
    EXPECT_FALSE(sdk().IsRewardedAvailable());
}

TEST_F(Mediated, ClicksOnAFullScreenAdTakeThePlayerAwayAndBack) {
    device->profile().awayAfterClick = 2;
    Init();
    LoadInterstitialAndWait();
    int clicks = 0;
    sdk().onInterstitialClicked.Add([&](const AdInfo&) { ++clicks; });
    sdk().ShowInterstitial();
    device.Step();
    // Click and close fall in the same frame, so the ad is gone when the steps below run. A pause
    // that lasts beyond them can only come from the trip to the browser, which takes 2 seconds.
    device->Act(FullScreen()->id, "click");
    device->Act(FullScreen()->id, "close");
    device.Step(2);
    EXPECT_TRUE(device.world.runtime.app().isPaused) << "the player is still in the browser";
    EXPECT_EQ(clicks, 0) << "the game hears of the click when it is back";
    device.Advance(2);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_EQ(clicks, 1);
}

// --- impressions ------------------------------------------------------------------------------------

TEST_F(Mediated, EveryImpressionReportsItsRevenueNetworkInstanceAndAdUnit) {
    device->profile().mediation.interstitial.revenue = 0.02;
    device->profile().mediation.interstitial.network = "Brightline";
    device->profile().mediation.interstitial.instance = "inters_high";
    Init();
    // The notification carries an optional impression, so has_value is asserted before anything is
    // read from it.
    std::vector<std::optional<Impression>> impressions;
    sdk().onImpression.Add([&](const std::optional<Impression>& i) { impressions.push_back(i); });
    LoadInterstitialAndWait();
    sdk().ShowInterstitial("PlayGame");
    device.Step(2);
    EXPECT_TRUE(impressions.empty()) << "the game is held behind the ad";
    device->Act(FullScreen()->id, "close");
    device.Step();
    ASSERT_EQ(impressions.size(), 1u);
    ASSERT_TRUE(impressions[0].has_value());
    EXPECT_EQ(impressions[0]->adNetwork, "Brightline");
    EXPECT_EQ(impressions[0]->instanceName, "inters_high");
    EXPECT_EQ(impressions[0]->adUnit, "interstitial");
    // The placement is the name handed to ShowInterstitial; network, instance and revenue come
    // from the profile.
    EXPECT_EQ(impressions[0]->placement, "PlayGame");
    ASSERT_TRUE(impressions[0]->revenue.has_value());
    EXPECT_DOUBLE_EQ(*impressions[0]->revenue, 0.02);
}

TEST_F(Mediated, ANegativeRevenueInTheProfileMeansImpressionsWithoutRevenue) {
    device->profile().mediation.banner.revenue = -1;
    Init();
    // Doubles as the arrival flag: it is empty until the handler runs, and the wait looks at that.
    std::optional<Impression> last;
    sdk().onImpression.Add([&](const std::optional<Impression>& i) { last = i; });
    sdk().LoadBanner(BannerSize::Banner(), BannerPosition::Bottom);
    ASSERT_TRUE(device.RunUntil([&] { return last.has_value(); }));
    // The revenue must be missing altogether: a reported -1 or 0 would fail here.
    EXPECT_FALSE(last->revenue.has_value());
}

// --- the banner slot --------------------------------------------------------------------------------

TEST_F(Mediated, TheBannerSlotShowsWhenLoadedHidesDisplaysAndSwitchesSizeByDestroyAndLoad) {
    Init();
    // The banner's state is asked of the simulated class. A cast to a reference throws
    // std::bad_cast if the device ever hands out another kind of SDK, which fails the test at
    // once.
    auto& sim = dynamic_cast<SimulatedMediationSdk&>(sdk());
    int loaded = 0;
    sdk().onBannerLoaded.Add([&](const AdInfo&) { ++loaded; });
    BannerSize adaptive = BannerSize::Banner();
    adaptive.SetAdaptive(true);
    sdk().LoadBanner(adaptive, BannerPosition::Bottom);
    ASSERT_TRUE(device.RunUntil([&] { return sim.bannerLoaded(); }));
    // No DisplayBanner was called: a loaded banner shows by itself unless it was hidden.
    EXPECT_TRUE(sim.bannerVisible());
    const ScreenItem* bar = device->display().FirstVisible(ItemKind::Banner);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->widthDp, 0) << "adaptive: as wide as the screen";

    // Hiding and displaying act at once, without a step, and keep the loaded ad; the final count
    // of two loads would show a reload.
    sdk().HideBanner();
    EXPECT_FALSE(sim.bannerVisible());
    EXPECT_EQ(device->display().FirstVisible(ItemKind::Banner), nullptr);
    sdk().DisplayBanner();
    EXPECT_TRUE(sim.bannerVisible());

    sdk().DestroyBanner();
    sdk().LoadBanner(BannerSize::Rectangle(), BannerPosition::Bottom);
    ASSERT_TRUE(device.RunUntil([&] { return sim.bannerLoaded(); }));
    EXPECT_TRUE(sim.bannerIsRectangle());
    EXPECT_EQ(loaded, 2);
    // Zero means that no such item exists. The rectangle is an item of another kind, so this
    // proves that the old bar went away and did not just change its size.
    EXPECT_EQ(device.ItemOf(ItemKind::Banner), 0);
    EXPECT_NE(device->display().FirstVisible(ItemKind::MediumRectangle), nullptr);
}

TEST_F(Mediated, ABannerHiddenWhileLoadingLoadsHiddenAndADestroyedLoadNeverAnswers) {
    Init();
    auto& sim = dynamic_cast<SimulatedMediationSdk&>(sdk());
    sdk().LoadBanner(BannerSize::Banner(), BannerPosition::Bottom);
    // Hidden before there is a banner to hide, so the SDK has to remember it until the load
    // completes.
    sdk().HideBanner();
    ASSERT_TRUE(device.RunUntil([&] { return sim.bannerLoaded(); }));
    EXPECT_FALSE(sim.bannerVisible());

    // The handlers are added after the first load has answered, so only the second one, destroyed
    // below, could reach them.
    int answers = 0;
    sdk().onBannerLoaded.Add([&](const AdInfo&) { ++answers; });
    sdk().onBannerLoadFailed.Add([&](const AdError&) { ++answers; });
    sdk().LoadBanner(BannerSize::Banner(), BannerPosition::Bottom);
    sdk().DestroyBanner();
    device.Advance(2);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(sim.bannerLoaded());
}

TEST_F(Mediated, ABannerClickIsReportedAndTheApplicationIsLeftForAWhile) {
    Init();
    auto& sim = dynamic_cast<SimulatedMediationSdk&>(sdk());
    std::vector<std::string> seen;
    sdk().onBannerClicked.Add([&](const AdInfo&) { seen.push_back("clicked"); });
    sdk().onBannerLeftApplication.Add([&](const AdInfo&) { seen.push_back("left"); });
    sdk().LoadBanner(BannerSize::Banner(), BannerPosition::Bottom);
    ASSERT_TRUE(device.RunUntil([&] { return sim.bannerVisible(); }));
    device->Act(device.ItemOf(ItemKind::Banner), "click");
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused);
    EXPECT_TRUE(seen.empty()) << "the game is held while the player is away";
    // The extra 0.1 makes sure that the frame in which the player returns has passed.
    device.Advance(device->profile().awayAfterClick + 0.1);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked", "left"}));
}

TEST_F(Mediated, WhenClicksStayInTheAppTheBannerPresentsAScreenAndDismissesIt) {
    device->profile().clickLeavesApplication = false;
    // With clicks kept in the app, this is how long the presented screen stays up before it is
    // dismissed.
    device->profile().awayAfterClick = 2;
    Init();
    auto& sim = dynamic_cast<SimulatedMediationSdk&>(sdk());
    std::vector<std::string> seen;
    sdk().onBannerClicked.Add([&](const AdInfo&) { seen.push_back("clicked"); });
    sdk().onBannerScreenPresented.Add([&](const AdInfo&) { seen.push_back("presented"); });
    sdk().onBannerScreenDismissed.Add([&](const AdInfo&) { seen.push_back("dismissed"); });
    // Listens for a notification that must not come; the exact comparisons below fail if it does.
    sdk().onBannerLeftApplication.Add([&](const AdInfo&) { seen.push_back("left"); });
    sdk().LoadBanner(BannerSize::Banner(), BannerPosition::Bottom);
    ASSERT_TRUE(device.RunUntil([&] { return sim.bannerVisible(); }));
    device->Act(device.ItemOf(ItemKind::Banner), "click");
    // One step is enough here, because the game is not held while the screen is up.
    device.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked", "presented"}));
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    device.Advance(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked", "presented", "dismissed"}));
}

TEST_F(Mediated, StateQueriesAreJournaledWhenTheirAnswerChanges) {
    Init();
    // The first answer counts as a change, so ten equal answers leave one entry. The helper's
    // polling and the ten asks after it add just one more, when the answer turns true.
    for (int i = 0; i < 10; ++i) sdk().IsInterstitialReady();
    LoadInterstitialAndWait();
    for (int i = 0; i < 10; ++i) sdk().IsInterstitialReady();
    auto asked = device->journal().Find("mediation.IsInterstitialReady");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].args["answer"], false);
    EXPECT_EQ(asked[1].args["answer"], true);
}

// --- the null variant -------------------------------------------------------------------------------

TEST(NullMediation, AnswersLoadsAndShowsWithFailuresAndIsNeverReady) {
    DeviceProfile profile;
    profile.mediation.present = false;
    // Builds its own device, because the fixture's is made with the default profile, before a test
    // can say that the SDK is absent.
    DeviceWorld device(profile);
    auto& sdk = device->mediation();
    EXPECT_TRUE(sdk.absent());
    std::vector<int> codes;
    sdk.onInterstitialLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    sdk.onRewardedShowFailed.Add([&](const AdError& e, const AdInfo&) { codes.push_back(e.code); });
    sdk.onBannerLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    // Initialising an absent SDK does not complete, and yet the three requests after it are
    // answered with kNotAvailable and not with kNotInitialized.
    sdk.Init(kAppKey);
    sdk.LoadInterstitial();
    sdk.ShowRewarded("Chapter2");
    sdk.LoadBanner(BannerSize::Banner(), BannerPosition::Bottom);
    device.Advance(2);
    EXPECT_EQ(codes, (std::vector<int>{ErrorCode::kNotAvailable, ErrorCode::kNotAvailable, ErrorCode::kNotAvailable}));
    EXPECT_FALSE(sdk.IsInterstitialReady());
    EXPECT_FALSE(sdk.initialized());
    EXPECT_TRUE(device->display().items().empty());
    auto calls = device->journal().Find("mediation.LoadInterstitial");
    ASSERT_EQ(calls.size(), 1u);
    // The call is journaled even though there is no SDK to take it, and the entry is marked so
    // that it can be told from a real one.
    EXPECT_TRUE(calls[0].absent);
}

}  // namespace
}  // namespace Testing
