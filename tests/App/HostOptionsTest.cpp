/*
 * Hands command lines to ParseCommandLine and checks its two kinds of answer: a filled
 * HostOptions, or an int that is the code to end with. Parse builds the argument array and
 * captures stderr, so each test sees the result together with the exact words printed. Refused
 * command lines are rows of a table run through OptionErrors, while accepted ones and --help have
 * tests of their own. The program itself is not run here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "App/Host/HostOptions.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

// Parses `args` after the program's name; returns the options or the code, and what was said.
std::pair<std::variant<HostOptions, int>, std::string> Parse(std::vector<std::string> args) {
    // The program's name takes the first place, as in main. It has to go in before the pointers
    // below are taken, because inserting moves the strings.
    args.insert(args.begin(), "mixstage");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which is this function's own copy, so they are
    // writable and stay good until it returns.
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    auto parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    return {parsed, testing::internal::GetCapturedStderr()};
}

struct BadOptions {
    std::vector<std::string> args;
    const char* message;  // the whole of what is said
};

class OptionErrors : public ::testing::TestWithParam<BadOptions> {};

TEST_P(OptionErrors, AreOneSentenceNamingTheOptionAndEndWithCodeTwo) {
    auto [parsed, err] = Parse(GetParam().args);
    // Stops the test here when the options were accepted, since std::get would throw on the wrong
    // alternative.
    ASSERT_TRUE(std::holds_alternative<int>(parsed)) << GetParam().message;
    EXPECT_EQ(std::get<int>(parsed), 2);
    // Equality with the line end included means one message and nothing before or after it.
    EXPECT_EQ(err, std::string(GetParam().message) + "\n");
}

// The rows sit just outside the ranges (0 and 1001 for --fps) or are texts that a lenient number
// reader might take in part or whole, such as "29.97", "5s", "inf" and "nan". 99999999999 does not
// fit a 32-bit int, and 1e7 is well formed but ten times the limit. The seed's upper end is the
// largest 64-bit unsigned value. Only the last three rows leave out --headless, because there its
// absence is the error.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, OptionErrors,
    ::testing::Values(
        BadOptions{{"--headless", "--fps", "abc"}, R"(mixstage: --fps must be a whole number from 1 to 1000, not "abc")"},
        BadOptions{{"--headless", "--fps", "0"}, R"(mixstage: --fps must be a whole number from 1 to 1000, not "0")"},
        BadOptions{{"--headless", "--fps", "1001"}, R"(mixstage: --fps must be a whole number from 1 to 1000, not "1001")"},
        BadOptions{{"--headless", "--fps", "29.97"}, R"(mixstage: --fps must be a whole number from 1 to 1000, not "29.97")"},
        BadOptions{{"--headless", "--fps", "99999999999"}, R"(mixstage: --fps must be a whole number from 1 to 1000, not "99999999999")"},
        BadOptions{{"--headless", "--seconds", "soon"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "soon")"},
        BadOptions{{"--headless", "--seconds", "0"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "0")"},
        BadOptions{{"--headless", "--seconds", "-1"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "-1")"},
        BadOptions{{"--headless", "--seconds", "inf"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "inf")"},
        BadOptions{{"--headless", "--seconds", "nan"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "nan")"},
        BadOptions{{"--headless", "--seconds", "1e7"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "1e7")"},
        BadOptions{{"--headless", "--seconds", "5s"}, R"(mixstage: --seconds must be a number of seconds above 0 and up to 1000000, not "5s")"},
        BadOptions{{"--headless", "--seed", "-3"}, R"(mixstage: --seed must be a whole number from 0 to 18446744073709551615, not "-3")"},
        BadOptions{{"--headless", "--fps"}, "mixstage: --fps needs a value (see mixstage --help)"},
        BadOptions{{"--headless", "--scenario", "/nonexistent/x.scn"}, R"(mixstage: --scenario "/nonexistent/x.scn": there is no such file)"},
        BadOptions{{"--headless", "--scenario", "/"}, R"(mixstage: --scenario "/" is a folder, not a file)"},
        BadOptions{{"--headless", "--data-dir", ""}, "mixstage: --data-dir needs a path, not an empty text"},
        BadOptions{{"--headless", "--scene", ""}, "mixstage: --scene needs the name of a scene, not an empty text"},
        BadOptions{{"--record", "x.wav"}, "mixstage: --record needs --headless: a window plays to the sound card"},
        BadOptions{{"--screenshots", "shots"}, "mixstage: --screenshots needs --headless: the window takes no screenshots"},
        BadOptions{{"--fps", "30"}, "mixstage: --fps needs --headless: the window runs at the game's own frame rate"}));

TEST(CommandLine, ReadsTheNumbersAPersonWrites) {
    auto [parsed, err] = Parse({"--headless", "--fps", "30", "--seconds", "2.5", "--seed", "42"});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed)) << err;
    const auto& o = std::get<HostOptions>(parsed);
    EXPECT_EQ(o.fps, 30);
    // 2.5 is held exactly in binary, so comparing with == is sound here.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(err, "");
    // The upper ends belong to the ranges: 1000 and 1000000 are accepted, where the table above
    // has 1001 and 1e7 refused.
    auto [limits, limitErr] = Parse({"--headless", "--fps", "1000", "--seconds", "1000000"});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(limits)) << limitErr;
    EXPECT_EQ(std::get<HostOptions>(limits).fps, 1000);
}

// Unlike --fps, --record and --screenshots, this option is not tied to --headless, so both command
// lines must give the same scene.
TEST(CommandLine, ASceneToStartInIsTakenInAWindowAndHeadless) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--scene", "StagePreview1"},
                                          std::vector<std::string>{"--headless", "--scene", "StagePreview1"}}) {
        auto [parsed, err] = Parse(args);
        ASSERT_TRUE(std::holds_alternative<HostOptions>(parsed)) << err;
        EXPECT_EQ(std::get<HostOptions>(parsed).scene, "StagePreview1");
    }
}

TEST(CommandLine, HelpEndsAtOnceWithCodeZeroAndListsTheExitCodes) {
    // Help goes to stdout, which Parse does not capture. The two streams have separate captures,
    // so this one can stay open around the one inside Parse.
    testing::internal::CaptureStdout();
    auto [parsed, err] = Parse({"--help"});
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    // Zero here is still an int and not options, so the caller is told to end, but with success.
    EXPECT_EQ(std::get<int>(parsed), 0);
    EXPECT_NE(out.find("3 --seconds ended the run before the scenario's last step"), std::string::npos) << out;
}

}  // namespace
}  // namespace Host
