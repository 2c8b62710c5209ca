/*
 * Checks the toast, a single shared instance that survives scene changes and is driven by static
 * ShowToast calls. A call fills the label, sizes the glow, switches the container on and starts a
 * real-time wait of 2.5 s, after which the container goes off again. Tests step quarter-second
 * frames and look just before and just at the end of that wait. The fixture builds a toast and
 * steps one frame before each test, while the tests at the end build their own worlds to control
 * when a toast exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Trace.h"
#include "MainGame/Library/ToastUI/ToastUIBuilder.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Color;
using PalloxLibs::ToastUI::ToastUIBuilder;
using PalloxLibs::ToastUI::ToastUIScript;

// Quarter-second frames: exact in binary, so "2.5 s later" is one precise frame.
constexpr double kQuarter = 0.25;

// Counts how often the object it sits on is switched on.
class EnableCounter : public Engine::Behaviour {
    ENGINE_TYPE(EnableCounter, Engine::Behaviour, "Testing::ToastEnableCounter")

public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class ToastWorld : public TestWorld {
public:
    ToastWorld() {
        // Set in the constructor, so the screen size is in place before Make builds a toast.
        runtime.app().screenWidth = 1080;
        runtime.app().screenHeight = 1920;
    }
    ToastUIScript& Make() { return *ToastUIBuilder::Build().GetComponent<ToastUIScript>(); }
    void Quarters(int n) { StepFrames(n, kQuarter); }
};

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        toast = &world.Make();
        world.Step(kQuarter);
    }
    bool Showing() const { return toast->goContainer->activeSelf(); }
    const std::string& Shown() const { return toast->txtContent->text; }

    ToastWorld world;
    ToastUIScript* toast = nullptr;
};

TEST_F(ToastTest, WakesHiddenAsTheOneToastAndSurvivesSceneChanges) {
    EXPECT_EQ(ToastUIScript::Instance.get(), toast);
    EXPECT_FALSE(Showing());

    // The new scene is empty, so the toast found after loading can only be the one carried over.
    world.runtime.RegisterScene("Menu", "Scenes/Menu", [](Engine::Scene&) {});
    ASSERT_TRUE(world.runtime.LoadScene("Menu"));
    world.Step(kQuarter);
    ASSERT_EQ(world.runtime.activeScene().name(), "Menu");
    EXPECT_EQ(ToastUIScript::Instance.get(), toast);

    ToastUIScript::ShowToast("Ad skipped");
    EXPECT_TRUE(Showing());
}

TEST_F(ToastTest, ASecondToastRemovesItselfAndTheFirstStays) {
    // Build is called directly because the second toast is already gone when it returns; Make
    // would look for a component on that object.
    Engine::GameObject& second = ToastUIBuilder::Build();
    EXPECT_FALSE(second.IsAlive());
    world.Step(kQuarter);
    EXPECT_EQ(ToastUIScript::Instance.get(), toast);
    ToastUIScript::ShowToast("Ad skipped");
    EXPECT_TRUE(Showing());
}

TEST_F(ToastTest, AMessageShowsForTwoAndAHalfRealSeconds) {
    ToastUIScript::ShowToast("Ad skipped");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Shown(), "Ad skipped");
    EXPECT_EQ(world.logSink().Texts(Engine::LogLevel::Debug), std::vector<std::string>{"ToastUI: Ad skipped"});

    world.Quarters(9);  // 2.25 s
    EXPECT_TRUE(Showing());
    world.Quarters(1);  // 2.5 s
    EXPECT_FALSE(Showing());
}

TEST_F(ToastTest, ANewMessageReplacesTheOldAndRestartsTheTimer) {
    ToastUIScript::ShowToast("first");
    world.Quarters(4);  // 1 s
    ToastUIScript::ShowToast("second");
    EXPECT_EQ(Shown(), "second");

    // The first message would have ended at 2.5 s, inside these nine frames, so a timer left
    // running would hide the second one too early. Its own end is at 1 + 2.5 = 3.5 s.
    world.Quarters(9);  // 3.25 s: past the first's end, before the second's
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Shown(), "second");
    world.Quarters(1);  // 3.5 s
    EXPECT_FALSE(Showing());
}

TEST_F(ToastTest, TheHideKeepsRealTimeWhileTheGameIsPaused) {
    world.runtime.SetTimeScale(0);
    ToastUIScript::ShowToast("Ad skipped");
    world.Quarters(9);
    EXPECT_TRUE(Showing());
    world.Quarters(1);
    EXPECT_FALSE(Showing());
}

TEST_F(ToastTest, TheContainerIsSwitchedOnAfreshForEveryMessage) {
    auto& counter = toast->goContainer->AddComponent<EnableCounter>();
    ToastUIScript::ShowToast("one");
    ToastUIScript::ShowToast("two");
    // The second message arrives while the container is still on, so a count of 2 shows that it
    // was switched off and on again in between.
    EXPECT_EQ(counter.enables, 2);
}

TEST_F(ToastTest, TheGlowGrowsWithTheText) {
    // Below any real width, so the first check for growth passes even if the empty text measures
    // 0.
    float lastWidth = -1;
    for (const char* text : {"", "Ad skipped", "Next stage comming soon!"}) {
        ToastUIScript::ShowToast(text);
        EXPECT_TRUE(Showing()) << '"' << text << '"';
        const Engine::Vec2 glow = toast->rectGlow->sizeDelta;
        EXPECT_FLOAT_EQ(glow.x, toast->txtContent->preferredWidth() * 2.4f) << '"' << text << '"';
        EXPECT_FLOAT_EQ(glow.y, toast->txtContent->preferredHeight() * 2.4f) << '"' << text << '"';
        EXPECT_GT(glow.x, lastWidth) << '"' << text << '"';
        lastWidth = glow.x;
    }
    EXPECT_GT(toast->rectGlow->sizeDelta.y, 0.0f);
}

struct ColourCase {
    Color color;
    const char* tag;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.tag; }

// WithParamInterface adds GetParam without bringing in a second ::testing::Test base beside the
// one ToastTest already has.
class ToastColour : public ToastTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ToastColour, WrapsTheTextInATagOfEightUpperCaseHexDigits) {
    ToastUIScript::ShowToast("Ad skipped", GetParam().color);
    EXPECT_EQ(Shown(), std::string("<color=#") + GetParam().tag + ">Ad skipped</color>");
    EXPECT_TRUE(Showing());
}

// Each channel is held to the range 0 to 1, multiplied by 255 and rounded: 0.67 gives 170.85, so
// 171 or AB, and 0.25 gives 63.75, so 64 or 40. A 2 becomes FF and a -1 becomes 00. Alpha comes
// last.
INSTANTIATE_TEST_SUITE_P(Colours, ToastColour,
                         ::testing::Values(ColourCase{{1, 0, 0, 1}, "FF0000FF"},
                                           ColourCase{{0.67f, 0.8f, 0.9f, 1}, "ABCCE6FF"},
                                           ColourCase{{0, 0.5f, 1, 0.25f}, "0080FF40"},
                                           ColourCase{{2, -1, 0, 1}, "FF0000FF"}));

TEST_F(ToastTest, TheDelayedFormWaitsRealTime) {
    world.runtime.SetTimeScale(0);
    // A number as the second argument is a delay in seconds, where a Color would tint the text.
    ToastUIScript::ShowToast("later", 1.0f);
    world.Quarters(3);
    EXPECT_FALSE(Showing());
    world.Quarters(1);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Shown(), "later");
    // The 2.5 s count from the moment the message appears, not from the call.
    world.Quarters(10);
    EXPECT_FALSE(Showing());
}

TEST(ToastWithoutInstance, CallsAreIgnoredWithoutAMessage) {
    ToastWorld world;
    ToastUIScript::ShowToast("Ad skipped");
    ToastUIScript::ShowToast("Ad skipped", Color{1, 0, 0, 1});
    // Whether a toast exists is asked before the wait only: one made meanwhile shows nothing.
    ToastUIScript::ShowToast("later", 0.5f);
    ToastUIScript& toast = world.Make();
    // One second, twice the delay asked for, so a message still waiting would have shown by now.
    world.Quarters(4);
    EXPECT_FALSE(toast.goContainer->activeSelf());
    EXPECT_TRUE(world.logSink().Lines().empty());
}

TEST(ToastTrace, EveryMessageIsTraced) {
    std::vector<std::string> texts;
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        if (kind == "toast") texts.push_back(fields.at("text").get<std::string>());
    });
    {
        ToastWorld world;
        world.Make();
        ToastUIScript::ShowToast("Ad skipped");
        ToastUIScript::ShowToast("No video available", Color{1, 0, 0, 1});
    }
    // The writer is shared by the whole process and refers to the local list, so it is taken off
    // before the list goes out of scope.
    Engine::Trace::SetWriter(nullptr);
    // The trace holds the text as displayed, with the colour tag already around it.
    EXPECT_EQ(texts, (std::vector<std::string>{"Ad skipped", "<color=#FF0000FF>No video available</color>"}));
}

}  // namespace
}  // namespace Testing
