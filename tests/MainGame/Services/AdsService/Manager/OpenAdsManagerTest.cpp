#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MainGame/Services/AdsService/AdsWorld.h"
#include "MainGame/Services/AdsService/Manager/OpenAdsManager.h"
#include "MainGame/Services/Preference/PreferenceService.h"

namespace Testing {
namespace {

using MainGame::Services::PreferenceService;
using MainGame::Services::AdsService::Manager::OpenAdsManager;
using MainGame::Services::AdsService::Manager::OpenAdsState;
using Platform::ItemKind;
using Strings = std::vector<std::string>;

OpenAdsManager& OpenAds() { return OpenAdsManager::Instance(); }

// Waits for the manager to leave Loading; false if it stays there.
bool Settled(AdsWorld& ads) {
    return ads.RunUntil([] { return OpenAds().openAdsState != OpenAdsState::Loading; }, 3);
}

struct FirstRunCase {
    std::string name;
    bool showOpenAds;
    bool showOnFirstOpen;
    bool firstRun;
    OpenAdsState state;
    bool loads;
    bool firstRunAfter;
};
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.name; }

class FirstRun : public ::testing::TestWithParam<FirstRunCase> {};

TEST_P(FirstRun, DecidesWhetherToLoadAndWhenTheFirstRunEnds) {
    const auto& c = GetParam();
    AdsWorld ads;
    ads.SetRemote({{"show_open_ads", c.showOpenAds}, {"show_open_ads_first_open", c.showOnFirstOpen}});
    if (!c.firstRun) PreferenceService::Instance()->UpdateFirstOpen();
    OpenAds().LoadAndShowIfAvailable();
    Settled(ads);
    EXPECT_EQ(OpenAds().openAdsState, c.state);
    EXPECT_EQ(ads.journal().Contains("adNetwork.LoadAppOpenAd"), c.loads);
    EXPECT_EQ(PreferenceService::Instance()->IsFirstOpen(), c.firstRunAfter);
    EXPECT_EQ(ads.Item(ItemKind::AppOpenAd) != nullptr, c.state == OpenAdsState::ShowSuccess);
}

INSTANTIATE_TEST_SUITE_P(, FirstRun,
                         ::testing::Values(FirstRunCase{"FirstRunRefused", true, false, true, OpenAdsState::ShowFailed, false, false},
                                           FirstRunCase{"FirstRunAllowed", true, true, true, OpenAdsState::ShowSuccess, true, false},
                                           FirstRunCase{"LaterRun", true, false, false, OpenAdsState::ShowSuccess, true, false},
                                           FirstRunCase{"SwitchedOffOnTheFirstRun", false, true, true, OpenAdsState::ShowFailed, false, true}),
                         ByName());

TEST(OpenAds, TheRunAfterARefusedFirstRunShowsTheAd) {
    AdsWorld ads;
    OpenAds().LoadAndShowIfAvailable();
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::ShowFailed);
    OpenAdsManager::ResetInstance();  // the next start of the program, on the same device
    OpenAds().LoadAndShowIfAvailable();
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::Loading);
    ASSERT_TRUE(Settled(ads));
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::ShowSuccess);
}

class OpenAdsLater : public ::testing::Test {
protected:
    OpenAdsLater() { PreferenceService::Instance()->UpdateFirstOpen(); }
    AdsWorld ads;
};

TEST_F(OpenAdsLater, AShownAdIsPaidForAndDestroysItselfWhenItCloses) {
    OpenAds().LoadAndShowIfAvailable();
    ASSERT_TRUE(Settled(ads));
    ASSERT_EQ(OpenAds().openAdsState, OpenAdsState::ShowSuccess);
    ads.Step();
    ASSERT_TRUE(ads.Act(ItemKind::AppOpenAd, "close"));
    ads.Step(3);
    EXPECT_TRUE(ads.journal().Contains("adNetwork.AppOpenAd.Destroy"));
    EXPECT_EQ(ads.tracking.Starting("OpenAdPaidEvent"), Strings{"OpenAdPaidEvent(1000)"});
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::ShowSuccess);
}

TEST_F(OpenAdsLater, AnAdThatArrivesAfterTheLoadingScreenStoppedWaitingIsNotShown) {
    ads.device->profile().adNetwork.appOpen.latency = 11;
    OpenAds().LoadAndShowIfAvailable();
    ads.Advance(10);
    OpenAds().DontShowOpenAds = true;  // the loading screen activates the menu scene
    ads.Advance(2);
    EXPECT_TRUE(ads.journal().Contains("adNetwork.AppOpenAd.LoadCompleted"));
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::Loading);
    EXPECT_EQ(ads.Item(ItemKind::AppOpenAd), nullptr);
    EXPECT_FALSE(ads.journal().Contains("adNetwork.AppOpenAd.Show"));
}

struct FailureCase {
    std::string name;
    std::function<void(AdsWorld&)> device;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class OpenAdsFailure : public OpenAdsLater, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenAdsFailure, EndsInShowFailedAndReleasesTheLoadingScreen) {
    GetParam().device(ads);
    OpenAds().LoadAndShowIfAvailable();
    ASSERT_TRUE(Settled(ads));
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::ShowFailed);
    EXPECT_EQ(ads.Item(ItemKind::AppOpenAd), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , OpenAdsFailure,
    ::testing::Values(FailureCase{"NeitherAdNorError", [](AdsWorld& ads) { ads.device->profile().adNetwork.appOpenAnswersNeither = true; }},
                      FailureCase{"NoFill", [](AdsWorld& ads) { ads.device->profile().adNetwork.appOpen.fill = 0; }},
                      FailureCase{"Offline", [](AdsWorld& ads) { ads.device.SetOnline(false); }}),
    ByName());

}  // namespace
}  // namespace Testing
