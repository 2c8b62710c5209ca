// The side screens above the lobby: the tutorial's and the settings' swap of the banner for the
// medium rectangle, the settings' review and share (the share sheet on Android, releasing every
// bridge object whatever fails; the clipboard elsewhere), and the rate-me prompt's buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "tests/Game/UI/LobbyUI/LobbyWorld.h"

namespace Testing::Lobby {
namespace {

using Game::UI::SettingUI::SettingUI;

// --- the banner and the medium rectangle ------------------------------------------------------

struct SwapCase {
    const char* name;
    // The test calls this a second time while the screen is already up, so it has to work on an
    // open screen too.
    std::function<void(LobbyWorld&)> open;
    // This is a function and not a pointer because the screens belong to a LobbyWorld, and that is
    // only created inside the test body, long after the cases are set up.
    std::function<Game::UI::ScreenUI*(LobbyWorld&)> screen;
    const char* close;  // the control that closes it
    // The ad calls are compared in order as well as by name. The tutorial hides the banner first,
    // while the settings display the medium rectangle first, so the two lists differ.
    std::vector<std::string> onShow;
};

class BannerSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(BannerSwap, TheMediumRectangleStandsInForTheBannerWhileTheScreenIsUp) {
    const SwapCase& c = GetParam();
    LobbyWorld world;
    // Drops the ad calls made while the world was being built, so that the next take holds only
    // what opening the screen caused.
    world.TakeAdCalls();
    c.open(world);
    EXPECT_TRUE(world.Shown(c.screen(world)));
    EXPECT_EQ(world.TakeAdCalls(), c.onShow);
    world.Tap(c.close);
    EXPECT_FALSE(world.Shown(c.screen(world)));
    EXPECT_TRUE(world.Shown(world.lobby));
    // The list was emptied by the previous take, so this holds the closing calls alone. Closing
    // has the same order in all three cases, whichever order opening had.
    EXPECT_EQ(world.TakeAdCalls(), (std::vector<std::string>{"DisplayBanner", "HideMRec"}));
    // Shown twice, closed once: the banner comes back once.
    c.open(world);
    // The screen is still up from the line before. If the second opening were paired with a
    // restore of its own, the single HideScreen below would bring the banner back twice.
    c.open(world);
    c.screen(world)->HideScreen();
    const auto calls = world.TakeAdCalls();
    // Only the banner's return is counted, because this take also contains the hide and display
    // calls of the two openings.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DisplayBanner"), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls.back(), "HideMRec");
}

// The tutorial comes twice because two controls close it, the confirm button and the cross, and
// both must restore the banner in the same way. The last lambda turns the case name into the test
// name, so names have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SideScreens, BannerSwap,
    ::testing::Values(SwapCase{"Tutorial", [](LobbyWorld& w) { w.lobby->OpenTutorial(); }, [](LobbyWorld& w) -> Game::UI::ScreenUI* { return w.tutorial; },
                               "GotIt", {"HideBanner", "DisplayMRec"}},
                      SwapCase{"TutorialCross", [](LobbyWorld& w) { w.lobby->OpenTutorial(); },
                               [](LobbyWorld& w) -> Game::UI::ScreenUI* { return w.tutorial; }, "TutorialUI/Panel/Close", {"HideBanner", "DisplayMRec"}},
                      SwapCase{"Settings", [](LobbyWorld& w) { w.lobby->OpenSetting(); }, [](LobbyWorld& w) -> Game::UI::ScreenUI* { return w.settings; },
                               "CloseButton", {"DisplayMRec", "HideBanner"}}),
    [](const ::testing::TestParamInfo<SwapCase>& c) { return std::string(c.param.name); });

// --- review and rate-me -----------------------------------------------------------------------

TEST(SideScreens, TheReviewButtonOpensTheStorePageAndTheSettingsStay) {
    LobbyWorld world;
    world.lobby->OpenSetting();
    world.Tap("ReviewButton");
    EXPECT_EQ(world.review->storePages, 1);
    EXPECT_TRUE(world.Shown(world.settings));
}

TEST(SideScreens, TheRateMePromptRatesAndClosesOrJustCloses) {
    LobbyWorld world;
    world.host->Show<Game::UI::RateMeUI::RateMeUI>();
    world.Tap("RateButton");
    EXPECT_EQ(world.review->storePages, 1);
    EXPECT_FALSE(world.Shown(world.rateMe));
    world.host->Show<Game::UI::RateMeUI::RateMeUI>();
    world.Tap("LaterButton");
    // The count is still the 1 left by the rate button, so closing with the later button has
    // opened no further page.
    EXPECT_EQ(world.review->storePages, 1);
    EXPECT_FALSE(world.Shown(world.rateMe));
    EXPECT_TRUE(world.Shown(world.lobby));
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST(SideScreens, WithoutAReviewServiceTheButtonsSaySoAndNothingElseHappens) {
    LobbyWorld world;
    // The buttons reach the service through this static instance. It is emptied after the world is
    // built, so both calls below find nothing there.
    MainGame::Services::RatingService::InAppReviewService::instance.reset();
    world.settings->RateMe();
    world.rateMe->RateMe();
    // One error from the settings and one from the prompt, in call order. It is an assertion
    // because the next line indexes the list.
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[0].find("SettingUI: no review service is running"), std::string::npos) << world.Errors()[0];
}

// --- sharing ----------------------------------------------------------------------------------

TEST(Share, TheTextNamesTheGameOnItsFirstLineAndTheLinkOnTheSecond) {
    LobbyWorld world;
    // A component added by hand keeps its default name and link, which shows the placeholder text
    // without the values set on the world's own settings.
    auto& placeholder = Engine::GameObject::Create("Placeholder").AddComponent<SettingUI>();
    EXPECT_EQ(placeholder.ShareText(), "Check out My Awesome Game!\nhttps://example.com/my-awesome-game");
    // The text is put together when ShareText is called, so values changed after the screen was
    // built still count.
    world.settings->gameName = "MixStage";
    world.settings->gameLink = "https://play.google.com/store/apps/details?id=com.mixstage.game";
    EXPECT_EQ(world.settings->ShareText(), "Check out MixStage!\nhttps://play.google.com/store/apps/details?id=com.mixstage.game");
}

TEST(Share, OffAndroidTheTextGoesOnTheClipboardAndAToastSaysSo) {
    LobbyWorld world;
    world.lobby->OpenSetting();
    world.Tap("ShareButton");
    EXPECT_EQ(Engine::Clipboard::text(), world.settings->ShareText());
    EXPECT_EQ(world.toast(), SettingUI::kCopiedToast);
    EXPECT_TRUE(world.Shown(world.settings));
    EXPECT_EQ(world.device->android().sharedTexts().size(), 0u) << "no share sheet off Android";
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST(Share, AClipboardThatRefusesTheTextIsSaidAndLogged) {
    LobbyWorld world;
    // A writer that returns false plays the clipboard that refuses. Share must then choose the
    // other toast and log exactly one error.
    world.runtime.app().clipboardWriter = [](const std::string&) { return false; };
    world.settings->Share();
    EXPECT_EQ(world.toast(), SettingUI::kNotCopiedToast);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("SettingUI: Share failed"), std::string::npos) << world.Errors()[0];
}

// The profile of an Android device. A call named in failingCall fails when the bridge reaches it,
// as with "setType"; without a name the share goes through. With present false the platform still
// reads Android but has no runtime behind it.
Platform::DeviceProfile Android(std::string failingCall = {}, bool present = true) {
    Platform::DeviceProfile profile;
    profile.platform = "Android";
    profile.android.failingCall = std::move(failingCall);
    profile.android.present = present;
    return profile;
}

TEST(Share, OnAndroidTheShareSheetShowsTheTextThroughAChooserAndEveryBridgeObjectIsReleased) {
    LobbyWorld world({.profile = Android()});
    // Without this check a wrong platform would send Share down the clipboard path, and the
    // failures below would point at the wrong cause.
    ASSERT_EQ(Engine::Application::platform(), Engine::RuntimePlatform::Android);
    world.lobby->OpenSetting();
    world.Tap("ShareButton");
    auto& bridge = world.device->android();
    EXPECT_EQ(bridge.sharedTexts(), std::vector<std::string>{world.settings->ShareText()});
    EXPECT_TRUE(bridge.shareSheetShowing());
    // Counted while the sheet is still showing, so the release cannot wait until the player closes
    // it.
    EXPECT_EQ(bridge.liveObjects(), 0) << "the player class, the activity, the intent, the intent class and the chooser";
    const auto& journal = world.device->journal();
    EXPECT_TRUE(journal.Contains("android.ShareSheetShown", "\"title\":\"Share via\""));
    EXPECT_TRUE(journal.Contains("android.Intent.setAction", "android.intent.action.SEND"));
    EXPECT_TRUE(journal.Contains("android.Intent.setType", "text/plain"));
    EXPECT_TRUE(journal.Contains("android.Intent.putExtra", "android.intent.extra.TEXT"));
    EXPECT_EQ(Engine::Clipboard::text(), "") << "the clipboard is the desktop's way";
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// The parameter is the name of the bridge call that fails, handed to Android() and looked for
// again in the log.
class ShareFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(ShareFailure, ReleasesEveryBridgeObjectLogsTheFailureAndLeavesTheSettingsAsTheyWere) {
    LobbyWorld world({.profile = Android(GetParam())});
    world.lobby->OpenSetting();
    world.settings->Share();
    auto& bridge = world.device->android();
    // What has to be released depends on the step: a failing startActivity comes when the intent
    // and the chooser already exist, a failing currentActivity before either does.
    EXPECT_EQ(bridge.liveObjects(), 0);
    EXPECT_FALSE(bridge.shareSheetShowing());
    EXPECT_TRUE(world.Shown(world.settings));
    ASSERT_EQ(world.Errors().size(), 1u) << ::testing::PrintToString(world.Errors());
    EXPECT_NE(world.Errors()[0].find("SettingUI: Share failed: "), std::string::npos) << world.Errors()[0];
    // The message has to carry the name of the failed call, so the log tells which step broke.
    EXPECT_NE(world.Errors()[0].find(GetParam()), std::string::npos) << world.Errors()[0];
}

// One case for each bridge call that can fail, in the order a share makes them. A call added to
// Share needs its name here to have its clean-up covered.
INSTANTIATE_TEST_SUITE_P(Share, ShareFailure,
                         ::testing::Values("currentActivity", "setAction", "setType", "putExtra", "createChooser", "startActivity"));

TEST(Share, WithoutAnAndroidRuntimeTheFailureIsLoggedAndNothingIsLeftBehind) {
    // The platform is still Android, so Share tries the bridge and fails there; it does not fall
    // back to the clipboard path.
    LobbyWorld world({.profile = Android({}, false)});
    world.settings->Share();
    EXPECT_EQ(world.device->android().liveObjects(), 0);
    ASSERT_EQ(world.Errors().size(), 1u) << ::testing::PrintToString(world.Errors());
    EXPECT_NE(world.Errors()[0].find("SettingUI: Share failed: "), std::string::npos) << world.Errors()[0];
}

}  // namespace
}  // namespace Testing::Lobby
