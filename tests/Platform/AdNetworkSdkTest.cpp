/*
 * Drives a simulated device's ad network through banner views, app-open ads and native ads, and
 * checks what reaches the game, the display and the journal. A test arranges the device profile or
 * connection, adds its handlers and asks for a load. It then moves time with Step, Advance or
 * RunUntil, because answers come in later steps and not inside the call. Parameterised suites run
 * one body over tables of failures, answers and ad unit ids. The closing test makes the same kinds
 * of load on a device whose profile has no ad network.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "Engine/Core/GameObject.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::AdNetwork;

// Has the form that the valid rows of UnitIds use: sixteen digits, a slash and ten digits. Any
// other form would make the loads fail before the behaviour under test is reached.
constexpr const char* kUnit = "0000000000000000/0000000000";

// GoogleTest builds a new fixture for every test, so profile changes, connection state and journal
// entries do not carry over.
struct Network : ::testing::Test {
    DeviceWorld device;
    AdNetworkSdk& sdk() { return device->adNetwork(); }
};

TEST_F(Network, InitialisationCompletesInALaterStep) {
    bool done = false;
    sdk().Initialize([&](const InitializationStatus& s) { done = s.initialized; });
    // Must still be false here: a callback that ran inside Initialize would reach callers that are
    // not ready for it.
    EXPECT_FALSE(done);
    // The small extra time lets the step that completes the work fall inside the advance.
    device.Advance(device->profile().adNetwork.initLatency + 0.05);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk().initialized());
}

TEST_F(Network, ABannerViewShowsItsAdWhenLoadedAndCountsOneImpressionPerLoad) {
    // Set before the load it is meant for. The paid value is given in millionths: 0.0025 *
    // 1,000,000 = 2500, which is checked below.
    device->profile().adNetwork.banner.revenue = 0.0025;
    auto view = sdk().CreateBannerView(kUnit, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
    int loads = 0;
    std::vector<AdValue> paid;
    view->onLoaded.Add([&] { ++loads; });
    view->onPaid.Add([&](const AdValue& v) { paid.push_back(v); });
    AdRequest collapsible;
    // The extra is followed to both ends: it marks the title on the display and appears in the
    // journal entry of the load.
    collapsible.extras["collapsible"] = "bottom";
    view->LoadAd(collapsible);
    ASSERT_TRUE(device.RunUntil([&] { return loads == 1; }));
    // RunUntil stops as soon as the load is reported. One more step lets the view show its ad and
    // count the impression.
    device.Step();
    EXPECT_TRUE(view->visible());
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].valueMicros, 2500);
    EXPECT_EQ(paid[0].currencyCode, "USD");
    EXPECT_EQ(paid[0].precision, Precision::Estimated);
    const ScreenItem* bar = device->display().FirstVisible(ItemKind::Banner);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title, "Test ad: banner (collapsible)");
    EXPECT_TRUE(device->journal().Contains("adNetwork.BannerView.LoadAd", "\"collapsible\":\"bottom\""));

    view->Hide();
    view->Show();
    device.Step(2);
    EXPECT_EQ(paid.size(), 1u) << "showing the same ad again is no new impression";
    // The same view with a new load has a new ad, so the count goes from 1 to 2, unlike after the
    // Hide and Show above.
    view->LoadAd({});
    ASSERT_TRUE(device.RunUntil([&] { return loads == 2; }));
    device.Step();
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(Network, AMediumRectangleHiddenRightAfterItsLoadStaysHiddenUntilShown) {
    auto view = sdk().CreateBannerView(kUnit, AdSize::MediumRectangle(), AdPosition::Bottom);
    int paid = 0;
    view->onPaid.Add([&](const AdValue&) { ++paid; });
    view->LoadAd({});
    // Called while the load is still under way, so the wish to stay hidden has to survive the ad's
    // arrival.
    view->Hide();
    // Waits for loaded() and not visible(), which stays false here and would let the wait run out.
    ASSERT_TRUE(device.RunUntil([&] { return view->loaded(); }));
    device.Step(2);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(device->display().FirstVisible(ItemKind::MediumRectangle), nullptr);
    // Loading alone earns nothing; the impression comes with the first showing, which takes the
    // count to 1 below.
    EXPECT_EQ(paid, 0);
    view->Show();
    device.Step();
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(paid, 1);
    const ScreenItem* box = device->display().FirstVisible(ItemKind::MediumRectangle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->widthDp, 300);
    EXPECT_EQ(box->heightDp, 250);
}

// One row of the failure table: the state of the connection, the fill set for banners and the
// error code expected. PrintTo makes GoogleTest show the row's name in place of its raw bytes.
struct LoadFailure {
    const char* name;
    bool online;
    double fill;
    int code;
    friend void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }
};

// Network is already a test fixture, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class BannerLoadFailures : public Network, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(BannerLoadFailures, ReachTheLoadFailedHandlerWithTheirCode) {
    device.SetOnline(GetParam().online);
    device->profile().adNetwork.banner.fill = GetParam().fill;
    auto view = sdk().CreateBannerView(kUnit, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
    std::vector<AdError> errors;
    view->onLoadFailed.Add([&](const AdError& e) { errors.push_back(e); });
    view->LoadAd({});
    // A fixed second instead of RunUntil, so that a repeated error would also be caught by the
    // size check.
    device.Advance(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, GetParam().code);
    EXPECT_FALSE(errors[0].message.empty());
    EXPECT_FALSE(view->visible());
}

// Each row has one cause only. Offline keeps the fill at 1.0, so just the connection can fail the
// load; NoFill is online, so just the fill can.
INSTANTIATE_TEST_SUITE_P(Cases, BannerLoadFailures,
                         ::testing::Values(LoadFailure{"Offline", false, 1.0, ErrorCode::kNetworkError},
                                           LoadFailure{"NoFill", true, 0.0, ErrorCode::kNoFill}),
                         ByName());

TEST_F(Network, ADestroyedViewAnswersNothingAndLeavesTheScreen) {
    auto view = sdk().CreateBannerView(kUnit, AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
    view->LoadAd({});
    ASSERT_TRUE(device.RunUntil([&] { return view->visible(); }));
    int answers = 0;
    // Added after the first load is visible, so the counter sees the second load alone, which
    // Destroy overtakes while it is pending.
    view->onLoaded.Add([&] { ++answers; });
    view->LoadAd({});
    view->Destroy();
    // Leaves ample time for the dropped load to answer if it were still alive.
    device.Advance(2);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_EQ(device->display().FirstVisible(ItemKind::Banner), nullptr);
}

TEST_F(Network, ABannerClickReachesTheGameAndTakesThePlayerAway) {
    auto view = sdk().CreateBannerView(kUnit, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
    int clicks = 0;
    view->onClicked.Add([&] { ++clicks; });
    view->LoadAd({});
    ASSERT_TRUE(device.RunUntil([&] { return view->visible(); }));
    // Acts on the item on the display as a player would, and not on the view, so the whole way
    // from screen to handler is covered.
    EXPECT_TRUE(device->Act(device.ItemOf(ItemKind::Banner), "click"));
    // Opening the click's target pauses the game. Its handler therefore waits, and the count is
    // still 0 until the player returns.
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused);
    EXPECT_EQ(clicks, 0) << "the game is held while the player is away";
    // The time away comes from the profile, with a little added so that the return falls inside
    // the advance.
    device.Advance(device->profile().awayAfterClick + 0.1);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_EQ(clicks, 1) << "the click reaches the game when it is back";
}

TEST_F(Network, ViewsKeptAfterTheDeviceIsGoneGoQuiet) {
    auto view = sdk().CreateBannerView(kUnit, AdSize::MediumRectangle(), AdPosition::Bottom);
    // Only the device goes; the runtime lives on and the test still holds the view. The calls
    // below must cope without the network behind them, and Destroy must still mark the view.
    device.device.reset();
    view->LoadAd({});
    view->Show();
    view->Destroy();
    device.Step(3);
    EXPECT_TRUE(view->IsDestroyed());
}

// --- app-open ads ---------------------------------------------------------------------------------

TEST_F(Network, AnAppOpenAdThatFillsAfterTheRequesterStoppedWaitingStillArrives) {
    // Longer than the ten seconds waited below, so the ad is sure to come late.
    device->profile().adNetwork.appOpen.latency = 12;
    std::shared_ptr<AppOpenAd> arrived;
    double arrivedAt = -1;
    sdk().LoadAppOpenAd(kUnit, {}, [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
        EXPECT_FALSE(error.has_value());
        arrived = std::move(ad);
        arrivedAt = device.now();
    });
    // The loading screen gives up after 10 s; the game's time may even stand still.
    device.Advance(10);
    EXPECT_EQ(arrived, nullptr);
    // A time scale of 0 stops the game's clock, so the load has to run on real time. 10 + 2.1 =
    // 12.1 seconds is just past the latency of 12.
    device.world.runtime.SetTimeScale(0);
    device.Advance(2.1);
    ASSERT_NE(arrived, nullptr);
    // The answer can only arrive on a frame, hence a tolerance of two frames.
    EXPECT_NEAR(arrivedAt, 12, 2 * TestWorld::kFrame);
    ASSERT_TRUE(arrived->GetResponseInfo().has_value());
    EXPECT_FALSE(arrived->GetResponseInfo()->ToString().empty());
    EXPECT_TRUE(device->display().items().empty()) << "loading shows nothing";
}

// One row: how to arrange the device, whether an ad is expected and which error code. An empty
// code means that no error may come.
struct AppOpenAnswer {
    const char* name;
    std::function<void(DeviceWorld&)> arrange;
    bool ad;
    std::optional<int> code;
    friend void PrintTo(const AppOpenAnswer& c, std::ostream* os) { *os << c.name; }
};

class AppOpenAnswers : public Network, public ::testing::WithParamInterface<AppOpenAnswer> {};

TEST_P(AppOpenAnswers, CarryAnAdAnErrorOrNeither) {
    GetParam().arrange(device);
    int calls = 0;
    bool gotAd = false;
    // Stays empty if the callback brings no error, so it can be compared directly with the row's
    // optional code.
    std::optional<int> code;
    sdk().LoadAppOpenAd(kUnit, {}, [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
        ++calls;
        gotAd = ad != nullptr;
        if (error) code = error->code;
    });
    device.Advance(2);
    // Exactly one answer per load, also when it carries neither ad nor error.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotAd, GetParam().ad);
    EXPECT_EQ(code, GetParam().code);
}

// Filled and Neither both expect no code and differ only in the ad. Neither is the case a caller
// misses if it takes a missing error to mean that there is an ad.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOpenAnswers,
    ::testing::Values(AppOpenAnswer{"Filled", [](DeviceWorld&) {}, true, std::nullopt},
                      AppOpenAnswer{"NoFill", [](DeviceWorld& d) { d->profile().adNetwork.appOpen.fill = 0; }, false,
                                    ErrorCode::kNoFill},
                      AppOpenAnswer{"Offline", [](DeviceWorld& d) { d.SetOnline(false); }, false, ErrorCode::kNetworkError},
                      AppOpenAnswer{"Neither", [](DeviceWorld& d) { d->profile().adNetwork.appOpenAnswersNeither = true; },
                                    false, std::nullopt}),
    ByName());

TEST_F(Network, AnAppOpenAdShowsOncePausingTheGameAndMayDestroyItselfWhenClosed) {
    std::shared_ptr<AppOpenAd> ad;
    sdk().LoadAppOpenAd(kUnit, {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<AdError>) { ad = std::move(a); });
    ASSERT_TRUE(device.RunUntil([&] { return ad != nullptr; }));
    // One list for all handlers, so the order of the notifications can be checked and not just
    // their number.
    std::vector<std::string> seen;
    ad->onOpened.Add([&] { seen.push_back("opened"); });
    ad->onPaid.Add([&](const AdValue&) { seen.push_back("paid"); });
    ad->onShowFailed.Add([&](const AdError& e) { seen.push_back("failed:" + std::to_string(e.code)); });
    // The game's way: the ad destroys itself when it closes (the handler holds the ad).
    ad->onClosed.Add([&, ad] {
        seen.push_back("closed");
        // The handler holds a shared pointer to the ad, and the ad holds the handler. Without
        // Destroy this cycle would keep the ad alive for good.
        ad->Destroy();
    });
    ad->Show();
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused);
    // Showing again while the ad is up is refused. The failure waits with the other notifications,
    // so the list is still empty two steps later.
    ad->Show();
    device.Step(2);
    EXPECT_TRUE(seen.empty()) << "the game is held while the ad is in front of it";

    ASSERT_TRUE(device->Act(device.ItemOf(ItemKind::AppOpenAd), "close"));
    device.Step();
    // Back in the game, the notifications come in the order the ad gave them.
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid", "failed:" + std::to_string(ErrorCode::kAdAlreadyUsed), "closed"}));
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_TRUE(ad->destroyed());
    EXPECT_FALSE(ad->GetResponseInfo().has_value());
    // A weak pointer does not keep the ad alive. Once the test's own pointer is dropped, it can
    // only be expired if no handler still holds a copy.
    std::weak_ptr<AppOpenAd> weak = ad;
    ad.reset();
    EXPECT_TRUE(weak.expired()) << "Destroy dropped the handler that held the ad";
}

// --- native ads -----------------------------------------------------------------------------------

TEST_F(Network, EveryLoadOfANativeLoaderAnswersWithItsOwnAd) {
    // One loader serves both loads, and its single handler collects an ad from each.
    auto loader = sdk().CreateAdLoader(kUnit);
    std::vector<std::shared_ptr<NativeAd>> ads;
    loader->onLoaded.Add([&](const std::shared_ptr<NativeAd>& ad) { ads.push_back(ad); });
    loader->LoadAd({});
    device.Advance(0.5);
    loader->LoadAd({});
    device.Advance(1);
    ASSERT_EQ(ads.size(), 2u);
    // Compares the pointers: the second load must bring a new object and not hand out the first
    // one again.
    EXPECT_NE(ads[0], ads[1]);
    EXPECT_EQ(ads[0]->GetHeadlineText(), device->profile().adNetwork.nativeContent.headline);
    EXPECT_FALSE(ads[0]->GetCallToActionText().empty());
    ASSERT_NE(ads[0]->GetIconTexture(), nullptr);
    EXPECT_EQ(ads[0]->GetIconTexture()->width, 64);
    EXPECT_TRUE(std::filesystem::is_regular_file(ads[0]->GetIconTexture()->file)) << "the game's raw image can draw it";
    EXPECT_NE(ads[0]->GetAdChoicesTexture(), nullptr);
}

TEST_F(Network, ANativeLoadWithoutInternetFails) {
    device.SetOnline(false);
    auto loader = sdk().CreateAdLoader(kUnit);
    std::optional<AdError> error;
    loader->onLoadFailed.Add([&](const AdError& e) { error = e; });
    loader->LoadAd({});
    device.Advance(1);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ErrorCode::kNetworkError);
}

TEST_F(Network, NativeViewRegistrationsFailAsTheProfileSaysAndTheImpressionIsCountedOnce) {
    // Names the asset whose registration is to fail, set before the ad is loaded.
    device->profile().adNetwork.nativeContent.failingRegistrations = {"body"};
    auto loader = sdk().CreateAdLoader(kUnit);
    std::shared_ptr<NativeAd> ad;
    loader->onLoaded.Add([&](const std::shared_ptr<NativeAd>& a) { ad = a; });
    loader->LoadAd({});
    ASSERT_TRUE(device.RunUntil([&] { return ad != nullptr; }));
    int paid = 0;
    // Early enough, although the ad has already arrived: no view is registered yet, so no
    // impression has been counted.
    ad->onPaid.Add([&](const AdValue&) { ++paid; });

    auto& icon = Engine::GameObject::Create("Icon");
    auto& headline = Engine::GameObject::Create("Headline");
    auto& body = Engine::GameObject::Create("Body");
    // Five registrations follow and two succeed, icon and headline. The null object, the icon
    // object used a second time and the body set to fail are refused, which gives the 2 views and
    // 2 anchors checked below.
    EXPECT_TRUE(ad->RegisterIconView(&icon));
    EXPECT_FALSE(ad->RegisterAdChoicesView(nullptr));
    EXPECT_FALSE(ad->RegisterAdChoicesView(&icon)) << "one object shows one asset";
    EXPECT_TRUE(ad->RegisterHeadlineView(&headline));
    EXPECT_FALSE(ad->RegisterBodyView(&body));
    device.Step(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ad->registeredViews(), 2);
    const ScreenItem* item = device->display().FirstVisible(ItemKind::NativeAd);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->anchors.size(), 2u);
}

// --- ad unit ids ----------------------------------------------------------------------------------

struct UnitId {
    const char* name;
    std::string id;
    bool valid;
    friend void PrintTo(const UnitId& c, std::ostream* os) { *os << c.name; }
};

class UnitIds : public ::testing::TestWithParam<UnitId> {};

// Every entry point that takes an ad unit id: a banner view, an app-open load, a native loader.
// A malformed id fails the load with the invalid-request error before anything is asked of the
// network, also offline; a well-formed one loads.
TEST_P(UnitIds, AreCheckedByEveryLoadAsTheNetworkChecksThem) {
    // Each id is tried online and offline. The device is made inside the loop, so the journal
    // counts below are 1 per pass and do not add up.
    for (bool online : {true, false}) {
        DeviceWorld device;
        device.SetOnline(online);
        auto& sdk = device->adNetwork();
        // The three entry points share this list. The checks treat all entries alike, so the order
        // of the answers does not matter.
        std::vector<std::optional<AdError>> answers;  // none: loaded
        auto view = sdk.CreateBannerView(GetParam().id, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
        view->onLoaded.Add([&] { answers.push_back(std::nullopt); });
        view->onLoadFailed.Add([&](const AdError& e) { answers.push_back(e); });
        view->LoadAd({});
        sdk.LoadAppOpenAd(GetParam().id, {}, [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
            // The two must exclude each other: no ad exactly when there is an error.
            EXPECT_EQ(ad == nullptr, e.has_value());
            answers.push_back(e);
        });
        auto loader = sdk.CreateAdLoader(GetParam().id);
        loader->onLoaded.Add([&](const std::shared_ptr<NativeAd>&) { answers.push_back(std::nullopt); });
        loader->onLoadFailed.Add([&](const AdError& e) { answers.push_back(e); });
        loader->LoadAd({});
        if (!GetParam().valid) {
            // A single step is enough for a malformed id, while a well-formed one gets time for
            // the load's latency.
            device.Step();
            ASSERT_EQ(answers.size(), 3u) << "refused at the next step, without a load's latency";
        } else {
            ASSERT_TRUE(device.RunUntil([&] { return answers.size() == 3; }, 5));
        }
        for (const auto& a : answers) {
            if (GetParam().valid) {
                // Online a valid id must load. Offline it must fail for the connection; the -1
                // stands for a load that went through and makes the comparison fail.
                if (online) EXPECT_FALSE(a.has_value()) << a->ToString();
                else EXPECT_EQ(a ? a->code : -1, ErrorCode::kNetworkError);
                continue;
            }
            ASSERT_TRUE(a.has_value());
            // Expected in the offline pass too, which shows that the form of the id is checked
            // before the connection.
            EXPECT_EQ(a->code, ErrorCode::kInvalidRequest);
            EXPECT_NE(a->message.find("'" + GetParam().id + "'"), std::string::npos) << a->message;
        }
        if (!GetParam().valid) {
            EXPECT_EQ(device->journal().Count("adNetwork.BannerView.OnLoadFailed", "\"code\":1"), 1u);
            EXPECT_EQ(device->journal().Count("adNetwork.AppOpenAd.LoadCompleted", "\"code\":1"), 1u);
            EXPECT_EQ(device->journal().Count("adNetwork.AdLoader.OnLoadFailed", "\"code\":1"), 1u);
        }
    }
}

// The malformed rows stay close to the valid form. ASpace and ALetter change one character,
// ShortPublisher has one digit too few before the slash, LongSlot one too many after it, and
// TrailingNewline adds a single character to a valid id.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitIds,
    ::testing::Values(UnitId{"Zeros", "0000000000000000/0000000000", true},
                      UnitId{"AnyDigits", "1234567890123456/9876543210", true},
                      UnitId{"Empty", "", false},
                      UnitId{"AWord", "unit", false},
                      UnitId{"ASpace", "000000000000000 /0000000000", false},
                      UnitId{"ALetter", "000000000000000a/0000000000", false},
                      UnitId{"NoSlash", "000000000000000000000000000", false},
                      UnitId{"TwoSlashes", "0000000000000000/000000000/", false},
                      UnitId{"ShortPublisher", "000000000000000/0000000000", false},
                      UnitId{"LongSlot", "0000000000000000/00000000000", false},
                      UnitId{"TrailingNewline", "0000000000000000/0000000000\n", false}),
    ByName());

// --- the null variant -----------------------------------------------------------------------------

TEST(NullNetwork, CompletesInitialisationUninitialisedAndFailsEveryLoad) {
    DeviceProfile profile;
    // The profile goes into the constructor, so it has to be complete before the device world is
    // made.
    profile.adNetwork.present = false;
    DeviceWorld device(profile);
    auto& sdk = device->adNetwork();
    // An optional tells "never called" from "called with false"; the check below accepts only the
    // second.
    std::optional<bool> initialised;
    sdk.Initialize([&](const InitializationStatus& s) { initialised = s.initialized; });
    auto view = sdk.CreateBannerView(kUnit, AdSize::MediumRectangle(), AdPosition::Bottom);
    std::vector<int> codes;
    view->onLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    view->LoadAd({});
    sdk.LoadAppOpenAd(kUnit, {}, [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
        EXPECT_EQ(ad, nullptr);
        // An answer without an error becomes -1, so it shows up in the comparison instead of being
        // lost.
        codes.push_back(e ? e->code : -1);
    });
    auto loader = sdk.CreateAdLoader(kUnit);
    loader->onLoadFailed.Add([&](const AdError& e) { codes.push_back(e.code); });
    loader->LoadAd({});
    device.Advance(1);
    EXPECT_EQ(initialised, false);
    EXPECT_EQ(codes, (std::vector<int>{ErrorCode::kNotAvailable, ErrorCode::kNotAvailable, ErrorCode::kNotAvailable}));
}

}  // namespace
}  // namespace Testing
