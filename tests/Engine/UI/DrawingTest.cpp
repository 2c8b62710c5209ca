// Drawing the UI tree offscreen: what lands in the pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/GUI.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIAssetLoaders.h"
#include "Engine/UI/UIRenderer.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::Color;
using Rgba = std::array<std::uint8_t, 4>;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
// U+2588 FULL BLOCK: solid ink, so that a label's pixels can be checked for colour.
constexpr const char* kBlock = "\xE2\x96\x88";

::testing::AssertionResult PixelNear(const Engine::Render::PixelBuffer& pixels, int x, int y, Rgba expected,
                                     int tolerance = 3) {
    const Rgba actual = pixels.At(x, y);
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", "
                                                 << int(actual[1]) << ", " << int(actual[2]) << ", " << int(actual[3]) << ")";
    return ::testing::AssertionSuccess();
}

// How many pixels of the rectangle (output pixels, top-left origin) are near `color`.
int CountNear(const Engine::Render::PixelBuffer& pixels, int x0, int y0, int x1, int y1, Rgba color) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (PixelNear(pixels, x, y, color, 40)) ++n;
    return n;
}

// Columns of the colours, left to right, `stripeWidth` texels each; or rows, top to bottom.
std::shared_ptr<Engine::Render::Texture> Stripes(const std::vector<Rgba>& colors, int stripeWidth, int height,
                                                 bool rows = false) {
    std::vector<std::uint8_t> rgba;
    const int count = static_cast<int>(colors.size());
    const int width = rows ? stripeWidth : stripeWidth * count;
    const int tall = rows ? height * count : height;
    for (int y = 0; y < tall; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba& c = colors[static_cast<std::size_t>(rows ? y / height : x / stripeWidth)];
            rgba.insert(rgba.end(), c.begin(), c.end());
        }
    return Engine::Render::Texture::FromPixels(width, tall, rgba, "stripes");
}

// A screen of 216 × 384 pixels (a fifth of the reference), drawn into an offscreen surface of
// the same size. Elements are placed in canvas units: 540 × 960 units is a quarter of the screen.
class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() : world(216, 384) {
        folder = std::filesystem::temp_directory_path() / ("mixstage-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        renderer = Engine::Render::Renderer::CreateOffscreen(216, 384);
        canvas = &world.MakeCanvas("Canvas");
    }
    ~DrawingTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    Engine::Render::PixelBuffer Draw() {
        Engine::UIRenderer ui(*renderer);
        renderer->BeginFrame(Color::Black());
        ui.DrawCanvases();
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    Engine::Image& ColourImage(const std::string& name, Engine::GameObject& parent, float x, float y, float w, float h,
                               Color color) {
        auto& image = *world.MakeImage(name, parent, x, y, w, h).GetComponent<Engine::Image>();
        image.color = color;
        return image;
    }

    // A picture file under the folder, loaded as a sprite through Resources.
    std::shared_ptr<Engine::Sprite> SpriteFile(const std::string& name, const std::vector<Rgba>& stripes, int stripeWidth,
                                               int height, bool rows = false) {
        const auto texture = Stripes(stripes, stripeWidth, height, rows);
        const auto file = folder / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(Engine::Render::ImageLoader::SavePng(texture->surface(), file.string()));
        Engine::RegisterUIAssetLoaders(world.runtime.resources());
        world.runtime.resources().AddRoot(folder);
        return Engine::Resources::Load<Engine::Sprite>(name);
    }

    UIWorld world;
    std::filesystem::path folder;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(DrawingTest, AnImageAndATextAppear) {
    ASSERT_NE(renderer, nullptr);
    ColourImage("Red", *canvas, 0, 0, 540, 960, {1, 0, 0, 1});
    auto& label = world.MakeElement("Label", *canvas, 540, 960, 540, 960).AddComponent<Engine::Text>();
    label.text = kBlock;
    label.fontSize = 200;  // 40 pixels
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.color = {0, 1, 0, 1};

    const auto pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 54, 288, kRed));  // the bottom-left quarter
    EXPECT_TRUE(PixelNear(pixels, 107, 383, kRed));
    EXPECT_TRUE(PixelNear(pixels, 108, 288, kBlack));
    EXPECT_GT(CountNear(pixels, 108, 0, 216, 192, kGreen), 200);  // the label's ink, in the top-right quarter
    EXPECT_TRUE(PixelNear(pixels, 162, 96, kGreen));                  // its middle
    EXPECT_EQ(CountNear(pixels, 0, 0, 108, 192, kGreen), 0);
}

TEST_F(DrawingTest, SpritesSiblingOrderAndGroupAlpha) {
    ASSERT_NE(renderer, nullptr);
    const auto sprite = SpriteFile("pictures/green", {kGreen}, 4, 4);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "pictures/green");
    EXPECT_FLOAT_EQ(sprite->width, 4);
    auto& picture = *world.MakeImage("Picture", *canvas, 540, 960, 540, 960).GetComponent<Engine::Image>();
    picture.sprite = sprite;
    ColourImage("Red", *canvas, 0, 0, 540, 960, {1, 0, 0, 1});
    ColourImage("Over", *canvas, 0, 0, 270, 480, {1, 1, 0, 1});  // a later sibling, over Red
    auto& faded = ColourImage("Faded", *canvas, 540, 0, 540, 960, {0, 0, 1, 1});
    faded.gameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.5f;

    const auto pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 162, 96, kGreen));
    EXPECT_TRUE(PixelNear(pixels, 20, 370, kYellow));
    EXPECT_TRUE(PixelNear(pixels, 90, 200, kRed));
    EXPECT_TRUE(PixelNear(pixels, 162, 288, {0, 0, 128, 255}, 4));  // half blue over black
}

TEST_F(DrawingTest, TurnedAndPartlyFilledImages) {
    ASSERT_NE(renderer, nullptr);
    // 500 × 100 units across the middle, turned a quarter: 20 pixels wide and 100 tall.
    auto& bar = ColourImage("Bar", *canvas, 0, 0, 500, 100, {1, 0, 0, 1});
    auto& barRect = *bar.rectTransform();
    barRect.anchorMin = barRect.anchorMax = barRect.pivot = {0.5f, 0.5f};
    barRect.anchoredPosition = {};
    barRect.localRotation = 90;
    // A bar filled halfway from the left, in the bottom strip.
    auto& progress = ColourImage("Progress", *canvas, 0, 0, 1080, 200, {0, 1, 0, 1});
    progress.fillAmount = 0.5f;

    const auto pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 108, 192 - 45, kRed));
    EXPECT_TRUE(PixelNear(pixels, 108, 192 + 45, kRed));
    EXPECT_TRUE(PixelNear(pixels, 108 + 30, 192, kBlack));
    EXPECT_TRUE(PixelNear(pixels, 50, 370, kGreen));
    EXPECT_TRUE(PixelNear(pixels, 160, 370, kBlack));
}

TEST_F(DrawingTest, ARawImageTilesAndScrolls) {
    ASSERT_NE(renderer, nullptr);
    const auto sprite = SpriteFile("stripes", {kRed, kBlue}, 8, 8);
    ASSERT_TRUE(sprite);
    auto& tiled = world.MakeElement("Background", *canvas, 0, 0, 1080, 1920).AddComponent<Engine::RawImage>();
    tiled.texture = sprite;
    tiled.uvRect = {0, 0, 2, 1};  // two tiles across: red, blue, red, blue
    auto pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 20, 100, kRed));
    EXPECT_TRUE(PixelNear(pixels, 70, 100, kBlue));
    EXPECT_TRUE(PixelNear(pixels, 130, 100, kRed));
    tiled.uvRect.x = 0.5f;  // half a tile on: the colours swap
    pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 20, 100, kBlue));
    EXPECT_TRUE(PixelNear(pixels, 70, 100, kRed));
}

// Texture y grows upwards, as layout y does: raising uvRect.y by a quarter moves the picture down
// a quarter, and the quarter that leaves at the bottom comes back, wrapped, at the top.
TEST_F(DrawingTest, ARawImageScrollsUpwardsWithItsY) {
    ASSERT_NE(renderer, nullptr);
    const auto sprite = SpriteFile("rows", {kRed, kGreen, kBlue, kYellow}, 8, 8, true);  // top to bottom
    ASSERT_TRUE(sprite);
    auto& tiled = world.MakeElement("Background", *canvas, 0, 0, 1080, 1920).AddComponent<Engine::RawImage>();
    tiled.texture = sprite;
    auto pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 100, 40, kRed));
    EXPECT_TRUE(PixelNear(pixels, 100, 340, kYellow));
    tiled.uvRect.y = 0.25f;
    pixels = Draw();
    EXPECT_TRUE(PixelNear(pixels, 100, 40, kYellow));  // top to bottom now: yellow, red, green, blue
    EXPECT_TRUE(PixelNear(pixels, 100, 140, kRed));
    EXPECT_TRUE(PixelNear(pixels, 100, 340, kBlue));
}

class FrameRateLabel : public Engine::Behaviour {
protected:
    void OnGUI() override { Engine::GUI::Label({0, 0, 216, 60}, kBlock, 40, {1, 1, 0, 1}); }
};

TEST_F(DrawingTest, AnAttachedRendererDrawsTheFrameWithItsLabelsOnTop) {
    ASSERT_NE(renderer, nullptr);
    ColourImage("Red", *canvas, 0, 0, 1080, 1920, {1, 0, 0, 1});
    Engine::UIRenderer ui(*renderer);
    ui.Attach(world.runtime);
    world.Step();
    EXPECT_TRUE(Engine::GUI::LabelsThisFrame().empty());
    auto& overlay = Engine::GameObject::Create("FPS").AddComponent<FrameRateLabel>();
    world.Step();
    ASSERT_EQ(Engine::GUI::LabelsThisFrame().size(), 1u);
    auto pixels = renderer->ReadPixels();
    EXPECT_GT(CountNear(pixels, 0, 0, 216, 60, kYellow), 200);
    EXPECT_TRUE(PixelNear(pixels, 108, 300, kRed));

    overlay.SetEnabled(false);
    world.Step();
    EXPECT_TRUE(Engine::GUI::LabelsThisFrame().empty());
    pixels = renderer->ReadPixels();
    EXPECT_EQ(CountNear(pixels, 0, 0, 216, 60, kYellow), 0);
    ui.Detach();
}

TEST_F(DrawingTest, AMissingOrDamagedPictureGivesNoSprite) {
    Engine::RegisterUIAssetLoaders(world.runtime.resources());
    world.runtime.resources().AddRoot(folder);
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("absent"), nullptr);
    {
        std::FILE* f = std::fopen((folder / "broken.png").string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("broken"), nullptr);
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_NE(world.Errors().back().find("broken.png"), std::string::npos);
}

}  // namespace
