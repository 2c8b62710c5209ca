/*
 * Drives the loading screen through a simulated start-up: the consent request, the ad facade's
 * initialisation, the analytics wait, the app-open offer, the release of the menu scene and the
 * hiding of the screen. Startup builds the world with its fakes, and the tests step it frame by
 * frame. The fakes stamp a Moment when start-up calls them, and the timing tests subtract one
 * Moment from another, so a stage is measured apart from those before it. Settings such as the
 * device profile, the ad state or onInit have to be in place before the frames that read them are
 * stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "MainGame/UI/LoadingScreen.h"
#include "Platform/DeviceFixture.h"
#include "MainGame/UI/StartupFakes.h"

namespace Testing {
namespace {

using Engine::GameObject;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::OpenAdsState;
using MainGame::Services::AnalyticsConfigService::AnalyticsConfigService;
using MainGame::UI::LoadingScreen;

constexpr const char* kMenu = "TestMenu";
// As availableFrom this is a moment that scaled time never reaches, so the fake's IsAvailable
// stays false.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A whole number of seconds, so that adding a case's unixFraction gives a clock reading with just
// that fraction.
constexpr double kUnixStart = 1767225600.0;

Platform::DeviceProfile QuickConsent() {
    Platform::DeviceProfile p;
    p.consent.latency = 0;
    return p;
}

// The start-up scene of a test: the fakes of the services, a loading screen with its bar, and a
// menu scene to go to, on a device whose profile the test chose.
struct Startup {
    // Registers the menu scene before a loading screen can ask for it by name. Its builder creates
    // MenuRoot, which the release test looks up as proof that the scene was really built.
    explicit Startup(Platform::DeviceProfile profile = QuickConsent(), double dt = TestWorld::kFrame) : device(std::move(profile)), dt(dt) {
        world().runtime.RegisterScene(kMenu, "Scenes/TestMenu", [](Engine::Scene&) { GameObject::Create("MenuRoot"); });
    }

    TestWorld& world() { return device.world; }
    const Engine::TimeState& time() { return world().runtime.time(); }
    // Steps frames of the length chosen for the whole start-up; tests that need one odd frame call
    // world().Step with their own length instead.
    void Step(int frames = 1) { world().StepFrames(frames, dt); }
    // Steps until `done` holds; false when `seconds` of real time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds = 60) {
        // The limit runs on unscaled time, so a test that slows the time scale to 0.5 doesn't also
        // stretch its timeout.
        const double end = time().unscaledTime + seconds;
        // The condition is tested before the clock, so one that already holds costs no frame, and
        // one met by the last permitted step still counts.
        while (!done()) {
            if (time().unscaledTime > end) return false;
            Step();
        }
        return true;
    }
    bool menuActive() { return Engine::SceneManager::ActiveSceneName() == kMenu; }

    FakeAdService& AddAdService() {
        auto& o = GameObject::Create("AdService");
        // The menu load replaces the start-up scene; the fake has to outlive it, because tests
        // read its counters through the raw pointer afterwards.
        Engine::DontDestroyOnLoad(o);
        ads = &o.AddComponent<FakeAdService>();
        AdService::instance = ads;
        return *ads;
    }
    FakeAnalytics& AddAnalytics(double availableFrom = kInfinity) {
        auto& o = GameObject::Create("AnalyticsConfigService");
        Engine::DontDestroyOnLoad(o);
        analytics = &o.AddComponent<FakeAnalytics>();
        analytics->availableFrom = availableFrom;
        AnalyticsConfigService::instance = analytics;
        return *analytics;
    }
    // Builds the loading screen inactive, sets it up as the start-up scene does, and wakes it.
    LoadingScreen& AddLoadingScreen(const std::string& menuScene = kMenu) {
        // Created inactive so that adding the component below doesn't wake the screen while its
        // slider, menu name and offer are still unset.
        auto& root = GameObject::CreateWith<Engine::RectTransform>("LoadingScreen", nullptr, false);
        root.AddComponent<Engine::Canvas>();
        auto& track = GameObject::CreateWith<Engine::RectTransform>("Slider", &root);
        slider = &track.AddComponent<Engine::Slider>();
        auto& s = root.AddComponent<LoadingScreen>();
        s.loadingSlider = slider;
        s.menuScene = menuScene;
        // The callables in the offer capture the address of openAds, so a Startup must stay where
        // it was built for as long as its screen can call them.
        s.openAds = openAds.Offer();
        root.SetActive(true);
        screen = &s;
        return s;
    }
    // The whole start-up with both services; analytics available `analyticsAfter` seconds after
    // start-up's first step.
    LoadingScreen& Start(double analyticsAfter = 0) {
        // Both services are published, and onInit is set, before the screen wakes, since the
        // start-up calls them from there on.
        AddAdService();
        AddAnalytics();
        // Analytics begins as never available and gets its moment inside InitAdService. With 0 the
        // moment equals the current time and IsAvailable holds in that same frame; with 0.7 it
        // turns true 0.7 s of scaled time later.
        ads->onInit = [this, analyticsAfter] { analytics->availableFrom = time().time + analyticsAfter; };
        return AddLoadingScreen();
    }

    DeviceWorld device;
    double dt;
    FakeOpenAds openAds;
    // These pointers don't own anything: the components belong to their GameObjects, and a pointer
    // stays null until the matching Add method has run.
    FakeAdService* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    LoadingScreen* screen = nullptr;
    Engine::Slider* slider = nullptr;
};

TEST(LoadingScreen, PublishesItselfAndAsksForConsentOnceAsNotUnderAge) {
    Startup s;
    LoadingScreen& first = s.Start();
    EXPECT_EQ(LoadingScreen::Global.get(), &first);
    // A second copy, as when the start-up scene is loaded again, goes and asks nothing.
    auto& again = GameObject::Create("LoadingScreen2");
    // The copy wakes at once, as its object is active, and has neither slider nor menu scene set,
    // so it has to give way before using them.
    again.AddComponent<LoadingScreen>();
    s.Step();
    EXPECT_EQ(LoadingScreen::Global.get(), &first);
    EXPECT_EQ(s.device->journal().Count("consent.RequestInfoUpdate"), 1u);
    // Stops the test here if no request was made, because the next line dereferences the
    // parameters.
    ASSERT_TRUE(s.device->consent().lastParameters());
    EXPECT_FALSE(s.device->consent().lastParameters()->underAgeOfConsent);
}

// --- the consent step --------------------------------------------------------------------------

struct ConsentCase {
    const char* name;
    std::function<void(Platform::DeviceProfile&)> profile;
    const char* playerAnswer;  // acted on the form on screen; none: nobody touches it
    // Whether the load-and-show call is expected, not whether a form appears: it is true for
    // NoFormRequired, where the call is made and finds nothing to show, and false where the update
    // failed or the platform is absent.
    bool formAsked;
};

class ConsentStep : public ::testing::TestWithParam<ConsentCase> {};

// Whatever the consent platform answers, start-up goes on, once, after it has answered.
TEST_P(ConsentStep, EndsInTheAdFacadesInitialisationWhateverTheOutcome) {
    // Starts from the default profile and not from QuickConsent, so the default consent latency
    // applies here.
    Platform::DeviceProfile profile;
    GetParam().profile(profile);
    Startup s(profile);
    s.Start();
    if (GetParam().playerAnswer) {
        ASSERT_TRUE(s.RunUntil([&] { return s.device.ItemOf(Platform::ItemKind::ConsentForm) != 0; }, 5)) << s.device.JournalText();
        // 120 frames of 1/60 s give start-up two seconds in which it could wrongly go on without
        // the answer.
        s.Step(120);
        EXPECT_EQ(s.ads->inits, 0) << "start-up waits for the player's answer";
        ASSERT_TRUE(s.device->Act(s.device.ItemOf(Platform::ItemKind::ConsentForm), GetParam().playerAnswer));
    }
    ASSERT_TRUE(s.RunUntil([&] { return s.ads->inits > 0; }, 10)) << s.device.JournalText();
    EXPECT_EQ(s.device->journal().Contains("consent.LoadAndShowFormIfRequired"), GetParam().formAsked);
    EXPECT_TRUE(s.RunUntil([&] { return s.menuActive(); }, 5));
    // Checked again once the menu is active, so that a second initialisation anywhere on the way
    // there would be counted.
    EXPECT_EQ(s.ads->inits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    LoadingScreen, ConsentStep,
    ::testing::Values(ConsentCase{"NoFormRequired", [](Platform::DeviceProfile&) {}, nullptr, true},
                      ConsentCase{"FormConsented",
                                  [](Platform::DeviceProfile& p) {
                                      p.consent.required = true;
                                      p.consent.form = "ask";
                                  },
                                  "consent", true},
                      ConsentCase{"FormDeclined",
                                  [](Platform::DeviceProfile& p) {
                                      p.consent.required = true;
                                      p.consent.form = "ask";
                                  },
                                  "decline", true},
                      ConsentCase{"UpdateFailsAndSkipsTheForm", [](Platform::DeviceProfile& p) { p.consent.updateFails = true; },
                                  nullptr, false},
                      ConsentCase{"FormFails",
                                  [](Platform::DeviceProfile& p) {
                                      p.consent.required = true;
                                      p.consent.formFails = true;
                                  },
                                  nullptr, true},
                      ConsentCase{"OfflineUpdateFails", [](Platform::DeviceProfile& p) { p.reachability = "none"; }, nullptr, false},
                      ConsentCase{"ConsentPlatformAbsent", [](Platform::DeviceProfile& p) { p.consent.present = false; }, nullptr,
                                  false}),
    ByName{});

// --- the analytics wait ------------------------------------------------------------------------

struct AnalyticsCase {
    const char* name;
    double availableAfter;  // seconds of scaled time from start-up's first step
    // Number of 200 ms waits expected between InitAdService and the app-open offer.
    int waits;
};

class AnalyticsWait : public ::testing::TestWithParam<AnalyticsCase> {};

// Availability is looked at before the first wait and after each one. When ten waits have passed
// without it, start-up makes the offer all the same, 120 frames or 2 s after the initialisation.
TEST_P(AnalyticsWait, WaitsInStepsOf200msAtMostTenTimesBeforeOfferingTheAppOpenAd) {
    Startup s;
    s.Start(GetParam().availableAfter);
    ASSERT_TRUE(s.RunUntil([&] { return s.openAds.offers > 0; }, 10));
    ASSERT_TRUE(s.ads->initialised.happened());
    // 200 ms are 12 frames of 1/60 s.
    EXPECT_EQ(s.openAds.offered.frame - s.ads->initialised.frame, GetParam().waits * 12);
    EXPECT_NEAR(s.openAds.offered.time - s.ads->initialised.time, GetParam().waits * 0.2, 1e-6);
    // Some 11.7 s more, long enough for the whole start-up to end, must not bring a second offer.
    s.Step(700);
    EXPECT_EQ(s.openAds.offers, 1);
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, AnalyticsWait,
                         ::testing::Values(AnalyticsCase{"AvailableAtOnceSameFrame", 0, 0}, AnalyticsCase{"AvailableDuringTheFourthWait", 0.7, 4},
                                           AnalyticsCase{"NeverAvailableTenWaits", kInfinity, 10}),
                         ByName{});

// --- the release of the menu scene -------------------------------------------------------------

struct ReleaseCase {
    const char* name;
    double frame;                                 // seconds of each frame
    std::function<OpenAdsState(double)> adState;  // by seconds since the offer
    // It matters because the ten-second limit compares whole Unix seconds: the release needs a
    // difference of 11, which comes sooner the later in its second the start lies.
    double unixFraction;                          // of the Unix time at start-up's first step
    double releasedAfter;                         // seconds from the offer to the release
};

class MenuRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The checks come every 200 ms after the offer, so the expected releases are multiples of 0.2 s.
// Analytics is available at once here, which puts the initialisation, the clock setting and the
// offer in one frame.
TEST_P(MenuRelease, ComesAtTheFirstCheckThatFindsTheSceneLoadedAndTheAdDoneOrTenSecondsGone) {
    Startup s(QuickConsent(), GetParam().frame);
    s.openAds.stateAfter = GetParam().adState;
    s.Start();
    // Start has already installed an onInit that makes analytics available. The capture copies it
    // before the assignment replaces it, and the new one calls it first; without that call the
    // offer would come ten waits late.
    s.ads->onInit = [&s, analyticsAtOnce = s.ads->onInit] {
        analyticsAtOnce();
        s.world().clock().Set(kUnixStart + GetParam().unixFraction);
    };
    // The offer's third callable stamps forbidden, and the tests take that stamp as the moment of
    // the release.
    ASSERT_TRUE(s.RunUntil([&] { return s.openAds.forbidden.happened(); }, 30));
    ASSERT_TRUE(s.openAds.offered.happened());
    EXPECT_NEAR(s.openAds.forbidden.time - s.openAds.offered.time, GetParam().releasedAfter, 1e-6);
    EXPECT_FALSE(s.menuActive()) << "held until the release";
    EXPECT_FLOAT_EQ(s.screen->_value, 0.9f) << "loaded as far as a held load goes";
    // The release just permits the activation; the scene becomes active during the following step.
    s.Step();
    EXPECT_TRUE(s.menuActive()) << "activated at the step after the release";
    EXPECT_NE(s.world().runtime.FindByPathSuffix("MenuRoot"), nullptr);
}

OpenAdsState Failed(double) { return OpenAdsState::ShowFailed; }
// Leaves the time limit as the one thing that can end the wait.
OpenAdsState NeverDone(double) { return OpenAdsState::Loading; }
// Turns between two checks: the one at 3.0 s still reads Loading, so the release falls on the one
// at 3.2 s.
OpenAdsState ShownAfter3s(double since) { return since >= 3.1 ? OpenAdsState::ShowSuccess : OpenAdsState::Loading; }

INSTANTIATE_TEST_SUITE_P(
    LoadingScreen, MenuRelease,
    ::testing::Values(ReleaseCase{"NoAppOpenAdFastLoadFirstCheck", 1.0 / 60, Failed, 0.0, 0.2},
                      // Frames of 0.1 s: the first check reads 0.6, the second 0.9.
                      ReleaseCase{"NoAppOpenAdSlowLoadSecondCheck", 0.1, Failed, 0.0, 0.4},
                      ReleaseCase{"AdShownWhileWaitingNextCheck", 1.0 / 60, ShownAfter3s, 0.0, 3.2},
                      // Start at x.9: the whole seconds differ by 11 from 10.1 s on.
                      ReleaseCase{"AdLoadingLateInTheSecond", 1.0 / 60, NeverDone, 0.9, 10.2},
                      // Start at x.1: from 10.9 s on.
                      ReleaseCase{"AdLoadingEarlyInTheSecond", 1.0 / 60, NeverDone, 0.1, 11.0}),
    ByName{});

// --- hiding ------------------------------------------------------------------------------------

class Hiding : public ::testing::TestWithParam<float> {};

// The parameter is the time scale. At 1 the 0.3 s take 18 frames of 1/60 s, at 0.5 they take 36,
// and the difference in scaled time is the same.
TEST_P(Hiding, Comes300msOfScaledTimeAfterTheReleaseNotWhenTheMenuIsReady) {
    Startup s;
    s.Start();
    s.world().runtime.SetTimeScale(GetParam());
    ASSERT_TRUE(s.RunUntil([&] { return s.openAds.forbidden.happened(); }, 10));
    // Taken before the menu becomes active and read after it, which relies on the screen's object
    // outliving the scene change.
    GameObject& object = s.screen->gameObject();
    s.Step();
    ASSERT_TRUE(s.menuActive());
    EXPECT_TRUE(object.activeSelf()) << "still showing over the menu scene's first frame";
    ASSERT_TRUE(s.RunUntil([&] { return !object.activeSelf(); }, 5));
    EXPECT_NEAR(s.time().time - s.openAds.forbidden.time, 0.3, 1e-6);
    EXPECT_EQ(LoadingScreen::Global.get(), s.screen) << "kept, hidden, for the rest of the run";
    // Thirty more frames show that nothing brings the screen back.
    s.Step(30);
    EXPECT_FALSE(object.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, Hiding, ::testing::Values(1.0f, 0.5f));

// --- the bar -----------------------------------------------------------------------------------

// A loading screen whose start-up waits on the consent form, so that only the test moves _value.
struct BarCase {
    const char* name;
    double frame;
    float after;  // the bar after one frame from 0 toward 0.9
};

class Bar : public ::testing::TestWithParam<BarCase> {};

TEST_P(Bar, ClosesInOnTheValueByTheFramesShareAndLandsOnItFromFramesOf200ms) {
    Platform::DeviceProfile profile;
    profile.consent.required = true;
    // Nobody answers the form in this test, so start-up stands still and doesn't write _value over
    // the test's own.
    profile.consent.form = "ask";
    Startup s(profile);
    s.Start();
    s.Step();
    s.screen->_value = 0.9f;
    s.world().Step(GetParam().frame);
    EXPECT_FLOAT_EQ(s.slider->value(), GetParam().after);
    if (GetParam().frame >= 0.2) {
        // An exact comparison on purpose: with a share of 1 the bar must take the value itself,
        // where the float comparison above would let a tiny overshoot pass.
        EXPECT_EQ(s.slider->value(), 0.9f) << "exactly, not past it";
    }
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, Bar,
                         ::testing::Values(BarCase{"Frame60th", 1.0 / 60, 0.9f * 5 / 60}, BarCase{"Frame100ms", 0.1, 0.45f},
                                           BarCase{"Frame200ms", 0.2, 0.9f}, BarCase{"Frame500msClampedToAThird", 0.5, 0.9f}),
                         ByName{});

TEST(LoadingScreen, TheBarNeverPassesTheValueThroughAWholeStartUp) {
    Startup s;
    s.Start();
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        // Frames of every length, the long ones too.
        s.world().Step(i % 7 == 0 ? 0.25 : (i % 3 == 0 ? 0.05 : 1.0 / 60));
        // Two rules at each frame: the bar doesn't run ahead of the loaded share, and it doesn't
        // move back.
        ASSERT_LE(s.slider->value(), s.screen->_value) << "frame " << i;
        ASSERT_GE(s.slider->value(), last);
        last = s.slider->value();
    }
    EXPECT_FLOAT_EQ(last, 0.9f);
}

// --- what start-up does without what it needs --------------------------------------------------

TEST(LoadingScreen, WithoutTheServicesNamesThemAndStillReachesTheMenuAfterTheTenWaits) {
    Startup s;
    // Cleared by hand, as this test calls neither AddAdService nor AddAnalytics.
    AdService::instance = nullptr;
    AnalyticsConfigService::instance = nullptr;
    s.AddLoadingScreen();
    ASSERT_TRUE(s.RunUntil([&] { return s.openAds.offers > 0; }, 10));
    const double offeredAt = s.openAds.offered.time;
    EXPECT_TRUE(s.RunUntil([&] { return s.menuActive(); }, 10));
    auto errors = s.world().Errors();
    auto said = [&](const char* text) {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("no ad service")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(said("no analytics service")) << ::testing::PrintToString(errors);
    // A lower bound on the time since the world began, since no fake ad service is there to stamp
    // the initialisation. A missing analytics service counts as one that isn't available yet.
    EXPECT_GE(offeredAt, 2.0) << "ten waits of 200 ms";
}

TEST(LoadingScreen, AnUnknownMenuSceneIsNamedAndTheScreenStays) {
    Startup s;
    s.AddAdService();
    s.AddAnalytics(0);
    s.AddLoadingScreen("NoSuchMenu");
    // 300 frames are 5 s, well past the point where a known menu would have been released and the
    // screen hidden.
    s.Step(300);
    EXPECT_TRUE(s.screen->gameObject().activeSelf());
    bool named = false;
    for (const auto& e : s.world().Errors()) named = named || e.find("menu scene 'NoSuchMenu'") != std::string::npos;
    EXPECT_TRUE(named) << ::testing::PrintToString(s.world().Errors());
    EXPECT_FALSE(s.openAds.forbidden.happened());
}

// Another scene load in the middle (the player's build loading a scene of its own) ends the
// wait rather than leaving the screen polling a load that can no longer finish.
TEST(LoadingScreen, ALoadThatAnotherLoadReplacedEndsTheWaitAndHidesTheScreen) {
    Startup s;
    // With the ad never done, the release would have to wait for the limit of over ten seconds, so
    // a screen hidden within 3 s can be due to the replaced load alone.
    s.openAds.stateAfter = NeverDone;
    s.Start();
    ASSERT_TRUE(s.RunUntil([&] { return s.openAds.offers > 0; }, 5));
    s.world().runtime.RegisterScene("Other", "Scenes/Other", [](Engine::Scene&) {});
    s.world().runtime.LoadScene("Other");
    ASSERT_TRUE(s.RunUntil([&] { return !s.screen->gameObject().activeSelf(); }, 3));
    // The menu must not be activated over the scene that took its place.
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Other");
}

}  // namespace
}  // namespace Testing
