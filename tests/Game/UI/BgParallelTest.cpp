// The lobby's drifting background: its texture rectangle moves with scaled time at its speeds,
// keeps its size, stands while the time scale is 0 and stays within one tile however long it runs.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Game/UI/BgParallel.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

struct DriftWorld : TestWorld {
    DriftWorld() {
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>("Background");
        image = &object.AddComponent<Engine::RawImage>();
        image->uvRect = {0, 0, 2.5f, 3.75f};
        drift = &object.AddComponent<Game::UI::BgParallel>();
        drift->img = image;
        drift->x = 0.1f;
        drift->y = -0.25f;
        Step();  // its first frame
    }
    Engine::RawImage* image = nullptr;
    Game::UI::BgParallel* drift = nullptr;
};

TEST(BgParallel, MovesTheTextureBySpeedTimesScaledTimeAndKeepsItsSize) {
    DriftWorld world;
    const Engine::Rect start = world.image->uvRect;
    world.StepFrames(60, 1.0 / 60);  // one second
    EXPECT_NEAR(world.image->uvRect.x, start.x + 0.1f, 1e-4);
    // Moved back a quarter of a tile, which shows what a tile less a quarter shows.
    EXPECT_NEAR(world.image->uvRect.y, std::fmod(start.y - 0.25f + 1.0f, 1.0f), 1e-4);
    EXPECT_EQ(world.image->uvRect.width, 2.5f);
    EXPECT_EQ(world.image->uvRect.height, 3.75f);

    world.runtime.SetTimeScale(0.5f);
    const float x = world.image->uvRect.x;
    world.StepFrames(60, 1.0 / 60);
    EXPECT_NEAR(world.image->uvRect.x, x + 0.05f, 1e-4);
    world.runtime.SetTimeScale(0);
    const Engine::Rect frozen = world.image->uvRect;
    world.StepFrames(60, 1.0 / 60);
    EXPECT_EQ(world.image->uvRect, frozen) << "nothing moves while game time stands";
}

TEST(BgParallel, StaysWithinOneTileSoThatHoursOfDriftKeepItSmooth) {
    DriftWorld world;
    world.drift->x = 0.37f;
    world.drift->y = -0.61f;
    // Ten hours of long frames.
    for (int i = 0; i < 36000 * 3; ++i) world.Step(1.0 / 3);
    for (float v : {world.image->uvRect.x, world.image->uvRect.y}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    // One more frame still moves it by what its speed says.
    const float x = world.image->uvRect.x;
    world.Step(0.1);
    EXPECT_NEAR(std::fmod(world.image->uvRect.x - x + 1.0f, 1.0f), 0.037f, 1e-4);
}

TEST(BgParallel, WithoutAPictureItDoesNothing) {
    DriftWorld world;
    world.drift->img.reset();
    world.StepFrames(10);
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
}  // namespace Testing
