// Pictures made in the background: a frame never waits for one, it draws what is ready (a
// version of another size, or nothing) and goes on; reading a frame (a screenshot) waits for
// every picture it shows, and shows the same whatever the background made in time.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/RasterCache.h"
#include "Engine/Render/RasterJob.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SdlContext.h"
#include "RenderTestSupport.h"

namespace Engine::Render {
namespace {

using namespace Testing;

// 20 × 10: a red square, then a blue one.
constexpr const char* kSquaresSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

class BackgroundPicturesTest : public ::testing::Test {
protected:
    // An empty picture cache, so that every picture is rasterised.
    BackgroundPicturesTest() { RasterCache::SetFolder(dir.File("cache")); }
    ~BackgroundPicturesTest() override {
        RasterJob::WaitIdle();
        RasterCache::SetFolder({});
    }

    std::shared_ptr<Texture> Squares() {
        const std::string path = dir.File("squares.svg");
        std::ofstream(path) << kSquaresSvg;
        return ImageLoader::Load(path);
    }

    ScratchDir dir;
};

// The window's own pixel, as the player sees it (no waiting, unlike ReadPixels).
Rgba Shown(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Rgba c{};
    SDL_GetRGBA(pixel, surface->format, &c[0], &c[1], &c[2], &c[3]);
    c[3] = 255;  // a window shows no alpha
    return c;
}

TEST_F(BackgroundPicturesTest, AWindowGoesOnWithoutAPictureBeingMadeAndDrawsANearSizeMeanwhile) {
    UnsetEnv display("DISPLAY");
    UnsetEnv wayland("WAYLAND_DISPLAY");
    UnsetEnv driver("SDL_VIDEODRIVER");
    auto context = SdlContext::Acquire();
    ASSERT_TRUE(context->hasVideo());
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::CreateForWindow(window, false);
        ASSERT_NE(renderer, nullptr);
        auto squares = Squares();
        ASSERT_NE(squares, nullptr);
        const auto frame = [&](RectF dst) {
            renderer->BeginFrame(Color::Black());
            renderer->DrawTexture(*squares, std::nullopt, dst);
            renderer->EndFrame();
        };
        {
            // No background thread takes the picture: a frame that waited for it would make it
            // itself, and find it made.
            RasterJob::HoldWorkers hold;
            frame({0, 0, 40, 20});
            EXPECT_EQ(renderer->pictures().pendingCount(), 1u);
            EXPECT_EQ(renderer->framesDrawn(), 1u);
            EXPECT_EQ(Shown(window, 5, 5), kBlack);
            // While it is being made, the frame is the same frame.
            frame({0, 0, 40, 20});
            EXPECT_EQ(renderer->framesSkipped(), 1u);
        }
        RasterJob::WaitIdle();
        frame({0, 0, 40, 20});  // ready now: drawn again, with the picture
        EXPECT_EQ(renderer->pictures().pendingCount(), 0u);
        EXPECT_EQ(renderer->framesDrawn(), 2u);
        EXPECT_EQ(Nearest(Shown(window, 5, 5), {kRed, kBlue, kBlack}), kRed);
        EXPECT_EQ(Nearest(Shown(window, 35, 5), {kRed, kBlue, kBlack}), kBlue);

        RasterJob::HoldWorkers hold;
        // Half as big again: a version of its own is made, and the one there is drawn to the
        // new size meanwhile, its squares where the new ones will be.
        frame({0, 0, 60, 30});
        EXPECT_EQ(renderer->pictures().pendingCount(), 1u);
        for (const auto& [x, y, color] : std::vector<std::tuple<int, int, Rgba>>{
                 {5, 5, kRed}, {25, 25, kRed}, {35, 5, kBlue}, {55, 25, kBlue}, {62, 5, kBlack}, {5, 32, kBlack}}) {
            EXPECT_EQ(Nearest(Shown(window, x, y), {kRed, kBlue, kBlack}), color) << x << ", " << y;
        }
        // Reading the frame waits for its picture, made here since no thread takes it.
        renderer->BeginFrame(Color::Black());
        renderer->DrawTexture(*squares, std::nullopt, {0, 0, 60, 30});
        const PixelBuffer read = renderer->ReadPixels();
        renderer->EndFrame();
        EXPECT_EQ(renderer->pictures().pendingCount(), 0u);
        EXPECT_TRUE(PixelNear(read, 29, 15, kRed, 0));
        EXPECT_TRUE(PixelNear(read, 30, 15, kBlue, 0));
    }
    SDL_DestroyWindow(window);
}

TEST_F(BackgroundPicturesTest, AScreenshotWaitsForThePicturesItShows) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    auto squares = Squares();
    ASSERT_NE(squares, nullptr);
    RasterJob::HoldWorkers hold;
    const std::string file = dir.File("shot.png");
    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(*squares, std::nullopt, {0, 0, 40, 20});
    ASSERT_TRUE(renderer->SavePng(file));
    renderer->EndFrame();
    const auto shot = ImageLoader::Load(file);
    ASSERT_NE(shot, nullptr);
    const PixelBuffer pixels = shot->CopyPixels();
    EXPECT_TRUE(PixelNear(pixels, 19, 10, kRed, 0));
    EXPECT_TRUE(PixelNear(pixels, 20, 10, kBlue, 0));
    EXPECT_TRUE(PixelNear(pixels, 45, 10, kBlack, 0));
}

TEST_F(BackgroundPicturesTest, AFrameReadIsTheSameHoweverQuicklyThePicturesWereMade) {
    auto squares = Squares();
    ASSERT_NE(squares, nullptr);
    // A picture that dances, then holds a new size long enough to get a version of its own,
    // and a second one drawn at its own size.
    const std::vector<RectF> dance{{2, 2, 40, 20}, {2, 2, 42, 21}, {2, 2, 38, 19}, {2, 2, 44, 22},
                                   {2, 2, 44, 22}, {2, 2, 44, 22}, {2, 2, 44, 22}, {2, 2, 44, 22}};
    const auto run = [&](bool readyEveryFrame) {
        auto renderer = Renderer::CreateOffscreen(64, 64);
        PixelBuffer last;
        for (std::size_t i = 0; i < dance.size(); ++i) {
            renderer->BeginFrame(Color::Black());
            renderer->DrawTexture(*squares, std::nullopt, dance[i]);
            renderer->DrawTexture(*squares, std::nullopt, {10, 40, 20, 10});
            if (i + 1 == dance.size()) last = renderer->ReadPixels();
            renderer->EndFrame();
            if (readyEveryFrame) renderer->FinishPictures();
        }
        return last;
    };
    const PixelBuffer quick = run(true);
    PixelBuffer slow;
    {
        RasterJob::HoldWorkers hold;  // nothing is made until the frame is read
        slow = run(false);
    }
    ASSERT_FALSE(quick.rgba.empty());
    EXPECT_EQ(slow.rgba, quick.rgba);
    EXPECT_TRUE(PixelNear(quick, 2 + 20, 12, kRed, 0));
    EXPECT_TRUE(PixelNear(quick, 2 + 23, 12, kBlue, 0));
    EXPECT_TRUE(PixelNear(quick, 15, 45, kRed, 0));
    EXPECT_TRUE(PixelNear(quick, 25, 45, kBlue, 0));
}

}  // namespace
}  // namespace Engine::Render
