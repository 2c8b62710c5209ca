/*
 * Checks how banners and medium rectangles are loaded, swapped, retried, hidden and clicked, both
 * in the mediation SDK's single slot and in the ad network's own views. MediatedSlot starts with
 * the SDK initialised, NetworkViews with both settings and the collapsible flag on, and
 * BannerClick extends NetworkViews and initialises the SDK itself. Tests set fill and latency in
 * the device profile, call the facade or a manager, move the clock, and compare the journal, the
 * tracking calls and the items on screen. The network name in a tracking call tells the source:
 * TestNetwork for mediation, testnetwork for the ad network.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AdsService/AdsWorld.h"
#include "MainGame/Services/AdsService/Manager/BannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/CollapsibleBannerAdManager.h"
#include "MainGame/Services/AdsService/Manager/InterstitialAdManager.h"
#include "MainGame/Services/AdsService/Manager/MRecAdManager.h"

namespace Testing {
namespace {

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::BannerAdManager;
using MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::MediatedBannerFormat;
using MainGame::Services::AdsService::Manager::MRecAdManager;
using Platform::ItemKind;
using Strings = std::vector<std::string>;

// The mediation SDK's banner-slot calls, in order.
Strings SlotCalls(Platform::Journal& journal) {
    // Both formats load through LoadBanner, so the size is added to tell them apart: "Load BANNER"
    // or "Load RECTANGLE". Callbacks and other mediation calls, such as Init, are left out.
    Strings calls;
    for (const auto& e : journal.entries()) {
        if (e.sdk != "mediation" || e.callback) continue;
        if (e.name == "LoadBanner") calls.push_back("Load " + e.args.at("size").get<std::string>());
        else if (e.name == "DisplayBanner" || e.name == "HideBanner" || e.name == "DestroyBanner") calls.push_back(e.name);
    }
    return calls;
}

class MediatedSlot : public ::testing::Test {
protected:
    MediatedSlot() { ads.InitAds(); }
    BannerAdManager& banner() { return BannerAdManager::Instance(); }
    AdsWorld ads;
};

TEST_F(MediatedSlot, SwitchesBetweenBannerAndMRecByDestroyingAndReloading) {
    auto& facade = ads.Facade();
    facade.LoadAds();
    ads.Advance(1);
    ASSERT_NE(ads.Item(ItemKind::Banner), nullptr);
    EXPECT_TRUE(ads.journal().Contains("mediation.LoadBanner", "\"adaptive\":true"));

    // The slot holds one format at a time, so asking for the MREC removes the banner before the
    // rectangle is loaded.
    facade.DisplayMRec();
    ads.Advance(1);
    EXPECT_EQ(ads.Item(ItemKind::Banner), nullptr);
    ASSERT_NE(ads.Item(ItemKind::MediumRectangle), nullptr);
    EXPECT_EQ(banner().MediatedFormat(), MediatedBannerFormat::MRec);

    facade.HideBanner();  // the slot holds no banner: nothing to hide
    facade.DisplayMRec();  // already there: shown again
    facade.DisplayBanner();
    ads.Advance(1);
    ASSERT_NE(ads.Item(ItemKind::Banner), nullptr);
    EXPECT_EQ(ads.Item(ItemKind::MediumRectangle), nullptr);
    facade.HideMRec();  // the slot holds no MREC
    facade.HideBanner();

    // The first HideBanner and the HideMRec leave no entry, because the slot held the other
    // format. The lone DisplayBanner comes from the second DisplayMRec, which shows the loaded
    // rectangle again without a new load.
    EXPECT_EQ(SlotCalls(ads.journal()),
              (Strings{"Load BANNER", "DestroyBanner", "Load RECTANGLE", "DisplayBanner", "DestroyBanner", "Load BANNER", "HideBanner"}));
    // Shows are reported per load: two banner loads give two entries, while the MREC, asked for
    // twice but loaded once, gives one.
    EXPECT_EQ(ads.tracking.Starting("BannerShow"), (Strings{"BannerShow(TestNetwork)", "BannerShow(TestNetwork)"}));
    EXPECT_EQ(ads.tracking.Starting("MRecShow"), Strings{"MRecShow(TestNetwork)"});
    // The item is still on the display but not visible: hiding keeps the banner loaded, unlike the
    // destroying done by a switch.
    EXPECT_FALSE(ads.Item(ItemKind::Banner)->visible);
}

TEST_F(MediatedSlot, ABannerThatFailsIsReloadedFourTimesTwoSecondsApart) {
    // With no fill each load fails, and with no latency it fails at once, so the time between two
    // failures is the reload delay alone.
    ads.device->profile().mediation.banner.fill = 0;
    ads.device->profile().mediation.banner.latency = 0;
    banner().LoadAndShowBanner();
    // Four reloads two seconds apart are over after about 8 seconds; the rest of the 20 would
    // reveal a fifth. One load and four reloads make the 5 counted below.
    ads.Advance(20);
    EXPECT_EQ(ads.journal().Count("mediation.LoadBanner"), 5u);
    const auto failures = ads.tracking.TimesOf("BannerLoadFail(509)");
    ASSERT_EQ(failures.size(), 5u);
    // Three frames of tolerance, because the simulated clock moves in whole frames and a reload
    // may land a little after its due time.
    for (size_t i = 1; i < failures.size(); ++i) EXPECT_NEAR(failures[i] - failures[i - 1], 2.0, 3 * TestWorld::kFrame);
}

TEST_F(MediatedSlot, AFailedMRecIsReportedAndNotReloaded) {
    ads.device->profile().mediation.mrec.fill = 0;
    ads.Facade().DisplayMRec();
    // Well past the two-second delay of the banner's reloads, so an MREC reload would show up. It
    // would use LoadBanner too, which is why that count must stay at 1.
    ads.Advance(10);
    EXPECT_EQ(ads.tracking.Starting("MRecLoadFail"), Strings{"MRecLoadFail(509)"});
    EXPECT_EQ(ads.journal().Count("mediation.LoadBanner"), 1u);
}

TEST_F(MediatedSlot, SwitchedOffDisplaysAndHidesNothing) {
    // Switched off after the SDK has been initialised, so the flags alone must hold the calls
    // back. LoadAds may still load other formats, which SlotCalls does not list.
    ads.SetRemote({{"banner_enabled", false}, {"mrec_enabled", false}});
    auto& facade = ads.Facade();
    facade.LoadAds();
    facade.DisplayBanner();
    facade.HideBanner();
    facade.DisplayMRec();
    facade.HideMRec();
    EXPECT_TRUE(SlotCalls(ads.journal()).empty());
}

// --- the ad network's views -------------------------------------------------------------------

class NetworkViews : public ::testing::Test {
protected:
    // Static because it runs in the initialiser list, before the fixture is complete. The settings
    // cannot be set later, since AdsWorld writes them to the asset in its constructor.
    static AdSettings Settings() {
        AdSettings s;
        s.enableCollapsibleAds = true;
        s.useNetworkMRec = true;
        return s;
    }
    // The mediation SDK is not initialised here; a test that needs it calls InitAds itself.
    NetworkViews() : ads({}, Settings()) { ads.SetRemote({{"show_collap_ad", true}}); }
    CollapsibleBannerAdManager& collapsible() { return CollapsibleBannerAdManager::Instance(); }
    MRecAdManager& mrec() { return MRecAdManager::Instance(); }
    // Counts only requests whose journal entry mentions "collapsible", so loads of the network
    // MREC, which use the same call, are not mixed in.
    size_t Loads(const CollapsibleBannerAdManager&) { return ads.journal().Count("adNetwork.BannerView.LoadAd", "collapsible"); }
    AdsWorld ads;
};

TEST_F(NetworkViews, TheCollapsibleBannerReloadsFourTimesAfterFailuresAndASuccessStartsTheCountAgain) {
    ads.device->profile().adNetwork.banner.fill = 0;
    ads.device->profile().adNetwork.banner.latency = 0;
    collapsible().LoadAndShowBanner();
    ads.Advance(20);
    EXPECT_EQ(Loads(collapsible()), 5u) << "the load and four reloads; the fifth failure reloads nothing";
    EXPECT_EQ(ads.tracking.Count("BannerLoadFail(3)"), 5u);

    // The device now fills each request. Latency is still 0, so two frames are enough for the
    // banner to load and be reported.
    ads.device->profile().adNetwork.banner.fill = 1;
    collapsible().LoadAndShowBanner();  // as the lobby's timer does
    ads.Step(2);
    EXPECT_EQ(ads.tracking.Starting("BannerShow"), Strings{"BannerShow(testnetwork)"});
    ASSERT_NE(ads.Item(ItemKind::Banner), nullptr);
    EXPECT_TRUE(ads.Item(ItemKind::Banner)->visible) << "shows itself once loaded";

    ads.device->profile().adNetwork.banner.fill = 0;
    collapsible().LoadAndShowBanner();
    // Three seconds leave room for one reload. The total is 5 from the first round, 1 success, 1
    // failed load and 1 reload, which makes 8; had the count not started again, it would stop at
    // 7.
    ads.Advance(3);
    EXPECT_EQ(Loads(collapsible()), 8u) << "a failure after the success is reloaded again";
}

TEST_F(NetworkViews, SwitchedOffTheCollapsibleBannerLoadsAndShowsNothingButStillHides) {
    ads.SetRemote({{"show_collap_ad", false}});
    collapsible().LoadAndShowBanner();
    collapsible().DisplayBanner();
    collapsible().HideBanner();
    EXPECT_FALSE(ads.journal().Contains("adNetwork.BannerView.LoadAd"));
    EXPECT_FALSE(ads.journal().Contains("adNetwork.BannerView.Show"));
    // Hiding does not look at the flag, so a banner that is already up can still be taken down
    // after the flag is switched off.
    EXPECT_TRUE(ads.journal().Contains("adNetwork.BannerView.Hide"));
}

TEST_F(NetworkViews, TheNetworkMRecLoadsHiddenAndShowsWhenAScreenDisplaysIt) {
    ads.Facade().LoadAds();
    ads.Advance(1);
    ASSERT_TRUE(mrec().BannerView()->loaded());
    EXPECT_FALSE(mrec().BannerView()->visible());
    EXPECT_EQ(ads.tracking.Starting("MRecShow"), Strings{"MRecShow(testnetwork)"}) << "reported when loaded";

    ads.Facade().DisplayMRec();
    // Checked without stepping a frame: the view is already loaded, so displaying it takes effect
    // at once.
    EXPECT_TRUE(mrec().BannerView()->visible());
    ads.Step(2);
    EXPECT_EQ(ads.tracking.Starting("MRecAdPaidEvent"), Strings{"MRecAdPaidEvent(1000)"}) << "paid when first on screen";

    // The flag goes off while the MREC is on screen. Hiding must still work, and the display
    // request after it must be refused.
    ads.SetRemote({{"mrec_enabled", false}});
    ads.Facade().HideMRec();
    EXPECT_FALSE(mrec().BannerView()->visible()) << "hiding needs no switch";
    ads.Facade().DisplayMRec();
    EXPECT_FALSE(mrec().BannerView()->visible());
}

TEST_F(NetworkViews, TheFacadeHidesTheCollapsibleBannerWhenItIsTheChosenOne) {
    ads.Facade().LoadAds();
    ads.Step(40);
    ASSERT_TRUE(collapsible().BannerView()->visible());
    ads.Facade().HideBanner();
    EXPECT_FALSE(collapsible().BannerView()->visible());
    // The view is hidden, not destroyed, so it is visible again at once without a new load.
    ads.Facade().DisplayBanner();
    EXPECT_TRUE(collapsible().BannerView()->visible());
    ads.Step(2);
    // Shown twice but paid once: bringing the same loaded ad back does not report revenue again.
    EXPECT_EQ(ads.tracking.Starting("CollapsibleBannerAdPaidEvent"), Strings{"CollapsibleBannerAdPaidEvent(1000)"});
    EXPECT_FALSE(ads.journal().Contains("mediation.LoadBanner"));
}

// --- clicks -----------------------------------------------------------------------------------

struct ClickCase {
    std::string name;
    // Puts the ad on screen. It receives the world because the network MREC has to let time pass
    // between loading and displaying.
    std::function<void(AdsWorld&)> show;
    ItemKind kind;
    // The full tracking text expected exactly once after the click, network name included.
    std::string report;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// NetworkViews is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BannerClick : public NetworkViews, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(BannerClick, RaisesTheFacadesFlagSoTheReturnShowsNoInterstitial) {
    const auto& c = GetParam();
    // The mediated cases and the interstitial need an initialised SDK, which NetworkViews does not
    // provide.
    ads.InitAds();
    // An interstitial is requested so that its absence after the return comes from the click flag
    // and not from never having asked for one.
    InterstitialAdManager::Instance().LoadInterstitial();
    c.show(ads);
    ads.Advance(1);
    ASSERT_TRUE(ads.Act(c.kind, "click")) << ads.device.JournalText();
    // The click takes the player away; coming back asks for the resume interstitial, as the
    // game manager does.
    ads.Step(2);
    ASSERT_TRUE(ads.device.world.runtime.app().isPaused);
    // The click pauses the app, and the device brings the player back by itself; five seconds is
    // the limit for that.
    ASSERT_TRUE(ads.RunUntil([&] { return !ads.device.world.runtime.app().isPaused; }, 5));
    ads.Step(2);
    EXPECT_EQ(ads.tracking.Count(c.report), 1u) << ::testing::PrintToString(ads.tracking.Texts());
    EXPECT_TRUE(ads.Facade().IsBannerClicked());
    // The resume request uses the flag up: it is true before the call and false after it, so one
    // click holds back one resume ad, not all later ones.
    ads.Facade().ShowResumeAds();
    ads.Advance(1);
    EXPECT_EQ(ads.Item(ItemKind::Interstitial), nullptr);
    EXPECT_FALSE(ads.Facade().IsBannerClicked());
    // Not even the InterCanShow event is tracked, so the request ends before the interstitial is
    // considered for showing.
    EXPECT_FALSE(ads.tracking.Count("InterCanShow"));
}

INSTANTIATE_TEST_SUITE_P(
    , BannerClick,
    ::testing::Values(ClickCase{"MediatedBanner", [](AdsWorld&) { BannerAdManager::Instance().LoadAndShowBanner(); }, ItemKind::Banner,
                                "BannerClick(TestNetwork)"},
                      ClickCase{"MediatedMRec", [](AdsWorld&) { BannerAdManager::Instance().DisplayMRecBanner(); },
                                ItemKind::MediumRectangle, "MRecClick(TestNetwork)"},
                      ClickCase{"CollapsibleBanner", [](AdsWorld&) { CollapsibleBannerAdManager::Instance().LoadAndShowBanner(); },
                                ItemKind::Banner, "BannerClick(testnetwork)"},
                      ClickCase{"NetworkMRec",
                                [](AdsWorld& ads) {
                                    // The network MREC loads hidden, so it needs time to load and
                                    // then an explicit display before there is a visible item to
                                    // click.
                                    MRecAdManager::Instance().LoadMRec();
                                    ads.Advance(1);
                                    MRecAdManager::Instance().DisplayMRecBanner();
                                },
                                ItemKind::MediumRectangle, "MRecClick(testnetwork)"}),
    ByName());

}  // namespace
}  // namespace Testing
