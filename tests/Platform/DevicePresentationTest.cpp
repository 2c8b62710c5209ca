// The stand-ins drawn as UI offscreen: what the player sees and what their taps do. The
// pictures are saved (to $MIXSTAGE_SCREENSHOT_DIR when set) for people to look at.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "DeviceFixture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Platform/Presentation/DevicePresentation.h"

namespace Testing {
namespace {

using namespace Platform;
using Rgba = std::array<std::uint8_t, 4>;

// Compares red, green and blue one by one and ignores alpha. With the default tolerance (240, 200,
// 20) still counts as kYellow, the differences being 15, 14 and 20, while kGame and kAdPanel stay
// apart by 114 in green.
bool Near(Rgba a, Rgba b, int tolerance = 24) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

// How many pixels of the region (output pixels, top-left origin) are near `color`.
int CountNear(const Engine::Render::PixelBuffer& p, int x0, int y0, int x1, int y1, Rgba color, int tolerance = 24) {
    // x1 and y1 are excluded, so 0, 0, 540, 960 covers the whole offscreen picture exactly.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(p.At(x, y), color, tolerance)) ++n;
    return n;
}

constexpr Rgba kYellow{255, 214, 0, 255};
constexpr Rgba kAdPanel{41, 46, 92, 255};
constexpr Rgba kBannerBar{56, 56, 61, 255};
// Must match the backdrop colour set in the fixture's constructor, or the checks for a covered or
// visible game lose their meaning.
constexpr Rgba kGame{40, 160, 70, 255};
constexpr Rgba kPrompt{242, 242, 245, 255};

// Puts a green game screen under the device's overlay, so that a test can tell from the pixels
// what covers the game and from taps what the overlay's buttons do. Tests change the device, step
// a frame so that the overlay follows, then call Draw or Tap. Screen coordinates are twice those
// of the picture.
class Presented : public ::testing::Test {
protected:
    Presented() {
        // The screen is 1080 by 1920 and the renderer below makes 540 by 960, so a screen length
        // is halved before it is looked for in the pixels.
        device.world.runtime.app().screenWidth = 1080;
        device.world.runtime.app().screenHeight = 1920;
        // A game screen under the overlay, green, taking touches of its own.
        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("GameCanvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& backdrop = Engine::GameObject::CreateWith<Engine::RectTransform>("GameBackdrop", &canvas);
        // The backdrop fills its canvas, so any green pixel left in a picture is a place that the
        // overlay does not cover.
        backdrop.transformAs<Engine::RectTransform>()->StretchToParent();
        backdrop.AddComponent<Engine::Image>().color = {40 / 255.0f, 160 / 255.0f, 70 / 255.0f, 1};
        game = &canvas;
        presentation = std::make_unique<DevicePresentation>(*device);
        // Can come back null where no offscreen renderer can be made. Tests that judge pixels
        // assert on it first; others only skip their pictures.
        renderer = Engine::Render::Renderer::CreateOffscreen(540, 960);
        auto& m = device->mediation();
        // Set ahead of Init. Rewarded videos are then loaded by the explicit LoadRewarded call in
        // ShowReady.
        m.SetManualRewardedLoading(true);
        m.Init("abcdef012");
    }
    // This body runs before any member is destroyed, so the presentation goes ahead of the
    // renderer and of the device it was built on.
    ~Presented() override { presentation.reset(); }

    Engine::Render::PixelBuffer Draw(const std::string& name) {
        Engine::UIRenderer ui(*renderer);
        // Clearing to black keeps areas that nothing was drawn on from passing for the green game.
        renderer->BeginFrame(Engine::Color::Black());
        ui.DrawCanvases();
        // Pixels are read, and the picture saved, while the frame is still open; EndFrame comes
        // after both.
        auto pixels = renderer->ReadPixels();
        // Null when the variable is not set, and then no file is written.
        if (const char* dir = std::getenv("MIXSTAGE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(renderer->SavePng((std::filesystem::path(dir) / (name + ".png")).string()));
        }
        renderer->EndFrame();
        return pixels;
    }

    // A tap on the button the overlay shows for the item's action.
    void Tap(int itemId, std::string_view action) {
        Engine::Button* button = presentation->ButtonFor(itemId, action);
        // ASSERT leaves only Tap, not the test that called it, so after a missing button the
        // test's later expectations still run.
        ASSERT_NE(button, nullptr) << "no button for " << action;
        auto centre = Engine::ScreenCenterOf(button->gameObject());
        ASSERT_TRUE(centre.has_value());
        // The tap is aimed at a point on the screen and goes through the event system instead of
        // calling the button directly. It is only queued here; the following step delivers it.
        Engine::EventSystem::current().QueueTap(*centre);
        device.Step();
    }

    void ShowReady(bool rewarded) {
        auto& m = device->mediation();
        if (rewarded) m.LoadRewarded();
        else m.LoadInterstitial();
        // Loading takes time, so frames are stepped until the ad is ready; showing it earlier
        // would not test the overlay.
        ASSERT_TRUE(device.RunUntil([&] { return rewarded ? m.IsRewardedAvailable() : m.IsInterstitialReady(); }));
        if (rewarded) m.ShowRewarded("Chapter2");
        else m.ShowInterstitial("QuitGame");
        // Gives the overlay a frame to build the ad's objects before a test looks for them.
        device.Step();
    }

    DeviceWorld device;
    // Not owned: the canvas made in the constructor, kept so that a test can put its own views
    // into the game screen.
    Engine::GameObject* game = nullptr;
    std::unique_ptr<DevicePresentation> presentation;
    std::unique_ptr<Engine::Render::Renderer> renderer;
};

TEST_F(Presented, AnInterstitialCoversTheGameMarkedAsATestAdAndItsCloseButtonClosesIt) {
    ASSERT_NE(renderer, nullptr);
    ShowReady(false);
    auto pixels = Draw("interstitial");
    EXPECT_EQ(CountNear(pixels, 0, 0, 540, 960, kGame), 0) << "the ad takes the whole screen";
    EXPECT_TRUE(Near(pixels.At(270, 480), kAdPanel));
    // The region holds 160 by 60, or 9600, pixels. Asking for just over 400 leaves room for the
    // lettering and for the tag's exact size.
    EXPECT_GT(CountNear(pixels, 40, 80, 200, 140, kYellow), 400) << "the TEST AD tag";

    int closed = 0;
    device->mediation().onInterstitialClosed.Add([&](const Mediation::AdInfo&) { ++closed; });
    Tap(device.ItemOf(ItemKind::Interstitial), "close");
    // Tap has already stepped the frame that takes the touch; this one leaves time for the close
    // to be reported.
    device.Step();
    EXPECT_EQ(closed, 1);
    pixels = Draw("after-interstitial");
    EXPECT_TRUE(Near(pixels.At(270, 480), kGame)) << "the game is back";
}

TEST_F(Presented, ARewardedVideoCountsDownAndWatchingItEarnsTheReward) {
    ASSERT_NE(renderer, nullptr);
    ShowReady(true);
    int item = device.ItemOf(ItemKind::RewardedVideo);
    ASSERT_NE(item, 0);
    auto* countdown = presentation->root()->Find("Screen/rewarded/Panel/Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<Engine::Text>()->text, "Reward in 5 s");
    // The text follows the device's clock: 5 s less 2 s leaves 3.
    device.Advance(2);
    EXPECT_EQ(countdown->GetComponent<Engine::Text>()->text, "Reward in 3 s");
    auto pixels = Draw("rewarded");
    EXPECT_EQ(CountNear(pixels, 0, 0, 540, 960, kGame), 0);
    EXPECT_GT(CountNear(pixels, 100, 440, 440, 500, kYellow), 100) << "the countdown";
    EXPECT_NE(presentation->ButtonFor(item, "close"), nullptr);

    std::vector<std::string> seen;
    device->mediation().onRewardGranted.Add([&](const Mediation::Placement&, const Mediation::AdInfo&) {
        seen.push_back("rewarded");
    });
    device->mediation().onRewardedClosed.Add([&](const Mediation::AdInfo&) { seen.push_back("closed"); });
    // About 3 s are still left on the countdown, so this action earns the reward without waiting
    // for it to run out.
    Tap(item, "watch");
    device.Step();
    // The order matters as much as the content: the reward is reported before the ad is closed.
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(Presented, ABannerBarSitsAtTheBottomAndATapOnItIsTheAdsClick) {
    ASSERT_NE(renderer, nullptr);
    auto size = Mediation::BannerSize::Banner();
    size.SetAdaptive(true);
    device->mediation().LoadBanner(size, Mediation::BannerPosition::Bottom);
    ASSERT_TRUE(device.RunUntil([&] { return device.ItemOf(ItemKind::Banner) != 0; }));
    device.Step();
    // A bar of 65 rows starts near row 895 of 960, so the rows counted below, 900 to 958, lie
    // within it, while the centre at row 480 is well above.
    auto pixels = Draw("banner");
    // 50 dp at 420 dpi is 131 screen pixels, 65 in the half-size picture.
    EXPECT_GT(CountNear(pixels, 200, 900, 540, 958, kBannerBar), 1000);
    EXPECT_TRUE(Near(pixels.At(270, 480), kGame)) << "the game goes on above the banner";
    EXPECT_GT(CountNear(pixels, 0, 890, 100, 960, kYellow), 50) << "the TEST AD tag";

    int clicks = 0;
    device->mediation().onBannerClicked.Add([&](const Mediation::AdInfo&) { ++clicks; });
    Tap(device.ItemOf(ItemKind::Banner), "click");
    device.Step();
    EXPECT_EQ(clicks, 0) << "the click takes the player away from the held game";
    // The click is reported when the player returns, so the clock has to pass the whole time away
    // first.
    device.Advance(device->profile().awayAfterClick + 0.1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Presented, PromptButtonsAnswerThePrompt) {
    // The device already exists, so its profile is changed in place, ahead of the request that
    // depends on it.
    device->profile().consent.required = true;
    device->profile().consent.form = "ask";
    bool dismissed = false;
    device->consent().RequestInfoUpdate({}, [&](std::optional<Consent::ConsentError>) {
        device->consent().LoadAndShowFormIfRequired([&](std::optional<Consent::ConsentError>) { dismissed = true; });
    });
    ASSERT_TRUE(device.RunUntil([&] { return device.ItemOf(ItemKind::ConsentForm) != 0; }));
    device.Step();
    // The taps work without a renderer, so only the picture is left out when there is none.
    if (renderer) Draw("consent-form");
    Tap(device.ItemOf(ItemKind::ConsentForm), "decline");
    device.Step();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(device->consent().choice(), false);

    device->profile().notifications.answer = "ask";
    auto request = device->notifications().RequestPermission();
    device.Step();
    if (renderer) Draw("permission-prompt");
    Tap(device.ItemOf(ItemKind::PermissionPrompt), "allow");
    // No further step is needed: the one inside Tap has already brought the answer to the request.
    EXPECT_EQ(request.Status(), Notifications::PermissionStatus::Allowed);
}

TEST_F(Presented, TheShareSheetShowsTheTextToShare) {
    ASSERT_NE(renderer, nullptr);
    // With -1 the sheet is left open for the tap on its close button to end.
    device->profile().android.shareSheetDuration = -1;
    auto& bridge = device->android();
    {
        using namespace Android;
        BridgeHandle<JavaObject> player(bridge.FindClass(kPlayerClassName));
        BridgeHandle<JavaObject> activity(player->GetStatic<std::shared_ptr<JavaObject>>("currentActivity"));
        BridgeHandle<JavaObject> intent(bridge.NewObject(kIntentClassName));
        intent->Call("setAction", {std::string("android.intent.action.SEND")});
        intent->Call("setType", {std::string("text/plain")});
        intent->Call("putExtra", {std::string("android.intent.extra.TEXT"), std::string("Check out MixStage!")});
        // The intent is started directly, without the chooser that the share flow wraps around it,
        // and its text has to reach the sheet all the same.
        activity->Call("startActivity", {intent.get()});
    }
    device.Step();
    auto* text = presentation->root()->Find("Screen/share-sheet/Panel/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Engine::Text>()->text, "Check out MixStage!");
    Draw("share-sheet");
    Tap(device.ItemOf(ItemKind::ShareSheet), "close");
    EXPECT_FALSE(bridge.shareSheetShowing());
}

TEST_F(Presented, NativeAdMarksFollowTheRegisteredViewsAndTakeTheirClicks) {
    auto loader = device->adNetwork().CreateAdLoader("0000000000000000/0000000000");
    std::shared_ptr<AdNetwork::NativeAd> ad;
    // Copying the shared pointer keeps the ad alive after the callback returns, for the
    // registration and the clicks below.
    loader->onLoaded.Add([&](const std::shared_ptr<AdNetwork::NativeAd>& a) { ad = a; });
    loader->LoadAd({});
    ASSERT_TRUE(device.RunUntil([&] { return ad != nullptr; }));
    auto& view = Engine::GameObject::CreateWith<Engine::RectTransform>("Headline", game);
    view.transformAs<Engine::RectTransform>()->AnchorAt({0.5f, 0.5f}, {400, 100});
    ASSERT_TRUE(ad->RegisterHeadlineView(&view));
    int clicks = 0;
    ad->onClicked.Add([&] { ++clicks; });
    device.Step();
    // The tap lands on the mark that the overlay laid over the view; the view itself has no
    // button.
    Tap(device.ItemOf(ItemKind::NativeAd), "click");
    device.Advance(device->profile().awayAfterClick + 0.1);
    EXPECT_EQ(clicks, 1) << "once the player is back";
    auto* mark = presentation->root()->Find("Screen/NativeAdMark");
    ASSERT_NE(mark, nullptr);
    auto markRect = mark->transformAs<Engine::RectTransform>()->ScreenRect();
    auto viewRect = view.transformAs<Engine::RectTransform>()->ScreenRect();
    // The mark has to line up with the registered view to within one screen pixel, here in its
    // left edge and its width.
    EXPECT_NEAR(markRect.x, viewRect.x, 1);
    EXPECT_NEAR(markRect.width, viewRect.width, 1);
}

// A notification that fires comes down heads-up at the top, over the game, which goes on
// underneath; the flexible update's notice stacks below it, and the blocking update flow
// covers everything.
TEST_F(Presented, NotificationsComeHeadsUpAtTheTopAndTheUpdateFlowsShowAsTheyBlockOrNot) {
    ASSERT_NE(renderer, nullptr);
    auto& sdk = device->notifications();
    auto request = sdk.RequestPermission();
    // Permission has to be there before anything is scheduled, or the notification would not come
    // on screen.
    ASSERT_TRUE(device.RunUntil([&] { return request.Status() == Notifications::PermissionStatus::Allowed; }));
    Notifications::NotificationChannel general;
    general.id = "general";
    sdk.RegisterChannel(general);
    Notifications::Notification n;
    n.title = "MixStage";
    n.text = "Your stage misses you: come back and mix!";
    // Due at once, so the next frame posts it.
    n.fireTime = sdk.LocalNow();
    n.cancelWhenTapped = true;
    sdk.Schedule(n, "general");
    device.Step();
    const int item = device.ItemOf(ItemKind::Notification);
    ASSERT_NE(item, 0);
    auto* title = presentation->root()->Find("Screen/notification/Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::Text>()->text, "MixStage");

    device->profile().update.availability = "available";
    device->profile().update.priority = 2;
    // With -1 the flow does not finish on its own within the test; the tap on update has to
    // complete it.
    device->profile().update.flowDuration = -1;
    auto client = device->update().CreateClient();
    auto info = client->GetUpdateInfo();
    ASSERT_TRUE(device.RunUntil([&] { return info.IsCompleted(); }));
    auto flexible = client->StartUpdate(info.Result(), Update::UpdateOptions::Flexible(true));
    device.Step();
    auto pixels = Draw("notification-and-flexible-update");
    constexpr Rgba kCard{245, 247, 255, 255};
    // kCard and kPrompt differ by only 3, 5 and 10, so the default tolerance of 24 would take one
    // for the other. At 8 the difference of 10 in blue keeps the card and the notice apart.
    EXPECT_GT(CountNear(pixels, 0, 0, 540, 150, kCard, 8), 20000) << "the notification's card at the top";
    EXPECT_GT(CountNear(pixels, 20, 10, 270, 40, kYellow), 300) << "its TEST NOTIFICATION tag";
    EXPECT_GT(CountNear(pixels, 0, 150, 540, 280, kPrompt, 8), 20000) << "the download notice below it";
    EXPECT_TRUE(Near(pixels.At(270, 600), kGame)) << "the game goes on underneath";

    Tap(item, "open");
    EXPECT_EQ(device.ItemOf(ItemKind::Notification), 0);
    EXPECT_TRUE(device->journal().Contains("notifications.NotificationOpened"));
    // Follows from cancelWhenTapped: opening removes the notification from the SDK's list as well
    // as from the screen.
    EXPECT_TRUE(sdk.notifications().empty()) << "cancelled when tapped";
    Tap(device.ItemOf(ItemKind::UpdateFlow), "update");
    device.Step();
    EXPECT_TRUE(flexible.IsCompleted());

    // The immediate flow starts from freshly requested info, not from the result already used for
    // the flexible one.
    auto again = client->GetUpdateInfo();
    ASSERT_TRUE(device.RunUntil([&] { return again.IsCompleted(); }));
    client->StartUpdate(again.Result(), Update::UpdateOptions::Immediate(true));
    device.Step();
    pixels = Draw("immediate-update");
    EXPECT_EQ(CountNear(pixels, 0, 0, 540, 960, kGame), 0) << "the blocking flow covers the game";
    EXPECT_NE(presentation->ButtonFor(device.ItemOf(ItemKind::UpdateFlow), "update"), nullptr);
}

TEST_F(Presented, AHeadsUpNotificationFoldsAwayByItselfAndBlockedOnesNeverShow) {
    auto& sdk = device->notifications();
    Notifications::NotificationChannel general;
    general.id = "general";
    sdk.RegisterChannel(general);
    Notifications::Notification n;
    n.fireTime = sdk.LocalNow();
    sdk.Schedule(n, "general");
    device.Step();
    EXPECT_EQ(device.ItemOf(ItemKind::Notification), 0) << "no permission: nothing was posted";

    auto request = sdk.RequestPermission();
    ASSERT_TRUE(device.RunUntil([&] { return request.Status() == Notifications::PermissionStatus::Allowed; }));
    // Time has passed while the permission was awaited, so the fire time is taken anew.
    n.fireTime = sdk.LocalNow();
    sdk.Schedule(n, "general");
    device.Step();
    ASSERT_NE(device.ItemOf(ItemKind::Notification), 0);
    device.Advance(Notifications::NotificationsSdk::kHeadsUpSeconds + 0.1);
    EXPECT_EQ(device.ItemOf(ItemKind::Notification), 0);
    // The overlay's object has to go along with the display item, or a dead panel would stay over
    // the game.
    EXPECT_EQ(presentation->root()->Find("Screen/notification"), nullptr);
    // The list counts both Schedule calls so far, including the one made without permission;
    // folding away removes neither.
    EXPECT_EQ(sdk.notifications().size(), 2u) << "still posted, no longer heads-up";

    n.fireTime = sdk.LocalNow();
    sdk.Schedule(n, "general");
    device.Step();
    ASSERT_NE(device.ItemOf(ItemKind::Notification), 0);
    sdk.CancelAll();
    // Checked without a step in between: cancelling clears the screen within the call.
    EXPECT_EQ(device.ItemOf(ItemKind::Notification), 0) << "cancelled notifications leave the screen";
}

}  // namespace
}  // namespace Testing
