// The chapter carousel: swipes move one panel at a time, never past the ends, and each new
// centred panel is announced once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/SnapScrollView.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::SnapScrollView;
using Engine::Vec2;

// A full-width view of three panels on the half-size screen, where a canvas unit is half a
// pixel: the view must measure the finger's travel in its own units.
class SnapScrollViewTest : public ::testing::Test {
protected:
    SnapScrollViewTest() : world(540, 960) {
        auto& canvas = world.MakeCanvas("Canvas");
        auto& viewObject = world.MakeImage("Carousel", canvas, 0, 400, 1080, 800);
        view = &viewObject.AddComponent<SnapScrollView>();
        auto& content = Engine::GameObject::CreateWith<Engine::RectTransform>("Content", &viewObject);
        for (const char* name : {"Chapter1", "Chapter2", "Chapter3"}) {
            auto& panel = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &content);
            panel.transformAs<Engine::RectTransform>()->sizeDelta = {900, 700};
            panel.AddComponent<Engine::Image>();
        }
        view->onPanelCentered.AddListener([this](int centred, int previous) { events.emplace_back(centred, previous); });
        world.Step();
    }

    // A horizontal swipe across the middle of the view, `units` long (negative: to the left),
    // one sample per frame, then time to settle.
    void Swipe(float units) {
        const Vec2 start{270, 400};
        const float pixels = units * 0.5f;
        world.events().QueueDown(start);
        world.Step();
        for (int i = 1; i <= 4; ++i) {
            world.events().QueueMove({start.x + pixels * static_cast<float>(i) / 4, start.y});
            world.Step();
        }
        world.events().QueueUp({start.x + pixels, start.y});
        world.Step();
        world.AdvanceReal(0.5);
    }

    float ContentX() const { return view->gameObject().GetChild(0).transformAs<Engine::RectTransform>()->anchoredPosition.x; }

    UIWorld world;
    SnapScrollView* view = nullptr;
    std::vector<std::pair<int, int>> events;
};

TEST_F(SnapScrollViewTest, StartsOnTheFirstPanel) {
    EXPECT_EQ(view->panelCount(), 3);
    EXPECT_EQ(view->centeredPanel(), 0);
    EXPECT_TRUE(events.empty());
    const auto center = Engine::ScreenCenterOf(*world.runtime.FindByPathSuffix("Chapter1"));
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 270, 1e-3);
}

TEST_F(SnapScrollViewTest, ASwipeLeftMovesToTheNextPanelAndRaisesTheEventOnce) {
    Swipe(-300);
    EXPECT_EQ(view->centeredPanel(), 1);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_NEAR(ContentX(), -1080, 1e-3);
    const auto center = Engine::ScreenCenterOf(*world.runtime.FindByPathSuffix("Chapter2"));
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 270, 1e-3);
    world.StepFrames(10);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SnapScrollViewTest, NoMovePastTheEnds) {
    Swipe(300);  // to the right on the first panel
    EXPECT_EQ(view->centeredPanel(), 0);
    EXPECT_NEAR(ContentX(), 0, 1e-3);
    Swipe(-300);
    Swipe(-300);
    Swipe(-300);  // past the last
    EXPECT_EQ(view->centeredPanel(), 2);
    EXPECT_NEAR(ContentX(), -2160, 1e-3);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
    view->GoToNext();
    world.AdvanceReal(0.5);
    EXPECT_EQ(view->centeredPanel(), 2);
}

TEST_F(SnapScrollViewTest, AShortDragSettlesBackWithoutAnEvent) {
    Swipe(-60);
    EXPECT_EQ(view->centeredPanel(), 0);
    EXPECT_NEAR(ContentX(), 0, 1e-3);
    EXPECT_TRUE(events.empty());
}

TEST_F(SnapScrollViewTest, TheSnapTakesAShortTweenInRealTime) {
    world.runtime.SetTimeScale(0);  // a paused game still scrolls its menus
    view->GoToNext();
    world.Step();
    EXPECT_EQ(view->centeredPanel(), 0);
    EXPECT_LT(ContentX(), 0);
    EXPECT_GT(ContentX(), -1080);
    world.AdvanceReal(0.3);
    EXPECT_EQ(view->centeredPanel(), 1);
    EXPECT_NEAR(ContentX(), -1080, 1e-3);
}

TEST_F(SnapScrollViewTest, GoToPanelAndPrevious) {
    view->GoToPanel(2);
    world.AdvanceReal(0.3);
    view->GoToPrevious();
    world.AdvanceReal(0.3);
    EXPECT_EQ(view->centeredPanel(), 1);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{2, 0}, {1, 2}}));
    view->GoToPanel(3);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("'Carousel' has no panel 3"), std::string::npos);
}

TEST_F(SnapScrollViewTest, ASwipeThatStartsOnAButtonScrollsWithoutClicking) {
    auto& play = world.MakeImage("Play", *world.runtime.FindByPathSuffix("Chapter1"), 350, 300, 200, 100);
    int clicks = 0;
    play.AddComponent<Engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    world.Step();
    Swipe(-300);  // starts at (270, 400) on screen: the middle of the button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(view->centeredPanel(), 1);
    view->GoToPrevious();
    world.AdvanceReal(0.5);
    world.events().QueueTap({270, 400});
    world.Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
