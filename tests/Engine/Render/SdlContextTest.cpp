/*
 * Checks that holders of the SDL context share it, and that drawing still works when no display
 * can be found. The window tests clear the environment before acquiring the context, because the
 * video driver is chosen during that call, and then draw real frames and read the pixels back.
 * Each window's renderer lives in an inner block, so that it is gone before SDL_DestroyWindow
 * takes the window from under it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Log/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SdlContext.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

TEST(SdlContext, HoldersShareOneContext) {
    // Both handles are alive at once, so the second call has to hand out the context that the
    // first one made.
    auto first = SdlContext::Acquire();
    auto second = SdlContext::Acquire();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->hasFonts());
    EXPECT_TRUE(first->hasPng());
}

TEST(SdlContext, WithoutADisplayFallsBackToTheDummyDriverAndStillDraws) {
    // DISPLAY or WAYLAND_DISPLAY could lead SDL to a real display server, and SDL_VIDEODRIVER
    // names a driver outright. With one of them left set, the result would depend on the machine
    // running the test.
    UnsetEnv display("DISPLAY");
    UnsetEnv wayland("WAYLAND_DISPLAY");
    UnsetEnv driver("SDL_VIDEODRIVER");
    ScopedLogCapture capture;
    auto context = SdlContext::Acquire();  // no other holder is alive between tests
    EXPECT_TRUE(capture.sink().Contains("Render: no display"));
    ASSERT_TRUE(context->hasVideo());
    EXPECT_EQ(context->videoDriver(), "dummy");

    // A window on the dummy driver has no accelerated renderer: the software one takes over.
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::CreateForWindow(window, false);
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(capture.sink().Contains("Render: no accelerated renderer for the window"));
        EXPECT_TRUE(renderer->software());
        EXPECT_EQ(renderer->outputSize(), (Vec2{32.0f, 32.0f}));
        renderer->BeginFrame(Color::Black());
        renderer->FillRect({0, 0, 16, 32}, Color{0, 1, 0, 1});
        // The green covers columns 0 to 15 of 32, so column 8 shows it while column 24 keeps the
        // black of BeginFrame.
        const PixelBuffer pixels = renderer->ReadPixels();
        renderer->EndFrame();
        EXPECT_TRUE(PixelNear(pixels, 8, 8, kGreen, 0));
        EXPECT_TRUE(PixelNear(pixels, 24, 8, kBlack, 0));
    }
    SDL_DestroyWindow(window);

    auto offscreen = Renderer::CreateOffscreen(8, 8);
    ASSERT_NE(offscreen, nullptr);
}

TEST(SdlContext, AWindowShowsAStillFrameOnceAndDrawsAgainWhenResizedOrDueForRefresh) {
    UnsetEnv display("DISPLAY");
    UnsetEnv wayland("WAYLAND_DISPLAY");
    UnsetEnv driver("SDL_VIDEODRIVER");
    ScopedLogCapture capture;
    auto context = SdlContext::Acquire();
    ASSERT_TRUE(context->hasVideo());
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::CreateForWindow(window, false);
        ASSERT_NE(renderer, nullptr);
        const auto still = [&] {
            renderer->BeginFrame(Color::Black());
            renderer->FillRect({0, 0, 16, 16}, Color{0, 1, 0, 1});
            renderer->EndFrame();
        };
        // Ten identical frames: the first is drawn and the other nine are skipped, which the two
        // counters show separately.
        for (int i = 0; i < 10; ++i) still();
        EXPECT_EQ(renderer->framesDrawn(), 1u);
        EXPECT_EQ(renderer->framesSkipped(), 9u);

        // A resized window has lost its pixels: the next frame is drawn, at the new size.
        SDL_SetWindowSize(window, 48, 40);
        // Lets SDL process the events the resize caused before the next frame begins.
        SDL_PumpEvents();
        still();
        EXPECT_EQ(renderer->framesDrawn(), 2u);
        EXPECT_EQ(renderer->outputSize(), (Vec2{48.0f, 40.0f}));
        EXPECT_TRUE(PixelNear(renderer->ReadPixels(), 8, 8, kGreen, 0));

        // However still, a window is drawn again now and then, in case its pixels went unseen.
        for (std::uint64_t i = 0; i < Renderer::kRefreshFrames; ++i) still();
        // A run of kRefreshFrames identical frames moves the count from 2 to just 3: one refresh
        // in the whole run.
        EXPECT_EQ(renderer->framesDrawn(), 3u);
    }
    SDL_DestroyWindow(window);
}

TEST(SdlContext, NoWindowNoRenderer) {
    ScopedLogCapture capture;
    EXPECT_EQ(Renderer::CreateForWindow(nullptr), nullptr);
    EXPECT_TRUE(capture.sink().Contains("Render: no window to draw in"));
}

}  // namespace
}  // namespace Engine::Render
