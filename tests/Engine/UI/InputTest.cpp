// The Input facade as per-frame code sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/Input.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::Input;
using Engine::Vec2;

// Writes what Input says in every Update: D (down this frame), H (held), U (up this frame).
class InputProbe : public Engine::Behaviour {
public:
    // One entry for each Update, quiet frames included, so an entry's index tells its frame and a
    // test can compare the whole run at once.
    std::vector<std::string> frames;

protected:
    // Letters are added in the fixed order D, H, U, so a press that is still held reads "DH" and a
    // press released in the same frame "DU".
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        // The tests send no input for button 1, so a "?" in an entry makes the comparison fail.
        if (Input::GetMouseButtonDown(1) || Input::GetMouseButton(1) || Input::GetMouseButtonUp(1)) s += "?";
        frames.push_back(s.empty() ? "-" : s);
    }
};

TEST(InputTest, APressIsDownOnlyInTheFrameItBegan) {
    UIWorld world;
    auto& probe = Engine::GameObject::Create("Probe").AddComponent<InputProbe>();
    // Gives the quiet "-" that opens the expected list; the 1 + 3 + 2 frames make its six entries.
    world.Step();
    world.events().QueueDown({10, 20});
    world.StepFrames(3);
    world.events().QueueUp({30, 40});
    world.StepFrames(2);
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"-", "DH", "H", "H", "U", "-"}));
}

TEST(InputTest, APressAndReleaseInOneFrameAreBothSeenAndNothingIsHeld) {
    UIWorld world;
    auto& probe = Engine::GameObject::Create("Probe").AddComponent<InputProbe>();
    world.Step();
    // Both samples are taken in before Update runs, so the button is already up by then: D and U
    // without H.
    world.events().QueueTap({500, 500});
    world.StepFrames(2);
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"-", "DU", "-"}));
}

TEST(InputTest, PositionAndTouchCountFollowThePointer) {
    UIWorld world;
    world.events().QueueDown({10, 20});
    // Both samples are used up in one step, and the later position is the one that remains.
    world.events().QueueMove({15, 25});
    world.Step();
    EXPECT_EQ(Input::mousePosition(), (Vec2{15, 25}));
    EXPECT_EQ(Input::touchCount(), 1);
    // A release carries a position too, and it moves the pointer to (30, 40).
    world.events().QueueUp({30, 40});
    world.Step();
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 40}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, SamplesWaitForTheInputPhaseOfTheNextStep) {
    UIWorld world;
    world.events().QueueDown({10, 20});
    // Queueing alone must not change what Input reports; the sample only counts as pending until
    // the step.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(world.events().pendingSamples(), 1);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(world.events().pendingSamples(), 0);
}

}  // namespace
