/*
 * Drives a screen host frame by frame and checks which screens are visible, which callbacks ran in
 * what order, and which errors were logged. Tests of the start, the configuration and the trace
 * make their own world, because they look at building or at the first frame; the others start from
 * a fixture whose lobby is already shown and uncovered. The callbacks collect in a journal that
 * TakeJournal empties, so an expected list covers just what happened since the last take. Time
 * moves only when a test steps the world, which lets the transition tests pin a switch to one
 * exact frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Game/UI/MasterUI.h"
#include "tests/Game/UI/ScreenHostTestSupport.h"

namespace Testing::HostScreens {
namespace {

using Game::UI::MasterUI;
using Game::UI::MasterUIBuilder;
using Names = std::vector<std::string>;

// One half of a transition: the cover closes in 18 frames, the switch happens, and it opens in 18
// more. The number is written out and not computed from the host's fade constant, so the two have
// to be changed together.
constexpr int kFadeFrames = 18;  // 0.3 s at 60 frames a second

// A host of the usual screens past its first frame and its reveal: the lobby is the main screen.
class HostTest : public ::testing::Test {
protected:
    // The order matters: Build leaves the screens hidden, the first frame shows the lobby, and
    // only then does the reveal run down. The last take drops the Init lines and the lobby's first
    // OnShow, which would otherwise open every list the tests compare.
    void SetUp() override {
        world.AddUsualScreens().Build();
        world.Step();
        world.StepSeconds(MasterUI::kStartFadeSeconds);
        world.TakeJournal();
    }
    MasterUI& host() { return *world.host; }

    // GoogleTest makes a new fixture object for each test, so no screen, journal line or logged
    // error carries over from one test to the next.
    HostWorld world;
};

// --- building and the first frame --------------------------------------------------------------

TEST(MasterUIStart, BuildsEveryScreenHiddenThenShowsTheFirstBehindTheReveal) {
    HostWorld world;
    world.AddUsualScreens();
    MasterUI& host = world.Build();

    EXPECT_EQ(MasterUI::Global.get(), &host);
    EXPECT_EQ(world.VisibleScreens(), Names{});
    // Init runs during Build in the order the templates were added, and no OnShow or OnHide comes
    // with it, so starting hidden does not count as being hidden.
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:Init", "Stage:Init", "Tutorial:Init", "Settings:Init", "Shop:Init"}));
    for (const char* name : {"Lobby", "Stage", "Tutorial", "Settings", "Shop"})
        EXPECT_EQ(world.Screen(name)->GetComponent<Game::UI::ScreenUI>()->Controller.get(), &host) << name;

    world.Step();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnShow"}));
    EXPECT_TRUE(world.Layer().activeSelf());
    EXPECT_FLOAT_EQ(host.transition->alpha, 1.0f);

    // Stops one frame short of the reveal's end, counted from the frame that showed the lobby. The
    // cover must still be partly opaque here and gone after the single step that follows, so a
    // fade one frame too long or too short fails.
    world.StepSeconds(MasterUI::kStartFadeSeconds - TestWorld::kFrame);
    EXPECT_TRUE(world.Layer().activeSelf());
    EXPECT_GT(host.transition->alpha, 0.0f);
    world.Step();
    EXPECT_FALSE(world.Layer().activeSelf());
    EXPECT_FLOAT_EQ(host.transition->alpha, 0.0f);
    EXPECT_EQ(world.Errors(), Names{});
}

TEST(MasterUIStart, InitRunsOnceEveryScreenIsRegistered) {
    HostWorld world;
    StageScreen* stageSeenFromLobby = nullptr;
    // The lobby is added before the stage on purpose. If Init ran as each screen was built, the
    // lookup would find no stage yet and the pointer would stay null. The lambdas hold the local
    // by reference, which works because Init runs inside Build, while the local is alive.
    world.Add<LobbyScreen>("Lobby", false, [&](LobbyScreen& lobby) {
        lobby.onInit = [&](RecordingScreen& self) { stageSeenFromLobby = self.Controller->Get<StageScreen>(); };
    });
    world.Add<StageScreen>("Stage", false);
    world.Build();

    ASSERT_NE(stageSeenFromLobby, nullptr);
    EXPECT_EQ(&stageSeenFromLobby->gameObject(), world.Screen("Stage"));
    EXPECT_EQ(world.Errors(), Names{});
}

// With an empty host there is no first screen to show, but the first frame must still start the
// reveal, or the cover would stay up and go on taking touches.
TEST(MasterUIStart, WithNoScreensTheRevealStillRunsAndEnds) {
    HostWorld world;
    MasterUI& host = world.Build();
    world.Step();
    EXPECT_EQ(host.screenParent->gameObject().childCount(), 0);
    EXPECT_TRUE(world.Layer().activeSelf());

    world.StepSeconds(MasterUI::kStartFadeSeconds);
    EXPECT_FALSE(world.Layer().activeSelf());
    EXPECT_EQ(world.Errors(), Names{});
}

// --- main screens and overlays -----------------------------------------------------------------

TEST_F(HostTest, AnOverlayGoesAboveTheMainScreenWithoutReplacingIt) {
    host().Show<TutorialScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby", "Tutorial"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Tutorial:OnShow"}));

    // The lobby is still the main screen: the stage replaces it, the overlay stays.
    host().Show<StageScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Stage", "Tutorial"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnHide", "Stage:OnShow"}));
}

TEST_F(HostTest, AnOverlayThatHidesItselfLeavesTheMainScreenAsItWas) {
    host().Show<SettingsScreen>();
    // Drops the OnShow of the settings, so that the next list holds only what hiding causes.
    world.TakeJournal();

    host().Get<SettingsScreen>()->HideScreen();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Settings:OnHide"}));

    host().Show<StageScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Stage"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnHide", "Stage:OnShow"}));
}

// Showing the current main screen again must not hide it first: the lobby gets a second OnShow
// with no OnHide before it. The same holds for an overlay that is already up.
TEST_F(HostTest, ShowingAVisibleScreenAgainRunsOnlyItsOnShow) {
    host().Show<LobbyScreen>();
    host().Show<TutorialScreen>();
    host().Show<TutorialScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby", "Tutorial"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnShow", "Tutorial:OnShow", "Tutorial:OnShow"}));
}

TEST_F(HostTest, AMainScreenThatHidItselfComesBackWhenShown) {
    // The screen hides itself without another one taking its place, so nothing is visible. A host
    // that ignored a request for the screen it showed last would leave the display empty.
    host().Get<LobbyScreen>()->HideScreen();
    host().Show<LobbyScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));

    // Its OnHide ran when it hid itself; the next main screen does not run it again.
    host().Get<LobbyScreen>()->HideScreen();
    host().Show<StageScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Stage"}));
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnHide", "Lobby:OnShow", "Lobby:OnHide", "Stage:OnShow"}));
}

// --- lookups -----------------------------------------------------------------------------------

TEST_F(HostTest, AScreenIsFoundUnderItsClassAndEveryBaseUpToScreenUI) {
    ShopScreen* shop = host().Get<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(&shop->gameObject(), world.Screen("Shop"));
    // The shop is the only usual screen derived from PanelScreen, so the base class leads to the
    // same object. Showing it through the base then replaces the lobby just as showing the shop
    // itself would.
    EXPECT_EQ(host().Get<PanelScreen>(), shop);

    host().Show<PanelScreen>();
    EXPECT_EQ(world.VisibleScreens(), (Names{"Shop"}));
    EXPECT_EQ(world.Errors(), Names{});
}

struct NameCase {
    const char* name;
    const char* shown;  // none: the name is not found
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

// Takes only the parameter interface, because HostTest already derives from Test; TestWithParam
// would bring in a second Test base and make its members ambiguous.
class ShowByName : public HostTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ShowByName, FindsTheFirstClassWithThatSimpleName) {
    const NameCase& c = GetParam();
    host().Show(c.name);
    if (c.shown) {
        EXPECT_EQ(world.VisibleScreens(), (Names{c.shown}));
        EXPECT_EQ(world.Errors(), Names{});
    } else {
        EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
        // A failed lookup must come before anything is hidden. If the lobby were hidden first, its
        // OnHide would stand here and the player would be left without a main screen.
        EXPECT_EQ(world.TakeJournal(), Names{});
        EXPECT_EQ(world.Errors(), (Names{std::string("Show() - Screen name '") + c.name + "' not found"}));
    }
}

// A name matches exactly: PanelScreen reaches the shop through its base, while a different case or
// a namespace in front finds nothing. ScreenUI is not found either, since the registered bases
// stop below it.
INSTANTIATE_TEST_SUITE_P(Names, ShowByName,
                         ::testing::Values(NameCase{"StageScreen", "Stage"}, NameCase{"ShopScreen", "Shop"},
                                           NameCase{"PanelScreen", "Shop"}, NameCase{"stagescreen", nullptr},
                                           NameCase{"Testing::HostScreens::StageScreen", nullptr},
                                           NameCase{"ScreenUI", nullptr}, NameCase{"", nullptr}));

TEST_F(HostTest, ByNameAndByClassReachTheSameScreen) {
    // Both requests must start from the lobby to be comparable. The test goes back there in
    // between and discards the lines of that way back, so each journal holds the lobby's OnHide
    // and the stage's OnShow.
    host().Show("StageScreen");
    Journal byName = world.TakeJournal();
    host().Show<LobbyScreen>();
    world.TakeJournal();
    host().Show<StageScreen>();
    EXPECT_EQ(world.TakeJournal(), byName);

    // A screen's own button asks the live host.
    host().Get<StageScreen>()->ShowScreenByName("LobbyScreen");
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
}

TEST_F(HostTest, AnUnknownClassWritesTheErrorLineAndChangesNothing) {
    host().Show<UnusedScreen>();
    EXPECT_EQ(host().Get<UnusedScreen>(), nullptr);
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
    EXPECT_EQ(world.TakeJournal(), Names{});
    // Two lines, one from Show and one from Get: a lookup by class logs a miss even when the
    // caller only asks for the pointer, and the wording is the same for both.
    EXPECT_EQ(world.Errors(), (Names{"Show() - Screen type 'UnusedScreen' not found",
                                            "Show() - Screen type 'UnusedScreen' not found"}));

    // The main screen is still the lobby.
    host().Show<StageScreen>();
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnHide", "Stage:OnShow"}));
}

// --- configuration errors ----------------------------------------------------------------------

struct ConfigCase {
    // Also becomes the test's name, so it has to be unique and made of letters and digits.
    const char* label;
    // Runs before Build and only adds templates, so the order of its calls is the order of
    // building.
    std::function<void(HostWorld&)> add;
    std::vector<std::string> built;  // screens left after the first frame, in order
    // Searched for as a part of the one logged line, so text around it may change without breaking
    // the case.
    const char* errorFragment;
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.label; }

class HostConfiguration : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(HostConfiguration, StopsAtTheWrongTemplateAndKeepsTheScreensBeforeIt) {
    const ConfigCase& c = GetParam();
    HostWorld world;
    c.add(world);
    world.Build();
    world.Step();

    std::vector<std::string> built;
    for (int i = 0; i < world.host->screenParent->gameObject().childCount(); ++i)
        built.push_back(world.host->screenParent->gameObject().GetChild(i).name());
    EXPECT_EQ(built, c.built);
    // An assertion and not an expectation, because the next line reads the first error and would
    // run past the end of an empty list.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find(c.errorFragment), std::string::npos) << world.Errors()[0];
    // The screens that were built work, and were set up.
    EXPECT_EQ(world.VisibleScreens(), (Names{c.built.front()}));
    for (const std::string& name : c.built)
        EXPECT_NE(std::find(world.journal->begin(), world.journal->end(), name + ":Init"), world.journal->end()) << name;
}

// There are two outcomes. A class that is already registered ends the building, so the templates
// after it are missing: Tutorial in the first case, Lobby in the second. A template without a
// screen, or one that throws, is passed over alone, and the one added after it is still built.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostConfiguration,
    ::testing::Values(
        ConfigCase{"TwoTemplatesOfOneClass",
                   [](HostWorld& w) {
                       w.Add<LobbyScreen>("Lobby", false).Add<StageScreen>("Stage", false);
                       w.Add<StageScreen>("Stage2", false).Add<TutorialScreen>("Tutorial", true);
                   },
                   {"Lobby", "Stage"},
                   "screen class 'Testing::HostScreens::StageScreen' of template 'Stage2' is already registered by 'Stage'"},
        ConfigCase{"TwoClassesWithASharedIntermediateBase",
                   [](HostWorld& w) {
                       // The two classes differ, but both derive from PanelScreen. The shop has
                       // already taken that base, so the badge is refused for the base and not for
                       // its own class.
                       w.Add<ShopScreen>("Shop", false).Add<BadgeScreen>("Badge", true).Add<LobbyScreen>("Lobby", false);
                   },
                   {"Shop"},
                   "screen class 'Testing::HostScreens::PanelScreen' of template 'Badge' is already registered by 'Shop'"},
        ConfigCase{"ATemplateWithoutAScreen",
                   [](HostWorld& w) {
                       w.Add<LobbyScreen>("Lobby", false);
                       // Goes to the builder directly, since the world's Add always works with a
                       // screen class and this template must have none.
                       auto plain = std::make_shared<Engine::TemplateDef>();
                       plain->rootName = "Plain";
                       w.builder.AddScreen(plain);
                       w.Add<StageScreen>("Stage", false);
                   },
                   {"Lobby", "Stage"},
                   "screen template 'Plain' has no ScreenUI on its root"},
        ConfigCase{"ATemplateThatFailsToBuild",
                   [](HostWorld& w) {
                       w.Add<LobbyScreen>("Lobby", false);
                       // Throws while the template is being built. The host has to catch it, and
                       // the exception's text ends up at the end of the error line.
                       w.Add<StageScreen>("Broken", false, [](StageScreen&) { throw std::runtime_error("no picture"); });
                       w.Add<TutorialScreen>("Tutorial", true);
                   },
                   {"Lobby", "Tutorial"},
                   "screen template 'Broken' failed to build: no picture"}),
    [](const ::testing::TestParamInfo<ConfigCase>& p) { return std::string(p.param.label); });

TEST(MasterUIConfiguration, AfterASharedBaseClashTheFirstScreenStillAnswersForIt) {
    HostWorld world;
    world.Add<ShopScreen>("Shop", false).Add<BadgeScreen>("Badge", false);
    MasterUI& host = world.Build();
    world.Step();
    // Clears the line about the clash, so that the error checked below can only come from the
    // lookup of BadgeScreen.
    world.logSink().Clear();

    EXPECT_EQ(&host.Get<PanelScreen>()->gameObject(), world.Screen("Shop"));
    // Only the shared base clashed, yet the badge cannot be found under its own class either: a
    // refused screen is not left half registered.
    EXPECT_EQ(host.Get<BadgeScreen>(), nullptr);
    EXPECT_EQ(world.Errors(), (Names{"Show() - Screen type 'BadgeScreen' not found"}));
}

// --- transitions -------------------------------------------------------------------------------

TEST_F(HostTest, ShowTransitSwitchesUnderFullCoverAtHalfTheFade) {
    // The stage takes taps, so a tap shows what is on top.
    world.Screen("Stage")->AddComponent<Engine::Image>();
    // A point inside both the cover and the stage's image, so the hit test tells which of them
    // lies on top.
    const Engine::Vec2 centre{540, 960};

    host().ShowTransit<StageScreen>();
    EXPECT_TRUE(world.Layer().activeSelf());
    // The cover is active from the request on, though still transparent. After 17 frames the lobby
    // is still there; the 18th brings full cover and the switch together, so the change of screens
    // is never seen.
    EXPECT_FLOAT_EQ(host().transition->alpha, 0.0f);

    world.StepFrames(kFadeFrames - 1);
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
    world.Step();  // 0.3 s
    EXPECT_EQ(world.VisibleScreens(), (Names{"Stage"}));
    EXPECT_FLOAT_EQ(host().transition->alpha, 1.0f);
    EXPECT_EQ(world.TakeJournal(), (Names{"Lobby:OnHide", "Stage:OnShow"}));
    // While the cover shows, it takes the taps.
    EXPECT_EQ(Engine::EventSystem::current().HitTest(centre), &world.Layer());

    world.StepFrames(kFadeFrames - 1);
    EXPECT_TRUE(world.Layer().activeSelf());
    world.Step();  // 0.6 s
    EXPECT_FALSE(world.Layer().activeSelf());
    EXPECT_EQ(Engine::EventSystem::current().HitTest(centre), world.Screen("Stage"));
    EXPECT_EQ(world.Errors(), Names{});
}

TEST_F(HostTest, ATransitionStandsStillWhileGameTimeDoes) {
    host().ShowTransit<StageScreen>();
    world.runtime.SetTimeScale(0);
    // Five seconds of frames are far more than a whole transition needs, but with a time scale of
    // 0 none of them count. Afterwards the full 18 frames are still to run before the switch.
    world.StepSeconds(5);
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
    EXPECT_TRUE(world.Layer().activeSelf());

    world.runtime.SetTimeScale(1);
    world.StepFrames(kFadeFrames);
    EXPECT_EQ(world.VisibleScreens(), (Names{"Stage"}));
}

TEST_F(HostTest, AFailingSwitchStillLiftsTheCover) {
    // The action throws in the middle of the transition. If that ended the fade, the cover would
    // stay up and block all touches; instead the exception is logged with its prefix and the
    // second half runs as usual.
    host().Transit([] { throw std::runtime_error("no stage"); });
    world.StepFrames(2 * kFadeFrames);
    EXPECT_FALSE(world.Layer().activeSelf());
    EXPECT_EQ(world.Exceptions(), (Names{"MasterUI: transition action: no stage"}));
}

TEST_F(HostTest, ACoverStaysUntilTheLastOfOverlappingTransitionsEnds) {
    host().ShowTransit<StageScreen>();
    world.StepFrames(24);  // 0.4 s: the first is fading out
    // The second transition starts at 0.4 s, so it switches at 0.7 s and ends at 1.0 s, while the
    // first ends at 0.6 s. If the first took the cover away at its own end, the second switch
    // would happen in plain view.
    host().ShowTransit<LobbyScreen>();

    world.StepFrames(12);  // 0.6 s: the first has ended
    EXPECT_TRUE(world.Layer().activeSelf());
    EXPECT_EQ(world.VisibleScreens(), (Names{"Stage"}));
    world.StepFrames(6);  // 0.7 s: the second switches
    EXPECT_EQ(world.VisibleScreens(), (Names{"Lobby"}));
    world.StepFrames(kFadeFrames - 1);
    EXPECT_TRUE(world.Layer().activeSelf());
    world.Step();  // 1.0 s
    EXPECT_FALSE(world.Layer().activeSelf());
}

TEST_F(HostTest, AHostDestroyedDuringATransitionSwitchesNothing) {
    // The cover outlives the host, so its fade still ends.
    world.Layer().SetParent(nullptr);
    host().ShowTransit<StageScreen>();
    // The request is already running when the host goes, and its switch falls due 18 frames later.
    // By then the action must notice that the host is gone and do nothing. From the first step on,
    // host() must not be called in this test.
    Engine::Destroy(&host().gameObject());
    world.StepFrames(2 * kFadeFrames);
    EXPECT_EQ(world.TakeJournal(), Names{});
    EXPECT_EQ(world.Errors(), Names{});
}

// --- trace -------------------------------------------------------------------------------------

TEST(MasterUITrace, EveryScreenShownOrHiddenIsTraced) {
    // Made before the world, so that it already listens when the first frame shows the lobby,
    // which is the first line expected.
    TraceCapture trace;
    HostWorld world;
    MasterUI& host = world.AddUsualScreens().Build();
    world.Step();
    host.Show<TutorialScreen>();
    host.Get<TutorialScreen>()->HideScreen();
    host.Show<ShopScreen>();

    std::vector<std::string> screens;
    for (const auto& line : trace.lines)
        if (line.kind == "screen")
            screens.push_back(line.fields.at("screen").get<std::string>() + " " + line.fields.at("action").get<std::string>());
    EXPECT_EQ(screens, (Names{"LobbyScreen show", "TutorialScreen show", "TutorialScreen hide", "LobbyScreen hide",
                                     "ShopScreen show"}));
}

}  // namespace
}  // namespace Testing::HostScreens
