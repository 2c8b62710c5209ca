/*
 * Checks the ad facade and its managers on a simulated device: which remote flag switches each
 * format, what the mediation SDK is told at initialisation, what LoadAds asks for, and how
 * requests are answered in the editor. Each test builds an AdsWorld, whose constructor resets
 * static ad state and installs the remote defaults, so the world has to exist before a manager's
 * Instance() is used. A test then calls the facade or a manager, moves the manual clock with Step,
 * Advance or RunUntil, and compares the SDK journal, the recorded tracking calls and the simulated
 * SDK's state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/AdsWorld.h"
#include "MainGame/Services/AdsService/Manager/BannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/MRecAdManager.h"
#include "MainGame/Services/AdsService/Manager/OpenAdsManager.h"
#include "MainGame/Services/AdsService/Manager/RewardedAdManager.h"
#include "MainGame/Services/AttributionService/AttributionService.h"

namespace Testing {
namespace {

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::AdManager;
using MainGame::Services::AdsService::Manager::BannerAdManager;
using MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::MRecAdManager;
using MainGame::Services::AdsService::Manager::OpenAdsManager;
using MainGame::Services::AdsService::Manager::OpenAdsState;
using MainGame::Services::AdsService::Manager::RewardedAdManager;
using MainGame::Services::AdsService::Manager::RewardedState;
using Strings = std::vector<std::string>;

// --- the enable rules -------------------------------------------------------------------------

struct SwitchCase {
    std::string name;
    // An accessor and not a reference, because the cases are built before any AdsWorld exists.
    // Calling it in the test body fetches the manager after the reset.
    std::function<AdManager&()> manager;
    std::string key;
};
// googletest finds PrintTo through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class EnableRule : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(EnableRule, EachFormatFollowsItsRemoteFlagAtEveryCall) {
    AdsWorld ads;
    AdManager& manager = GetParam().manager();
    EXPECT_EQ(manager.GetKeyRemoteEnable(), GetParam().key);
    // On, off, on: a value cached at the first call fails the second pass, and one that sticks
    // once it is off fails the third.
    for (bool on : {true, false, true}) {
        ads.SetRemote({{GetParam().key, on}});
        EXPECT_EQ(manager.IsEnableAds(), on) << "not cached";
        // Asked of all six managers, not just the rewarded one: the answer follows the manager's
        // own key.
        EXPECT_EQ(manager.IsEnableRewardAds(), on);
    }
    // SetRemote starts from the default table again, so the format's own flag is back at its
    // default here and resume_ads is the value under test.
    ads.SetRemote({{"resume_ads", false}});
    EXPECT_FALSE(manager.IsEnableResumeAds());
}

// The empty first argument leaves the instantiation prefix out of the test names.
INSTANTIATE_TEST_SUITE_P(
    , EnableRule,
    ::testing::Values(SwitchCase{"Interstitial", []() -> AdManager& { return InterstitialAdManager::Instance(); }, "inters_enabled"},
                      SwitchCase{"Rewarded", []() -> AdManager& { return RewardedAdManager::Instance(); }, "rewarded_enabled"},
                      SwitchCase{"Banner", []() -> AdManager& { return BannerAdManager::Instance(); }, "banner_enabled"},
                      SwitchCase{"Collapsible", []() -> AdManager& { return CollapsibleBannerAdManager::Instance(); }, "show_collap_ad"},
                      SwitchCase{"MRec", []() -> AdManager& { return MRecAdManager::Instance(); }, "mrec_enabled"},
                      SwitchCase{"AppOpen", []() -> AdManager& { return OpenAdsManager::Instance(); }, "show_open_ads"}),
    ByName());

// The four cases below are the full truth table of the two inputs; chosen is true just when
// setting and remote both are.
struct CollapsibleCase {
    std::string name;
    bool setting;
    bool remote;
    bool chosen;
};
void PrintTo(const CollapsibleCase& c, std::ostream* os) { *os << c.name; }

class CollapsibleChoice : public ::testing::TestWithParam<CollapsibleCase> {};

TEST_P(CollapsibleChoice, NeedsTheSettingAndTheRemoteFlagAndReadsTheFlagOnlyWhenTheSettingAllowsIt) {
    const auto& c = GetParam();
    AdSettings settings;
    settings.enableCollapsibleAds = c.setting;
    // The settings go in at construction because that is when the asset file is written; changing
    // the struct afterwards would have no effect.
    AdsWorld ads({}, settings);
    ads.SetRemote({{"show_collap_ad", c.remote}});
    EXPECT_EQ(ads.Facade().IsEnableCollapsibleAds(), c.chosen);
    // A read of the flag is expected exactly when the setting is on. In SettingOffRemoteOn the
    // remote value is true and still must not be asked for, which pins the order of the two
    // checks.
    EXPECT_EQ(ads.journal().Contains("remoteConfig.GetValue", "show_collap_ad"), c.setting);
}

INSTANTIATE_TEST_SUITE_P(, CollapsibleChoice,
                         ::testing::Values(CollapsibleCase{"Chosen", true, true, true},
                                           CollapsibleCase{"RemoteOff", true, false, false},
                                           CollapsibleCase{"SettingOffRemoteOn", false, true, false},
                                           CollapsibleCase{"BothOff", false, false, false}),
                         ByName());

// --- initialisation ---------------------------------------------------------------------------

std::vector<std::string> MediationCalls(Platform::Journal& journal) {
    // Callbacks and queries whose names begin with "Is" are left out, so polling the SDK's state
    // does not disturb an expected list. What remains is in journal order.
    std::vector<std::string> calls;
    for (const auto& e : journal.entries())
        if (e.sdk == "mediation" && !e.callback && !e.name.starts_with("Is")) calls.push_back(e.name);
    return calls;
}

TEST(AdServiceInit, TellsTheSdkConsentAndMetadataBeforeItInitialisesAndNeverShowsTheKey) {
    AdsWorld ads;
    ads.InitAds();
    // The whole list is compared, so order counts: consent, both metadata entries and the manual
    // rewarded loading switch must precede Init, and an extra call fails the test too.
    EXPECT_EQ(MediationCalls(ads.journal()),
              (Strings{"SetConsent", "SetMetaData", "SetMetaData", "SetManualRewardedLoading", "Init", "CheckIntegration"}));
    auto& sdk = ads.device->mediation();
    EXPECT_TRUE(sdk.consent());
    EXPECT_EQ(sdk.metaData().at("do_not_sell"), "false");
    EXPECT_EQ(sdk.metaData().at("is_child_directed"), "false");
    EXPECT_TRUE(sdk.manualRewardedLoading());
    // This is the default mediationAppKey of AdSettings. The two have to be changed together, or
    // the search would look for a text that is not in use.
    EXPECT_EQ(ads.device.JournalText().find("1a2b3c4d5"), std::string::npos);
    for (const auto& line : ads.device.world.logSink().Texts(Engine::LogLevel::Debug)) EXPECT_EQ(line.find("1a2b3c4d5"), std::string::npos) << line;
    EXPECT_FALSE(sdk.IsInterstitialReady()) << "initialising loads nothing";
    EXPECT_FALSE(ads.journal().Contains("mediation.LoadInterstitial"));
}

TEST(AdServiceInit, ASecondInitialisationChangesNothing) {
    AdsWorld ads;
    ads.InitAds();
    // InitAds has already waited for the SDK's answer, so this second call arrives after a
    // finished initialisation, not during one.
    ads.Facade().InitAdService();
    EXPECT_EQ(ads.journal().Count("mediation.Init"), 1u);
}

TEST(AdServiceInit, EveryMediatedImpressionReportsItsRevenue) {
    AdsWorld ads;
    ads.InitAds();
    InterstitialAdManager::Instance().LoadInterstitial();
    // The interstitial must be ready before ShowInter, otherwise no ad would be on screen to
    // produce an impression.
    ASSERT_TRUE(ads.RunUntil([&] { return ads.device->mediation().IsInterstitialReady(); }));
    ads.Facade().ShowInter("QuitGame", [] {});
    ads.Step();
    // Act returns false when no interstitial is on screen, so this also proves that the ad was
    // really shown.
    ASSERT_TRUE(ads.Act(Platform::ItemKind::Interstitial, "close"));
    ads.Step(2);  // what fell due while the ad held the game reaches it now
    EXPECT_EQ(ads.tracking.Starting("AdRevenuePaidEvent"), Strings{"AdRevenuePaidEvent(interstitial)"});
}

// An attribution service that becomes available when the test says so.
class FakeAttribution : public Engine::Behaviour, public MainGame::Services::Interfaces::IAttributionService {
    ENGINE_TYPE(FakeAttribution, Engine::Behaviour, "Testing::AdsFakeAttribution")

public:
    bool available = false;
    // A counter and not a flag, so that a second start can be told from the first.
    int revenueStarts = 0;
    bool IsAvailable() override { return available; }
    void LogEvent(const std::string&, const MainGame::Services::AnalyticsConfigService::EventParams&) override {}
    void StartRevenueTracking() override { ++revenueStarts; }
    void LogAdRevenue(const std::string&, MainGame::Services::AttributionService::AdRevenueSource, double, const std::string&,
                      const std::map<std::string, std::string>&) override {}
};

TEST(AdServiceInit, StartsRevenueAttributionOnceAttributionIsAvailable) {
    AdsWorld ads;
    ads.Facade().InitAdService();
    ads.Advance(3);  // no attribution service yet
    auto& attribution = Engine::GameObject::Create("Attribution").AddComponent<FakeAttribution>();
    // The instance is published only after initialisation has run for three seconds, so the wait
    // has to cope first with no service at all and then with one that is not yet available.
    MainGame::Services::AttributionService::AttributionService::instance = &attribution;
    ads.Advance(3);
    EXPECT_EQ(attribution.revenueStarts, 0);
    attribution.available = true;
    // One full polling interval plus two frames of slack, since the moment of the last poll within
    // the interval is not known here.
    ads.Advance(0.5 + 2 * TestWorld::kFrame);
    EXPECT_EQ(attribution.revenueStarts, 1) << "polled every 500 ms";
    // Two seconds cover four more polling intervals; a count still at 1 shows that the start is
    // not repeated.
    ads.Advance(2);
    EXPECT_EQ(attribution.revenueStarts, 1);
    // The static pointer outlives this test's world, so it is cleared before the component goes
    // away; later tests would otherwise find a dangling service.
    MainGame::Services::AttributionService::AttributionService::instance = nullptr;
}

// --- routing ----------------------------------------------------------------------------------

struct LoadCase {
    std::string name;
    // The next two flags are inputs for the settings asset; the two after them are the loads
    // expected as a result.
    bool collapsibleSetting;
    bool useNetworkMRec;
    bool collapsibleLoaded;
    bool mediatedBannerLoaded;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadAds : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadAds, LoadsTheChosenBannerTheFullScreenFormatsAndTheNetworkMRecWhenItIsUsed) {
    const auto& c = GetParam();
    AdSettings settings;
    settings.enableCollapsibleAds = c.collapsibleSetting;
    settings.useNetworkMRec = c.useNetworkMRec;
    AdsWorld ads({}, settings);
    // The remote flag is on in each case, so the choice of banner depends on the collapsible
    // setting alone.
    ads.SetRemote({{"show_collap_ad", true}});
    ads.InitAds();
    ads.Facade().LoadAds();
    auto& journal = ads.journal();
    // The collapsible banner and the network MREC both load through BannerView.LoadAd, so the
    // request's extras tell them apart: a "collapsible" entry for the banner, empty extras for the
    // MREC.
    EXPECT_EQ(journal.Contains("adNetwork.BannerView.LoadAd", "\"collapsible\":\"bottom\""), c.collapsibleLoaded);
    EXPECT_EQ(journal.Contains("mediation.LoadBanner"), c.mediatedBannerLoaded);
    EXPECT_TRUE(journal.Contains("mediation.LoadInterstitial"));
    EXPECT_TRUE(journal.Contains("mediation.LoadRewarded"));
    EXPECT_EQ(journal.Contains("adNetwork.BannerView.LoadAd", "\"extras\":{}"), c.useNetworkMRec);
    EXPECT_FALSE(journal.Contains("mediation.LoadBanner", "RECTANGLE")) << "the mediated MREC waits for a screen";
}

INSTANTIATE_TEST_SUITE_P(, LoadAds,
                         ::testing::Values(LoadCase{"MediatedBanner", false, false, false, true},
                                           LoadCase{"CollapsibleBanner", true, false, true, false},
                                           LoadCase{"WithTheNetworkMRec", false, true, false, true}),
                         ByName());

// --- the editor -------------------------------------------------------------------------------

class InTheEditor : public ::testing::Test {
protected:
    // The runtime is switched to the editor after the world has been set up. Installing the remote
    // defaults may leave journal entries, so the journal is cleared to let a test demand that it
    // stays empty.
    InTheEditor() : ads(Platform::DeviceProfile::InEditor({})) {
        ads.device.world.runtime.app().isEditor = true;
        ads.device.world.runtime.app().platform = Engine::RuntimePlatform::Editor;
        ads.journal().Clear();
    }
    AdsWorld ads;
};

TEST_F(InTheEditor, EveryRequestIsAnsweredAtOnceWithoutTheSdks) {
    auto& facade = ads.Facade();
    facade.InitAdService();
    facade.LoadAds();
    facade.DisplayBanner();
    facade.HideBanner();
    facade.DisplayMRec();
    facade.HideMRec();
    int completions = 0;
    facade.ShowInter("QuitGame", [&] { ++completions; });
    std::vector<RewardedState> outcomes;
    facade.ShowReward("Chapter2", [&](RewardedState s) { outcomes.push_back(s); });
    // Checked before any frame has passed, so both callbacks must have run inside the show calls
    // themselves.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(outcomes, std::vector<RewardedState>{RewardedState::Completed});
    // Nothing is reported as available even though the show requests above were answered as
    // completed.
    EXPECT_FALSE(facade.IsAvailableInter());
    EXPECT_FALSE(facade.IsAvailableRewarded());
    OpenAdsManager::Instance().LoadAndShowIfAvailable();
    EXPECT_EQ(OpenAdsManager::Instance().openAdsState, OpenAdsState::ShowSuccess);
    CollapsibleBannerAdManager::Instance().LoadAndShowBanner();
    MRecAdManager::Instance().LoadMRec();

    // Three seconds give delayed work a chance to surface: a late second callback, tracking call
    // or SDK call would fail the checks below.
    ads.Advance(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(ads.tracking.calls.empty());
    EXPECT_TRUE(ads.journal().entries().empty()) << ads.device.JournalText();
}

TEST_F(InTheEditor, TheResumeRequestsOneShotSuppressionStillHolds) {
    // The flag swallows one resume request. The first call leaves completions at 0 and clears the
    // flag, and the same call made again completes and brings it to 1.
    InterstitialAdManager::Instance().DontShowResumeAds = true;
    int completions = 0;
    InterstitialAdManager::Instance().ShowInterstitial("Resume", [&] { ++completions; }, true);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(InterstitialAdManager::Instance().DontShowResumeAds);
    InterstitialAdManager::Instance().ShowInterstitial("Resume", [&] { ++completions; }, true);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Testing
