/*
 * Runs a native ad panel against the simulated ad network and checks what it displays, which views
 * it registers and what it reports to analytics. Remote values and the network's profile are set
 * first, then PanelFixture builds the panel, and stepping time lets it start the network and make
 * its two requests. Results are read from the panel's fields, the device journal and display, and
 * the events kept by RecordingAnalytics. The analytics service is reached through a static
 * instance, which the NativeAds fixture sets and clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/NativeAds/NativeAdPanel.h"
#include "MainGame/Services/AdsService/AdsWorld.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"

namespace Testing {
namespace {

using Engine::GameObject;
using Game::NativeAds::NativeAdPanel;
using MainGame::Services::AnalyticsConfigService::EventParams;
using Platform::ItemKind;
using Strings = std::vector<std::string>;

// The analytics sink, as the game tracking service reaches it: every event as "name k=v ...".
class RecordingAnalytics : public Engine::Behaviour, public MainGame::Services::Interfaces::IAnalyticsConfigService {
    ENGINE_TYPE(RecordingAnalytics, Engine::Behaviour, "Testing::NativeRecordingAnalytics")

public:
    Strings events;
    void LogEvent(const std::string& name, const EventParams& params) override {
        std::string text = name;
        // The parameters are a flat list of names and values, taken two at a time: ads_network and
        // testnetwork become " ads_network=testnetwork". Testing i + 1 keeps an empty list safe
        // from unsigned wrap-around and leaves out a name without a value.
        for (size_t i = 0; i + 1 < params.size(); i += 2) text += " " + params[i].Text() + "=" + params[i + 1].Text();
        events.push_back(text);
    }
    bool IsAvailable() override { return true; }
    Platform::AsyncResult<> SubscribeTopic(const std::string&) override { return {}; }
    Platform::AsyncResult<> UnSubscribeTopic(const std::string&) override { return {}; }
};

// A screen's panel as a layout would have it: the content hidden until an ad is filled in.
struct PanelFixture {
    PanelFixture() {
        auto& root = GameObject::CreateWith<Engine::RectTransform>("NativePanel");
        auto& content = GameObject::CreateWith<Engine::RectTransform>("Content", &root, false);
        // The component is added before its fields are filled. They are wired in this constructor,
        // before the test steps a frame.
        panel = &root.AddComponent<NativeAdPanel>();
        panel->content = &content;
        panel->AdIconTexture = &GameObject::CreateWith<Engine::RectTransform>("Icon", &content).AddComponent<Engine::RawImage>();
        panel->AdChoseTexture = &GameObject::CreateWith<Engine::RectTransform>("Choices", &content).AddComponent<Engine::RawImage>();
        panel->AdHeadline = &GameObject::CreateWith<Engine::RectTransform>("Headline", &content).AddComponent<Engine::Text>();
        panel->AdBody = &GameObject::CreateWith<Engine::RectTransform>("Body", &content).AddComponent<Engine::Text>();
        panel->AdCallToAction = &GameObject::CreateWith<Engine::RectTransform>("CallToAction", &content).AddComponent<Engine::Text>();
    }
    NativeAdPanel* panel = nullptr;
};

class NativeAds : public ::testing::Test {
protected:
    NativeAds() {
        analytics = &GameObject::Create("Analytics").AddComponent<RecordingAnalytics>();
        MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance = analytics;
    }
    // The recorder lives in the world held by ads, which is destroyed after this body, so the
    // static never points to a component that is gone.
    ~NativeAds() override { MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance = nullptr; }

    // Keeps the order of arrival, so a test can compare the whole list and catch a missing or
    // repeated event.
    Strings Events(std::string_view prefix) const {
        Strings out;
        for (const auto& e : analytics->events)
            if (e.starts_with(prefix)) out.push_back(e);
        return out;
    }

    // Constructed before the fixture's constructor body, which already needs a running world to
    // create the analytics object.
    AdsWorld ads;
    RecordingAnalytics* analytics = nullptr;
};

TEST_F(NativeAds, TwoAdsInARowFillThePanelTwiceAndEachIsPaidForOnce) {
    // Set before the panel exists, so the switch is on by its first frame.
    ads.SetRemote({{"show_native", true}});
    ads.device->profile().adNetwork.nativeContent.headline = "First headline";
    PanelFixture fixture;
    NativeAdPanel& panel = *fixture.panel;
    ads.Step();
    EXPECT_TRUE(ads.journal().Contains("adNetwork.Initialize"));
    EXPECT_EQ(panel.NativeAdUnitId, AdsWorld::kNativeAdUnitId) << "the deployment's ad unit";

    // The network answers its initialisation, then the panel asks after 1 s, and again 0.5 s later.
    ASSERT_TRUE(ads.RunUntil([&] { return panel.content->activeSelf(); }, 5)) << ads.device.JournalText();
    // Kept to recognise the moment the panel swaps ads, and to ask the first ad about its views
    // after it has been replaced.
    const auto first = panel.nativeAd;
    EXPECT_EQ(panel.AdHeadline->text, "First headline");
    EXPECT_EQ(panel.AdBody->text, first->GetBodyText());
    EXPECT_EQ(panel.AdCallToAction->text, "Install");
    EXPECT_EQ(panel.AdIconTexture->texture, first->GetIconTexture());
    EXPECT_EQ(panel.AdChoseTexture->texture, first->GetAdChoicesTexture());
    // Five views: icon, ad choices, headline, body and call to action.
    EXPECT_EQ(first->registeredViews(), 5);

    // A different text for the second ad shows that the panel was filled again and not merely left
    // as it was.
    ads.device->profile().adNetwork.nativeContent.headline = "Second headline";
    ASSERT_TRUE(ads.RunUntil([&] { return panel.nativeAd != first; }, 2));
    // Another second passes after the swap, so the count of two loads below also shows that no
    // third request follows.
    ads.Advance(1);
    EXPECT_EQ(panel.AdHeadline->text, "Second headline");
    EXPECT_EQ(panel.nativeAd->registeredViews(), 5);
    EXPECT_EQ(first->registeredViews(), 0) << "the replaced ad lets go of the views";

    EXPECT_EQ(ads.journal().Count("adNetwork.AdLoader.LoadAd"), 2u);
    // One loader serves both requests.
    EXPECT_EQ(ads.journal().Count("adNetwork.CreateAdLoader"), 1u);
    EXPECT_EQ(Events("native_loaded"), (Strings{"native_loaded ads_network=testnetwork", "native_loaded ads_network=testnetwork"}));
    // The full list is compared, so a second impression for the same ad would fail as well as a
    // missing one.
    EXPECT_EQ(Events("ad_impression"), (Strings{"ad_impression ad_platform=TestNetwork ad_source=TestNetwork ad_unit_name=Native Ads "
                                                "ad_format=Native Ads currency=USD value=0.001",
                                                "ad_impression ad_platform=TestNetwork ad_source=TestNetwork ad_unit_name=Native Ads "
                                                "ad_format=Native Ads currency=USD value=0.001"}));
    int nativeItems = 0;
    // The comparison adds 1 for a native ad and 0 for other kinds. Two ads were loaded, so a total
    // of 1 means the replaced one has left the display.
    for (const auto& item : ads.device->display().items()) nativeItems += item.kind == ItemKind::NativeAd;
    EXPECT_EQ(nativeItems, 1) << "one ad on the panel";
}

TEST_F(NativeAds, AFailedRegistrationDoesNotStopTheFilling) {
    ads.SetRemote({{"show_native", true}});
    // Two of the five views refuse, which leaves the 3 expected below, and the content must still
    // be shown.
    ads.device->profile().adNetwork.nativeContent.failingRegistrations = {"adChoices", "body"};
    PanelFixture fixture;
    ASSERT_TRUE(ads.RunUntil([&] { return fixture.panel->content->activeSelf(); }, 5));
    EXPECT_EQ(fixture.panel->nativeAd->registeredViews(), 3);
    EXPECT_TRUE(ads.journal().Contains("adNetwork.NativeAd.RegistercallToAction", "\"registered\":true"));
}

TEST_F(NativeAds, SwitchedOffThePanelStaysAsLaidOutAndTheNetworkIsNotStarted) {
    PanelFixture fixture;  // "show_native" is not among the defaults
    // Long enough for both requests, at about 1 s and 1.5 s, to have been made if the panel were
    // switched on.
    ads.Advance(3);
    EXPECT_FALSE(fixture.panel->content->activeSelf());
    EXPECT_FALSE(ads.journal().Contains("adNetwork.Initialize"));
    EXPECT_FALSE(ads.journal().Contains("adNetwork.CreateAdLoader"));
}

TEST_F(NativeAds, NoAdNoContent) {
    ads.SetRemote({{"show_native", true}});
    // With a fill of 0 the network has no ad to give, so both requests fail.
    ads.device->profile().adNetwork.native.fill = 0;
    PanelFixture fixture;
    ads.Advance(3);
    // Two failures mean that the second request is made even when the first brought nothing.
    EXPECT_EQ(ads.journal().Count("adNetwork.AdLoader.OnLoadFailed"), 2u);
    EXPECT_FALSE(fixture.panel->content->activeSelf());
    EXPECT_EQ(fixture.panel->nativeAd, nullptr);
}

}  // namespace
}  // namespace Testing
