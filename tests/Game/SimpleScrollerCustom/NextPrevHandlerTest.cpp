// The carousel's arrows on the lobby as the game lays it out: shown only where there is a
// panel to go to, on one, two and three panels, following the centred panel as the arrows, a
// swipe or a jump move it; and the background that follows the centred chapter.
#include <gtest/gtest.h>

#include <string>

#include "Engine/UI/RawImage.h"
#include "Engine/UI/SnapScrollView.h"
#include "Game/SimpleScrollerCustom/NextPrevHandler.h"
#include "tests/Game/UI/LobbyUI/LobbyWorld.h"

namespace Testing::Lobby {
namespace {

// Builds a lobby, moves its carousel and reads back which arrow objects are active. The
// parameterised cases cover each resting position on one to three panels, reached by a direct
// jump, while the second test goes through the event system with a tap and a swipe and also
// watches the background's texture. Arrows and background are read only once the panel has
// settled, so each movement is followed by a real-time advance slightly longer than the snap. The
// last test runs the handler alone, with no lobby around it.
struct ArrowCase {
    int panels;
    int centred;
    bool previous;
    bool next;
};

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(Arrows, ShowEachArrowOnlyWithAPanelOnItsSide) {
    const ArrowCase& c = GetParam();
    LobbyWorld world({.panels = c.panels});
    auto& carousel = *world.Object("Carousel").GetComponent<Engine::SnapScrollView>();
    ASSERT_EQ(carousel.panelCount(), c.panels);
    // Panel 0 is centred from the start, so its cases check the arrows as they first appear,
    // before any movement could have refreshed them.
    if (c.centred > 0) {
        carousel.GoToPanel(c.centred);
        world.AdvanceReal(carousel.snapDuration + 0.05);
    }
    ASSERT_EQ(carousel.centeredPanel(), c.centred);
    EXPECT_EQ(world.Object("Carousel/Previous").activeSelf(), c.previous);
    EXPECT_EQ(world.Object("Carousel/Next").activeSelf(), c.next);
}

INSTANTIATE_TEST_SUITE_P(Carousel, Arrows,
                         ::testing::Values(ArrowCase{1, 0, false, false}, ArrowCase{2, 0, false, true}, ArrowCase{2, 1, true, false},
                                           ArrowCase{3, 0, false, true}, ArrowCase{3, 1, true, true}, ArrowCase{3, 2, true, false}),
                         [](const ::testing::TestParamInfo<ArrowCase>& c) {
                             // Gives names such as 3PanelsCentred1; gtest needs them unique and
                             // free of spaces and punctuation.
                             return std::to_string(c.param.panels) + "Panels" + "Centred" + std::to_string(c.param.centred);
                         });

TEST(Carousel, TheArrowsAndASwipeMoveThePanelsAndTheBackgroundFollowsTheCentredChapter) {
    LobbyWorld world;
    auto& carousel = *world.Object("Carousel").GetComponent<Engine::SnapScrollView>();
    auto& background = *world.Object("LobbyUI/Background").GetComponent<Engine::RawImage>();
    ASSERT_TRUE(background.texture);
    EXPECT_EQ(background.texture->name, "Lobby/Theme1/tile");
    world.Tap("Next");
    world.AdvanceReal(carousel.snapDuration + 0.05);
    EXPECT_EQ(carousel.centeredPanel(), 1);
    EXPECT_EQ(background.texture->name, "Lobby/Theme2/tile");
    // Panel 1 is the last one in the default lobby, so there is nowhere further to go.
    EXPECT_FALSE(world.Object("Carousel/Next").activeSelf());
    // A swipe to the right on the panel brings the first one back.
    const Engine::Vec2 from = *Engine::ScreenCenterOf(world.Object("Carousel/Content/Chapter2"));
    Engine::EventSystem::current().QueueDown(from);
    world.Step();
    // Six moves of 50 pixels, one per frame, bring the finger 300 pixels to the right, which is
    // where it is then released.
    for (int i = 1; i <= 6; ++i) {
        Engine::EventSystem::current().QueueMove(from + Engine::Vec2{50.0f * static_cast<float>(i), 0});
        world.Step();
    }
    Engine::EventSystem::current().QueueUp(from + Engine::Vec2{300, 0});
    world.Step();
    world.AdvanceReal(carousel.snapDuration + 0.05);
    EXPECT_EQ(carousel.centeredPanel(), 0);
    EXPECT_EQ(background.texture->name, "Lobby/Theme1/tile");
    EXPECT_TRUE(world.Object("Carousel/Next").activeSelf());
    EXPECT_FALSE(world.Object("Carousel/Previous").activeSelf());
    EXPECT_EQ(world.lobby->playCount, 0) << "the swipe that began on the panel played nothing";
}

TEST(Carousel, AHandlerWithoutAScrollViewSaysSoAndLeavesItsArrowsAlone) {
    TestWorld world;
    auto& object = Engine::GameObject::Create("Lonely");
    auto& arrow = Engine::GameObject::Create("Arrow");
    auto& handler = object.AddComponent<Game::SimpleScrollerCustom::NextPrevHandler>();
    // Only Next is assigned: the handler has to cope with a missing Previous as well as with the
    // missing scroll view.
    handler.Next = &arrow;
    world.Step();
    EXPECT_TRUE(arrow.activeSelf());
    // Exactly one error is allowed, so a complaint repeated for the unset arrow would fail here
    // too.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("NextPrevHandler: 'Lonely' has no snapping scroll view"), std::string::npos) << world.Errors()[0];
}

}  // namespace
}  // namespace Testing::Lobby
