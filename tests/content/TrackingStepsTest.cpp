// The scenario's `track` steps: their arguments checked when the scenario is read, and a clear
// failure when the service they call is not there yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/ScenarioCommands.h"
#include "Support/TestWorld.h"
#include "content/Services/TrackingSteps.h"

namespace Testing {
namespace {

// One malformed scenario line and a fragment the error message must contain. Matching a fragment
// leaves the rest of the wording free to change.
struct BadStep {
    const char* line;
    const char* mentions;
};

// Adds nothing to the base class. It gives the parameterised test a suite name under which the
// table below is instantiated.
class TrackingStepErrors : public ::testing::TestWithParam<BadStep> {};

TEST_P(TrackingStepErrors, AreFoundWhenTheScenarioIsRead) {
    Engine::ScenarioCommands commands;
    Content::RegisterTrackingSteps(commands);
    try {
        // Reading has to throw, since nothing here runs the step. If it returns, FAIL reports the
        // line that was accepted. An exception of any other type is not caught here and also fails
        // the test.
        commands.Read(Engine::SplitWords(GetParam().line));
        FAIL() << "no error for: " << GetParam().line;
    } catch (const Engine::ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

// The table covers unknown operations, missing arguments, incomplete pairs and values of the wrong
// kind. The eleven-digit level consists of digits alone but is too large for a 32-bit integer, and
// it must get the same message as the word "three" instead of being cut down to some other level.
INSTANTIATE_TEST_SUITE_P(
    Tracking, TrackingStepErrors,
    ::testing::Values(BadStep{"track game Dance 3", "\"Dance\" is not an operation of \"track game\""},
                      BadStep{"track game StartLevel", "usage: track game StartLevel N"},
                      BadStep{"track game StartLevel three", "\"three\" is not a whole number"},
                      BadStep{"track game StartLevel 99999999999", "\"99999999999\" is not a whole number"},
                      BadStep{"track ad InterNotReady QuitGame Tired", "\"Tired\" is not NoFills, NoInternet or LowFPS"},
                      BadStep{"track ad OpenAdPaidEvent -5", "neither a number of micro-dollars"},
                      BadStep{"track ad AdRevenuePaidEvent TestNetwork test_instance", "four arguments, or none"},
                      BadStep{"track ad", "\"track ad\" needs one of"},
                      BadStep{"track analytics", "an event name is needed"},
                      BadStep{"track analytics level stars", "each KEY needs a VALUE"},
                      BadStep{"track revenue stop", "\"stop\" is not an operation of \"track revenue\""}));

TEST(TrackingSteps, FailTheRunWhenTheServicesAreNotThereYet) {
    TestWorld world;
    Engine::ScenarioCommands commands;
    Content::RegisterTrackingSteps(commands);
    // These lines are all well formed, so Read accepts them and the failure can come only from
    // running them. There is one line for each kind of track step.
    for (const char* line : {"track game StartLevel 1", "track analytics x", "track attribution x", "track ad InterReady", "track revenue start"}) {
        const auto call = commands.Read(Engine::SplitWords(line));
        const auto error = call.command->run(call.args);
        // The returned error is dereferenced below, so a step that reports success has to stop the
        // test here.
        ASSERT_TRUE(error) << line;
        EXPECT_NE(error->find("open a scene that creates it (PreviewServices)"), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace Testing
