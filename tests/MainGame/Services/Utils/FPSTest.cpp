/*
 * Checks the frame-rate meter from three sides: the target rate it applies when its object first
 * becomes active, the recording of smoothed samples and their truncated average, and the label it
 * draws. Stepping the test world with a chosen frame length feeds the fixture's meter. The tests
 * also write its public fields directly to reach a given state.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/GUI.h"
#include "MainGame/Services/Utils/FPS.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::GameObject;
using PalloxStudio::Scripts::Tools::Log::FPS;

// Members initialise in declaration order, so the world has to stay above the meter, whose object
// is created in it.
struct Meter : ::testing::Test {
    TestWorld world;
    FPS& fps = GameObject::Create("FPS").AddComponent<FPS>();
};

TEST(FPSCreation, SetsTheTargetFrameRateAtCreation) {
    TestWorld world;
    GameObject::Create("Default").AddComponent<FPS>();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);

    // The object starts inactive so that 60 can be set before the meter reads it; the 30 seen next
    // is still the first meter's.
    auto& authored = GameObject::Create("Authored", nullptr, false);
    authored.AddComponent<FPS>().frameRateFPS = 60;
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30) << "not before it is created";
    authored.SetActive(true);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
}

TEST_F(Meter, FramesUnderAThreeHundredthOfASecondCountAsSixty) {
    // 0.003 lies below 1/300 (about 0.00333) and reads 60, while 1/300 itself already gives its
    // true rate of 300.
    const std::pair<float, float> cases[] = {
        {0.0f, 60}, {0.003f, 60}, {1.0f / 300.0f, 300}, {0.02f, 50}, {0.5f, 2},
    };
    for (auto [deltaTime, expected] : cases) {
        fps.deltaTime = deltaTime;
        EXPECT_FLOAT_EQ(fps.GetFPS(), expected) << deltaTime;
    }
}

TEST_F(Meter, SmoothsTheRealFrameTimeAndSamplesTheSmoothedRate) {
    world.runtime.SetTimeScale(0);  // the meter measures real time
    fps.StartRecordFPS();
    EXPECT_EQ(fps.GetAverageFPS(), 0) << "no sample yet";

    world.Step(0.02);
    // Each frame closes a tenth of the gap: 0 + 0.1 × 0.02 = 0.002, then 0.002 + 0.1 × 0.018 =
    // 0.0038.
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.002f);
    EXPECT_FLOAT_EQ(fps.sumFPS, 60) << "a smoothed 2 ms frame samples as 60";
    world.Step(0.02);
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.0038f);
    EXPECT_EQ(fps.nSample, 2);
}

TEST_F(Meter, RecordingStopsResumesAndRestarts) {
    world.StepFrames(200, 1.0 / 32);  // settled on 1/32 s
    fps.StartRecordFPS();
    world.StepFrames(3, 1.0 / 32);
    fps.StopRecordFPS();
    world.StepFrames(2, 1.0 / 32);
    // The two frames after the stop add nothing, resuming counts on from 3, and starting again
    // clears the samples.
    EXPECT_EQ(fps.nSample, 3);
    EXPECT_EQ(fps.GetAverageFPS(), 32);
    fps.ResumeRecordFPS();
    world.StepFrames(2, 1.0 / 32);
    EXPECT_EQ(fps.nSample, 5);
    fps.StartRecordFPS();
    EXPECT_EQ(fps.nSample, 0);
    EXPECT_EQ(fps.GetAverageFPS(), 0);
}

TEST_F(Meter, TheAverageIsTruncated) {
    const struct {
        float sum;
        int samples;
        int expected;
    } cases[] = {{0, 0, 0}, {119, 2, 59}, {180, 3, 60}, {59.99f, 1, 59}};
    for (auto c : cases) {
        fps.sumFPS = c.sum;
        fps.nSample = c.samples;
        EXPECT_EQ(fps.GetAverageFPS(), c.expected) << c.sum << "/" << c.samples;
    }
}

TEST_F(Meter, TheOverlayShowsTheSmoothedFrameTimeOnlyWhenSwitchedOn) {
    world.StepFrames(300, 1.0 / 60);
    EXPECT_FALSE(fps.CurrentOverlay());
    EXPECT_TRUE(Engine::GUI::LabelsThisFrame().empty());

    fps.displayFPS = FPS::DisplayFPS::YES;
    world.Step(1.0 / 60);
    auto labels = Engine::GUI::LabelsThisFrame();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].rect, (Engine::Rect{0, 0, 1080, 38})) << "the top 2 % of a 1080 × 1920 screen";
    EXPECT_EQ(labels[0].fontSize, 38);
    EXPECT_EQ(labels[0].color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(labels[0].alignment, Engine::TextAnchor::UpperLeft);
    ASSERT_TRUE(fps.CurrentOverlay());
    EXPECT_EQ(fps.CurrentOverlay()->text, labels[0].text);

    // The text is worked out from the current field at each call, so no step is needed here.
    fps.deltaTime = 0.002f;
    EXPECT_EQ(fps.CurrentOverlay()->text, "2.0 ms (60 fps)");
    fps.deltaTime = 0.04f;
    EXPECT_EQ(fps.CurrentOverlay()->text, "40.0 ms (25 fps)");
}

}  // namespace
}  // namespace Testing
