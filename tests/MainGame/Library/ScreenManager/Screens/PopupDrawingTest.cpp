// The library's message popup as a player sees it, drawn offscreen. Set
// MIXSTAGE_TEST_SCREENSHOTS to a folder to keep the picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Render/Renderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRenderer.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"
#include "../ScreenWorld.h"

namespace Testing {
namespace {

using Rgba = std::array<std::uint8_t, 4>;
using ScreenMgr::ScreenTemplates;
using ScreenMgr::SimplePopup;

constexpr int kWidth = 540;  // half the reference: a canvas unit is half a pixel
constexpr int kHeight = 960;

int Distance(Rgba a, Rgba b) {
    int d = 0;
    for (size_t i = 0; i < 3; ++i) d += std::abs(int(a[i]) - int(b[i]));
    return d;
}

::testing::AssertionResult Near(const Engine::Render::PixelBuffer& pixels, int x, int y, Rgba expected) {
    const Rgba actual = pixels.At(x, y);
    if (Distance(actual, expected) <= 18) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                                         << int(actual[2]) << ")";
}

// Pixels of the rectangle (top-left origin) within reach of `color`.
int CountNear(const Engine::Render::PixelBuffer& pixels, int x0, int y0, int x1, int y1, Rgba color) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Distance(pixels.At(x, y), color) <= 60) ++n;
    return n;
}

// Canvas units of the reference (origin bottom-left) to output pixels (origin top-left).
int Px(float x) { return static_cast<int>(x * kWidth / 1080.0f); }
int Py(float y) { return static_cast<int>(kHeight - y * kHeight / 1920.0f); }

TEST(PopupDrawing, TheMessagePopupDimsTheGameAndShowsItsPanel) {
    ScreenWorld world;
    world.runtime.app().screenWidth = kWidth;
    world.runtime.app().screenHeight = kHeight;
    auto renderer = Engine::Render::Renderer::CreateOffscreen(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    // The game behind, in plain red.
    auto& game = Engine::GameObject::CreateWith<Engine::RectTransform>("Game");
    game.AddComponent<Engine::Canvas>().sortingOrder = -1;
    auto& backdrop = Engine::GameObject::CreateWith<Engine::RectTransform>("Red", &game);
    backdrop.transformAs<Engine::RectTransform>()->StretchToParent();
    backdrop.AddComponent<Engine::Image>().color = {1, 0, 0, 1};

    auto entry = world.Register(ScreenTemplates::SimplePopupTemplate(), ScreenTemplates::Entry<SimplePopup>(ScreenTemplates::kSimplePopupPath));
    auto& manager = world.MakeManager({entry, world.Add<ProbeScreen>("Home")}, "Home");
    world.Settle(manager);
    manager.Current()->ShowPopupMessage("Your mix is saved. Share it with a friend?", "Saved", "Share", "Later");
    world.Settle(manager);
    world.AdvanceReal(ScreenTemplates::kOpenSeconds + 0.1);

    Engine::UIRenderer ui(*renderer);
    renderer->BeginFrame(Engine::Color::Black());
    ui.DrawCanvases();
    const auto pixels = renderer->ReadPixels();
    if (const char* folder = std::getenv("MIXSTAGE_TEST_SCREENSHOTS")) renderer->SavePng(std::string(folder) + "/simple-popup.png");
    renderer->EndFrame();

    // The game shows through the backdrop, dimmed; the panel is light, its buttons coloured.
    EXPECT_TRUE(Near(pixels, 10, 10, {103, 6, 13}));
    EXPECT_TRUE(Near(pixels, Px(540 - 430), Py(960), {250, 247, 255})) << "the panel's left edge";
    EXPECT_TRUE(Near(pixels, Px(540 - 270), Py(580 + 90), {92, 56, 217})) << "the positive button";
    EXPECT_TRUE(Near(pixels, Px(540 - 270), Py(580 + 250), {214, 209, 230})) << "the negative button";
    // Ink where the texts are: the title, the message and the buttons' labels.
    const Rgba ink{33, 28, 51};
    EXPECT_GT(CountNear(pixels, Px(140), Py(1315), Px(940), Py(1205), ink), 100) << "the title";
    EXPECT_GT(CountNear(pixels, Px(150), Py(1180), Px(930), Py(920), ink), 100) << "the message";
    EXPECT_GT(CountNear(pixels, Px(400), Py(700), Px(680), Py(640), {255, 255, 255}), 40) << "the positive label";
    EXPECT_GT(CountNear(pixels, Px(400), Py(860), Px(680), Py(800), ink), 40) << "the negative label";
}

}  // namespace
}  // namespace Testing
