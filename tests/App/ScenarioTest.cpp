/*
 * Checks the scenario language from single words up to a whole headless run. Text goes through
 * SplitWords and ParseScenario against a registry of verbs, which gives steps with a line, a text
 * and a call; StepInterpreter then runs them one by one on a runtime. Bad syntax shows up as
 * ScenarioError while parsing, and a check that does not hold as StepFailed while running, so the
 * tests catch the two separately. The fixtures build on one another: Language holds the runtime
 * and the runner's verbs, StateChecks adds objects to look at, and WholeRegistry swaps in the full
 * set of verbs. The last test drives Host::Run and judges it by the files it leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "App/Host/HeadlessLoop.h"
#include "App/Host/Host.h"
#include "App/Host/Scenario.h"
#include "App/Host/Screenshots.h"
#include "App/Host/Session.h"
#include "App/Host/StepInterpreter.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Platform/Device/Device.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

// The runner's own steps in a registry, as a headless run has them, on a runtime of its own.
struct Language : ::testing::Test {
    // The order of these members matters: the loop takes the runtime, and the runner takes the
    // runtime, loop, log and screenshots. C++ builds members in the order they are declared and
    // destroys them in reverse, so nothing here refers to a member that is not built yet.
    Engine::Runtime runtime;
    // At 60 frames a second a wait turns into a whole number of frames, which the frame-rate test
    // below counts.
    HeadlessLoop loop{runtime, 60, std::nullopt};
    Engine::CaptureLogSink log;
    Screenshots screenshots{"", 540, 960};
    StepInterpreter runner{runtime, loop, log, screenshots};
    Engine::ScenarioCommands steps;
    Language() {
        // The same 540 by 960 as the screenshots member above; keep the two in step when changing
        // either.
        runtime.app().screenWidth = 540;
        runtime.app().screenHeight = 960;
        runner.Register(steps);
    }
};

TEST(ScenarioWords, SplitOnBlanksKeepQuotedTextAndDropComments) {
    // Quotes group words and are dropped from the result, so the four words here include one with
    // a blank in it.
    EXPECT_EQ(SplitWords(R"(expect text Lobby/Title "Chapter 1" # the first)"),
              (std::vector<std::string>{"expect", "text", "Lobby/Title", "Chapter 1"}));
    // Inside quotes an escaped quote becomes a plain one and a hash is ordinary text; only a hash
    // outside quotes starts a comment.
    EXPECT_EQ(SplitWords(R"(expect log "say \"hi\" # not a comment")"),
              (std::vector<std::string>{"expect", "log", "say \"hi\" # not a comment"}));
    // A quoted empty text still counts as a word. Were it dropped, a check for an empty label
    // would look like one with its argument missing.
    EXPECT_EQ(SplitWords(R"(expect text A "")"), (std::vector<std::string>{"expect", "text", "A", ""}));
    EXPECT_TRUE(SplitWords("   # only a comment").empty());
    // A quote left open is an error, not a word that runs to the end of the line.
    EXPECT_THROW(SplitWords(R"(expect log "open)"), ScenarioError);
}

TEST_F(Language, ReadsEveryBuiltInStep) {
    auto s = ParseScenario(R"(# demo
wait 1.5
frames 3
tap Canvas/Play
press Stage/Slot0
release
drag Tray/Item0 Stage/Slot0 0.4
swipe Lobby/Panels -400 0
pointer down 540 960
background
foreground
internet off
screenshot lobby-1
expect active Lobby
expect inactive Stage
expect text Lobby/Title "Chapter 1"
expect log "GameLog: ready"
scene Demo
)",
                           "demo.scn", steps);
    ASSERT_EQ(s.steps.size(), 17u);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[0].text, "wait 1.5");
    EXPECT_EQ(s.steps[15].words.back(), "GameLog: ready");
    // The verb may be two words long. Here "expect log" is the verb and only what follows it lands
    // in the arguments, while words keeps the whole line.
    EXPECT_EQ(s.steps[15].call.verb, "expect log");
    EXPECT_EQ(s.steps[15].call.args, (std::vector<std::string>{"GameLog: ready"}));
    EXPECT_EQ(s.steps[7].call.verb, "pointer");
}

TEST_F(Language, TheTraceTextOfAStepKeepsAHashInsideQuotes) {
    auto s = ParseScenario("  expect log \"a # b\"   # why\n", "x.scn", steps);
    ASSERT_EQ(s.steps.size(), 1u);
    // The text loses the leading blanks and the trailing comment but keeps its quotes, so it can
    // be read again as the same step.
    EXPECT_EQ(s.steps[0].text, "expect log \"a # b\"");
}

TEST_F(Language, StepsRunFramesAtTheFixedRate) {
    auto s = ParseScenario("frames 3\nwait 0.5\nwait 0\n", "x.scn", steps);
    for (const auto& step : s.steps) runner.Run(step, s.file);
    // 3 frames, plus 0.5 seconds at 60 a second, which is 30, plus none for the wait of 0, make
    // 33. A zero wait must not cost a frame.
    EXPECT_EQ(runtime.time().frameCount, 33);
    EXPECT_NEAR(runtime.time().unscaledTime, 33.0 / 60, 1e-9);
}

TEST_F(Language, AFailedCheckNamesTheFileAndLine) {
    auto s = ParseScenario("expect log \"never said\"\n", "x.scn", steps);
    try {
        runner.Run(s.steps[0], s.file);
        // FAIL returns from the test at once, so a check that wrongly passes never reaches the
        // lines after the catch.
        FAIL() << "the check passed";
    } catch (const StepFailed& f) {
        EXPECT_EQ(f.message, "x.scn:1: check failed: no log line contains \"never said\"");
    }
    // The line goes straight into the sink the runner reads, and the same parsed step is run
    // again. It now passes, which shows that a step keeps no result from its first run, that a
    // part of a line is enough, and that a Debug line counts.
    log.Write(Engine::LogLevel::Debug, "it was never said until now");
    EXPECT_NO_THROW(runner.Run(s.steps[0], s.file));
}

struct BadLine {
    const char* line;
    // Only a part of the message, so the rest of the wording can change without touching the
    // table.
    const char* mentions;
};

// Language supplies the registry and the parameter interface the case. GoogleTest builds the
// fixture anew for each case, so no case sees what another left.
class ScenarioErrors : public Language, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScenarioErrors, NameTheLineAndWhatWasWrong) {
    std::string text = std::string("wait 1\n") + GetParam().line + "\n";
    try {
        ParseScenario(text, "bad.scn", steps);
        FAIL() << "no error for: " << GetParam().line;
    } catch (const ScenarioError& e) {
        std::string m = e.what();
        // rfind with a start of 0 can only match at the very beginning, so this tests for a
        // prefix: the file and line must lead the message.
        EXPECT_EQ(m.rfind("bad.scn:2: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
    }
}

// Several of these numbers are fine as a double and fail only later. 1e18 seconds at 60 frames
// each is 6e19 frames, past the largest 64-bit integer of about 9.2e18, and 1e300 becomes infinite
// as a float, whose largest value is about 3.4e38. 1000001 and 1000000001 lie one past their
// limits; the limits themselves are accepted in TheLargestNumbersThatFitAreTaken.
INSTANTIATE_TEST_SUITE_P(
    Scenario, ScenarioErrors,
    ::testing::Values(BadLine{"dance", "unknown step 'dance'"}, BadLine{"wait", "wait SECONDS"}, BadLine{"wait -1", "'-1'"},
                      BadLine{"wait soon", "'soon'"}, BadLine{"frames 2.5", "'2.5'"}, BadLine{"tap", "tap PATH"},
                      BadLine{"drag A", "drag PATH PATH"}, BadLine{"drag A B later", "'later'"}, BadLine{"swipe A left 0", "'left'"},
                      BadLine{"pointer hover 1 2", "'hover'"}, BadLine{"pointer down x 2", "'x'"}, BadLine{"internet maybe", "'maybe'"},
                      BadLine{"screenshot ../escape", "'../escape'"}, BadLine{"screenshot a/b", "'a/b'"}, BadLine{"expect visible A", "visible"},
                      BadLine{"expect text A", "expect text PATH"}, BadLine{R"(expect log "open)", "not closed"},
                      BadLine{"release now", "release"},
                      // Numbers that do not fit what they count: no frame count overflows, no
                      // coordinate becomes an infinity.
                      BadLine{"wait 1e18", "'1e18'"}, BadLine{"wait 1000001", "from 0 to 1000000"}, BadLine{"wait inf", "'inf'"},
                      BadLine{"wait nan", "'nan'"}, BadLine{"frames 99999999999999999999", "'99999999999999999999'"},
                      BadLine{"frames 1000000001", "from 0 to 1000000000"}, BadLine{"frames -1", "'-1'"},
                      BadLine{"drag A B 1e300", "'1e300'"}, BadLine{"swipe A 0 0 1e18", "'1e18'"},
                      BadLine{"pointer down 1e300 0", "'1e300'"}, BadLine{"pointer move 0 -1e39", "'-1e39'"},
                      BadLine{"pointer up 100001 0", "from -100000 to 100000"}, BadLine{"swipe A 1e300 0", "'1e300'"},
                      BadLine{"swipe A 0 1e40", "'1e40'"},
                      // The checks of what a player sees and hears.
                      BadLine{"expect sound A maybe", "'maybe' must be playing or stopped"}, BadLine{"expect sound A", "expect sound PATH"},
                      BadLine{"expect clip A", "expect clip PATH NAME|none"}, BadLine{"expect volume A loud", "the volume must be a number, not 'loud'"},
                      BadLine{"expect volume A 0.5 near", "'near'"}, BadLine{"expect color A 1 1 1", "expect color PATH R G B A"},
                      BadLine{"expect color A 1 1 red 1", "'red'"}, BadLine{"expect slider A", "expect slider PATH VALUE"},
                      BadLine{"expect fill A full", "'full'"}, BadLine{"expect animator A Idle paused", "'paused' must be running or stopped"},
                      BadLine{"expect sprite A", "expect sprite PATH NAME|none"}));

// Objects a player sees and hears, for the checks of their state.
struct StateChecks : Language {
    // The base fixture is complete before this body runs, so the runtime already exists when the
    // objects are created. The names given here are the paths the cases below look up.
    StateChecks() {
        auto& speaker = Engine::GameObject::Create("Speaker");
        auto& sound = speaker.AddComponent<Engine::AudioSource>();
        // 4800 samples at 48000 a second last a tenth of a second. The case runs its check
        // straight after the set-up, so the sound is still playing then.
        sound.SetClip(Engine::AudioClip::FromSamples("beat", 48000, 1, std::vector<float>(4800)));
        sound.SetVolume(0.5f);
        sound.Play();
        // A source with no clip that was never played: the case for both "stopped" and the clip
        // name "none".
        Engine::GameObject::Create("Silent").AddComponent<Engine::AudioSource>();
        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& picture = Engine::GameObject::CreateWith<Engine::RectTransform>("Picture", &canvas);
        auto& image = picture.AddComponent<Engine::Image>();
        image.sprite = std::make_shared<Engine::Sprite>();
        // The slash belongs to the sprite's name and is not a path in the scene; the sprite check
        // compares the name as a whole.
        image.sprite->name = "Icons/mute";
        image.color = {0.5f, 0.5f, 0.5f, 1};
        image.fillAmount = 0.25f;
        // An image without a sprite, which the check must report as "none" instead of reading a
        // name through a null pointer.
        Engine::GameObject::CreateWith<Engine::RectTransform>("Blank", &canvas).AddComponent<Engine::Image>();
        auto& dial = Engine::GameObject::CreateWith<Engine::RectTransform>("Dial", &canvas);
        // 0.7 has no exact binary form, so the slider cases also show that a value is compared
        // with some slack and printed as the short 0.7.
        dial.AddComponent<Engine::Slider>().SetValue(0.7f);
        // The animator on a child: a check on the parent finds it.
        auto& dancer = Engine::GameObject::Create("Dancer");
        auto& animator = Engine::GameObject::Create("Body", &dancer).AddComponent<Engine::Animator>();
        animator.SetController(std::make_shared<Engine::AnimatorController>(
            "dance", std::vector<Engine::AnimatorState>{{"Idle", 1, true, 1, {}}, {"Anim", 2, true, 1, {}}}));
        // Play comes first and the animator is switched off after it, so it stays in the state
        // Anim while counting as stopped. That lets the cases test the state and the running flag
        // apart from each other.
        animator.Play("Anim");
        animator.SetEnabled(false);
    }
};

struct StateCase {
    const char* line;
    const char* failure;  // empty: the check passes
};

class StateCheck : public StateChecks, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateCheck, ReadsWhatThePlayerSeesAndHears) {
    auto s = ParseScenario(std::string(GetParam().line) + "\n", "x.scn", steps);
    try {
        runner.Run(s.steps.at(0), s.file);
        // Reached only when the step did not throw; a case that expects a failure text is then
        // reported here. In the other direction, a check that should pass but throws fails the
        // comparison in the catch, which prints its message.
        EXPECT_STREQ(GetParam().failure, "") << "the check passed";
    } catch (const StepFailed& f) {
        EXPECT_EQ(f.message, std::string("x.scn:1: check failed: ") + GetParam().failure);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, StateCheck,
    ::testing::Values(StateCase{"expect sound Speaker playing", ""}, StateCase{"expect sound Silent stopped", ""},
                      StateCase{"expect sound Speaker stopped", "'Speaker' is playing"}, StateCase{"expect clip Speaker beat", ""},
                      StateCase{"expect clip Silent none", ""}, StateCase{"expect clip Speaker bass", "'Speaker' has the clip beat, not bass"},
                      StateCase{"expect volume Speaker 0.5", ""}, StateCase{"expect volume Speaker 0.5009", ""},
                      StateCase{"expect volume Speaker 0.502", "'Speaker': the volume is 0.5, not 0.502"},
                      StateCase{"expect volume Speaker 0.55 0.1", ""},
                      StateCase{"expect volume Picture 1", "'Picture' has no sound"},
                      StateCase{"expect sprite Picture Icons/mute", ""}, StateCase{"expect sprite Blank none", ""},
                      StateCase{"expect sprite Canvas/Picture none", "'Canvas/Picture' shows the sprite Icons/mute, not none"},
                      StateCase{"expect color Picture 0.5 0.5 0.5 1", ""},
                      StateCase{"expect color Picture 1 1 1 1", "'Picture' has the colour 0.5 0.5 0.5 1, not 1 1 1 1"},
                      StateCase{"expect fill Picture 0.25", ""}, StateCase{"expect fill Picture 1", "'Picture': the fill amount is 0.25, not 1"},
                      StateCase{"expect slider Dial 0.7", ""}, StateCase{"expect slider Dial 0.6 0.05", "'Dial': the slider's value is 0.7, not 0.6 within 0.05"},
                      StateCase{"expect animator Dancer Anim", ""}, StateCase{"expect animator Dancer Anim stopped", ""},
                      StateCase{"expect animator Dancer Anim running", "'Dancer' is stopped"},
                      StateCase{"expect animator Dancer Idle", "'Dancer' is in the state Anim, not Idle"},
                      StateCase{"expect sound Nobody playing", "no object matches 'Nobody'"}));

TEST_F(Language, TheLargestNumbersThatFitAreTaken) {
    // These steps are parsed and not run: the wait alone would be 60 million frames.
    auto s = ParseScenario("wait 1000000\nframes 1000000000\npointer down -100000 100000\nswipe A 100000 -100000 0\n", "x.scn", steps);
    EXPECT_EQ(s.steps.size(), 4u);
}

TEST(ScenarioParse, ModuleVerbsAreCheckedWhileParsing) {
    Engine::ScenarioCommands commands;
    int runs = 0;
    // A command holds its usage, a check made while parsing and the action itself. The check
    // returns nothing when the arguments are fine, or the text of the error.
    commands.Register("ad close", {"ad close", [](const std::vector<std::string>& a) -> std::optional<std::string> {
                                       if (!a.empty()) return "ad close takes nothing";
                                       return std::nullopt;
                                   },
                                   [&](const std::vector<std::string>&) -> std::optional<std::string> {
                                       ++runs;
                                       return std::nullopt;
                                   }});
    // Both functions may be null as far as parsing goes: with no check, any arguments are
    // accepted.
    commands.Register("expect sdk", {"expect sdk \"CALL\"", nullptr, nullptr});
    auto s = ParseScenario("ad close\nexpect sdk \"Mediation.ShowInterstitial\"\n", "x.scn", commands);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].call.verb, "ad close");
    EXPECT_TRUE(s.steps[0].call.args.empty());
    ASSERT_NE(s.steps[1].call.command, nullptr);
    EXPECT_EQ(runs, 0) << "nothing runs while parsing";
    // The first error comes from the command's own check, the second from the registry, where "ad"
    // only begins "ad close".
    EXPECT_THROW(ParseScenario("ad close now\n", "x.scn", commands), ScenarioError);
    EXPECT_THROW(ParseScenario("ad open\n", "x.scn", commands), ScenarioError);
}

// The registry a headless run has: the runner's own verbs, the stand-ins' and the content's,
// read with the one tokenizer.
struct WholeRegistry : Language {
    Platform::Device device{runtime};
    GameSetup setup;
    WholeRegistry() {
        // The base fixture has already registered the runner's verbs, and RegisterSteps adds them
        // again with the others. A verb registered twice throws, so the registry has to be emptied
        // first.
        steps = {};
        setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
        RegisterSteps(steps, runner, device, setup);
    }
};

TEST_F(WholeRegistry, HoldsTheRunnersStandInsAndContentsVerbsTogether) {
    for (const char* verb : {"wait", "frames", "tap", "pointer", "scene", "expect text", "expect log", "ad", "consent", "sdk mediation",
                             "expect sdk", "expect no-sdk", "ads", "expect ads"})
        EXPECT_NE(steps.Find(verb), nullptr) << verb;
    // A first word that only starts two-word verbs lists them all, whoever registered them.
    try {
        steps.Read(SplitWords("expect visible A"));
        FAIL();
    } catch (const ScenarioError& e) {
        // The list is sorted and complete, so a new verb that starts with "expect" has to be added
        // to this text at its place in the alphabet.
        EXPECT_STREQ(e.what(),
                     "unknown step 'expect visible'; 'expect' takes active, ads, animator, clip, color, fill, inactive, log, no-sdk, "
                     "sdk, slider, sound, sprite, text, volume");
    }
}

TEST_F(WholeRegistry, EveryLineOfTheShippedScenariosReadsThroughIt) {
    std::set<std::string> verbs;
    // Takes every entry directly in the folder, whatever its extension, so a file put there must
    // read as a scenario.
    for (const auto& entry : fs::directory_iterator(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "scenarios")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Scenario s;
        ASSERT_NO_THROW(s = ParseScenario(text.str(), entry.path().filename().string(), steps)) << entry.path();
        for (const auto& step : s.steps) verbs.insert(step.call.verb);
    }
    // Without this an empty folder would pass, as the loop would have nothing to check.
    EXPECT_TRUE(verbs.count("wait") && verbs.count("expect sdk") && verbs.count("sdk mediation")) << "runner and stand-in verbs";
}

class AdStepErrors : public WholeRegistry, public ::testing::WithParamInterface<BadLine> {};

// The ad facade's steps name a placement and an outcome the screens know, so that a misspelt
// one is found before anything runs rather than as a check that can never pass.
TEST_P(AdStepErrors, NameTheLineAndWhatWasWrong) {
    try {
        // "ads start" is only parsed here, so no facade comes up; it is there to put the bad line
        // second.
        ParseScenario(std::string("ads start\n") + GetParam().line + "\n", "ads.scn", steps);
        FAIL() << "no error for: " << GetParam().line;
    } catch (const ScenarioError& e) {
        std::string m = e.what();
        EXPECT_EQ(m.rfind("ads.scn:2: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
    }
}

// The placements belong to the kind of ad. QuitGame is refused for a reward, yet with "inter" the
// complaint is about the outcome, since Completed is a reward's outcome and an inter knows only
// done and waiting.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdStepErrors,
    ::testing::Values(BadLine{"ads", "needs one of: banner, inter, load, mrec, resume, reward, start"},
                      BadLine{"ads show", "\"ads show\" is not a step"}, BadLine{"ads inter", "usage: ads inter PLACEMENT"},
                      BadLine{"ads inter Lobby", "not \"Lobby\""}, BadLine{"ads reward QuitGame", "Chapter2, CashBonus, SkipGame"},
                      BadLine{"ads reward Chapter2 now", "usage: ads reward PLACEMENT"}, BadLine{"ads banner open", "show, hide"},
                      BadLine{"ads load all", "usage: ads load"}, BadLine{"expect ads reward Chapter2 Granted", "not \"Granted\""},
                      BadLine{"expect ads inter QuitGame Completed", "done, waiting"},
                      BadLine{"expect ads inter Chapter3 done", "not \"Chapter3\""},
                      BadLine{"expect ads banner show", "usage: expect ads inter"}, BadLine{"expect ads", "usage: expect ads"}));

TEST_F(WholeRegistry, AdStepsWithoutAFacadeOrARequestFailSayingWhy) {
    // Both lines are well formed, so parsing accepts them; what they lack is known only when they
    // run.
    auto s = ParseScenario("ads load\nexpect ads reward Chapter2 Completed\n", "ads.scn", steps);
    for (size_t i = 0; i < s.steps.size(); ++i) {
        try {
            runner.Run(s.steps[i], s.file);
            FAIL() << s.steps[i].text;
        } catch (const StepFailed& f) {
            // The second step fails for want of an earlier request, not for the missing facade, so
            // each message points at the step the scenario lacks.
            EXPECT_NE(f.message.find(i == 0 ? "no ad facade is running; 'ads start' brings it up"
                                            : "no 'ads reward Chapter2' step came before"),
                      std::string::npos)
                << f.message;
        }
    }
}

TEST_F(WholeRegistry, AVerbClaimedTwiceIsAnErrorNotAQuietReplacement) {
    EXPECT_THROW(steps.Register("wait", {"wait FOREVER", nullptr, nullptr}), std::logic_error);
    EXPECT_THROW(steps.Register("expect sdk", {"expect sdk", nullptr, nullptr}), std::logic_error);
    // The throw must come before the stored entry is touched, or the old usage would be gone.
    EXPECT_EQ(steps.Find("wait")->usage, "wait SECONDS") << "the first registration stands";
}

// The start-up scenario as the test suite plays it: through the consent form, the filling bar
// and the release into the menu scene, each of its checks passing, with its screenshots.
TEST(StartupRun, GoesThroughConsentAndTheLoadingBarIntoTheMenuScene) {
    // The process id keeps test processes running at the same time out of each other's folder, and
    // the removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("mixstage-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    HostOptions o;
    o.headless = true;
    o.scenario = std::string(MIXSTAGE_SOURCE_DIR) + "/content/scenarios/startup.scn";
    o.screenshots = (dir / "shots").string();
    o.trace = (dir / "trace.jsonl").string();
    o.dataDir = (dir / "data").string();
    GameSetup setup;
    setup.registerContent = [](Engine::Runtime& r) { return Content::Register(r); };
    setup.registerCommands = [](Engine::ScenarioCommands& c) { Content::RegisterCommands(c); };
    // Fatal on failure, since the rest reads the files that the run writes.
    ASSERT_EQ(Host::Run(o, setup), 0);

    for (const char* name : {"consent.png", "loading.png", "menu.png"})
        EXPECT_GT(fs::file_size(dir / "shots" / name), 1000u) << name;
    std::ifstream trace(o.trace);
    std::string line;
    int checks = 0, failed = 0;
    bool dismissed = false;
    while (std::getline(trace, line)) {
        // The trace holds one JSON object on each line, so the lines are parsed one at a time.
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "check") {
            ++checks;
            if (!j["ok"].get<bool>()) ++failed;
        }
        // Not every sdk line need carry a callback, so value supplies an empty default where get
        // would throw.
        if (j["kind"] == "sdk" && j.value("callback", "") == "FormDismissed") dismissed = true;
    }
    // Guards the next line: with no checks in the trace, zero failures would prove nothing.
    EXPECT_GT(checks, 10);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(dismissed) << "the player answered the consent form";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Host
