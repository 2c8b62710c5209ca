#include <gtest/gtest.h>

#include "App/Host/Scenario.h"

namespace Host {
namespace {

TEST(ScenarioWords, SplitOnBlanksKeepQuotedTextAndDropComments) {
    EXPECT_EQ(SplitWords(R"(expect text Lobby/Title "Chapter 1" # the first)"),
              (std::vector<std::string>{"expect", "text", "Lobby/Title", "Chapter 1"}));
    EXPECT_EQ(SplitWords(R"(expect log "say \"hi\" # not a comment")"),
              (std::vector<std::string>{"expect", "log", "say \"hi\" # not a comment"}));
    EXPECT_EQ(SplitWords(R"(expect text A "")"), (std::vector<std::string>{"expect", "text", "A", ""}));
    EXPECT_TRUE(SplitWords("   # only a comment").empty());
    EXPECT_THROW(SplitWords(R"(expect log "open)"), ScenarioError);
}

TEST(ScenarioParse, ReadsEveryBuiltInStep) {
    Engine::ScenarioCommands none;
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
)",
                           "demo.scn", none);
    ASSERT_EQ(s.steps.size(), 16u);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[0].text, "wait 1.5");
    EXPECT_EQ(s.steps[15].words.back(), "GameLog: ready");
}

struct BadLine {
    const char* line;
    const char* mentions;
};

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioErrors, NameTheLineAndWhatWasWrong) {
    Engine::ScenarioCommands none;
    std::string text = std::string("wait 1\n") + GetParam().line + "\n";
    try {
        ParseScenario(text, "bad.scn", none);
        FAIL() << "no error for: " << GetParam().line;
    } catch (const ScenarioError& e) {
        std::string m = e.what();
        EXPECT_EQ(m.rfind("bad.scn:2: ", 0), 0u) << m;
        EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, ScenarioErrors,
    ::testing::Values(BadLine{"dance", "unknown step 'dance'"}, BadLine{"wait", "wait SECONDS"}, BadLine{"wait -1", "'-1'"},
                      BadLine{"wait soon", "'soon'"}, BadLine{"frames 2.5", "'2.5'"}, BadLine{"tap", "tap PATH"},
                      BadLine{"drag A", "drag PATH PATH"}, BadLine{"drag A B later", "'later'"}, BadLine{"swipe A left 0", "'left'"},
                      BadLine{"pointer hover 1 2", "'hover'"}, BadLine{"pointer down x 2", "'x'"}, BadLine{"internet maybe", "'maybe'"},
                      BadLine{"screenshot ../escape", "'../escape'"}, BadLine{"screenshot a/b", "'a/b'"}, BadLine{"expect visible A", "visible"},
                      BadLine{"expect text A", "expect text PATH"}, BadLine{R"(expect log "open)", "not closed"},
                      BadLine{"release now", "release"}));

TEST(ScenarioParse, ModuleVerbsAreCheckedWhileParsing) {
    Engine::ScenarioCommands commands;
    int runs = 0;
    commands.Register("ad close", {"ad close", [](const std::vector<std::string>& a) -> std::optional<std::string> {
                                       if (!a.empty()) return "ad close takes nothing";
                                       return std::nullopt;
                                   },
                                   [&](const std::vector<std::string>&) -> std::optional<std::string> {
                                       ++runs;
                                       return std::nullopt;
                                   }});
    commands.Register("expect sdk", {"expect sdk \"CALL\"", nullptr, nullptr});
    auto s = ParseScenario("ad close\nexpect sdk \"Mediation.ShowInterstitial\"\n", "x.scn", commands);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].extensionWords, 2u);
    ASSERT_NE(s.steps[1].extension, nullptr);
    EXPECT_EQ(runs, 0) << "nothing runs while parsing";
    EXPECT_THROW(ParseScenario("ad close now\n", "x.scn", commands), ScenarioError);
    EXPECT_THROW(ParseScenario("ad open\n", "x.scn", commands), ScenarioError);
}

}  // namespace
}  // namespace Host
