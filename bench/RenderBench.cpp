// Drawing cost of a UI frame offscreen: 200 elements (images, tiled raw images and labels), as
// the UI layer draws a busy screen, on the software renderer that headless runs use.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"

namespace {

using namespace Engine::Render;

struct Scene {
    std::string font{FontCache::kDefaultFont};
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Texture> tile;
    std::vector<std::string> labels;
};

Scene MakeScene(int width, int height) {
    Scene scene;
    scene.renderer = Renderer::CreateOffscreen(width, height);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 160,
                                     static_cast<std::uint8_t>((x + y) % 2 ? 255 : 200)});
        }
    }
    scene.picture = Texture::FromPixels(64, 64, rgba, "picture");
    scene.tile = Texture::FromPixels(32, 32, std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 32 * 32 * 4), "tile");
    for (int i = 0; i < 40; ++i) scene.labels.push_back("Label <color=#FFD000>" + std::to_string(i) + "</color> text");
    return scene;
}

// 120 images (a third turned), 40 tiled raw images, 40 labels. Not inlined, so that an
// instruction profile can count frames by its calls.
[[gnu::noinline]] void DrawFrame(Scene& scene, float time, bool changingText) {
    Renderer& r = *scene.renderer;
    const Vec2 size = r.outputSize();
    const std::string& font = scene.font;
    r.BeginFrame(Color{0.1f, 0.1f, 0.1f, 1.0f});
    for (int i = 0; i < 120; ++i) {
        const RectF dst{static_cast<float>((i * 37) % static_cast<int>(size.x - 80)),
                        static_cast<float>((i * 53) % static_cast<int>(size.y - 80)), 80.0f, 80.0f};
        r.DrawTexture(*scene.picture, std::nullopt, dst, i % 3 == 0 ? time * 30.0f : 0.0f, {0.5f, 0.5f},
                      Color{1.0f, 1.0f, 1.0f, 0.8f});
    }
    for (int i = 0; i < 40; ++i) {
        const RectF dst{static_cast<float>((i * 71) % static_cast<int>(size.x - 120)),
                        static_cast<float>((i * 29) % static_cast<int>(size.y - 120)), 120.0f, 120.0f};
        r.DrawTiled(*scene.tile, {time * 0.1f, time * 0.05f, 2.5f, 2.5f}, dst);
    }
    for (int i = 0; i < 40; ++i) {
        const RectF rect{10.0f, static_cast<float>(i * 22 % static_cast<int>(size.y - 30)), size.x - 20.0f, 30.0f};
        const std::string& text = scene.labels[static_cast<std::size_t>(i)];
        if (changingText) {
            r.DrawText(text + std::to_string(static_cast<int>(time * 1000.0f)), font, 20, rect,
                       {HorizontalAlign::Center, VerticalAlign::Middle}, Color::White(), false);
        } else {
            r.DrawText(text, font, 20, rect, {HorizontalAlign::Center, VerticalAlign::Middle}, Color::White(), false);
        }
    }
    r.EndFrame();
}

void BM_RenderFrame(benchmark::State& state) {
    Scene scene = MakeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    float time = 0.0f;
    for (auto _ : state) {
        DrawFrame(scene, time, false);
        time += 1.0f / 60.0f;
    }
    state.counters["labels_rendered"] = static_cast<double>(scene.renderer->texts().renderCount());
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Every label changes every frame: the cost of laying out and rendering text.
void BM_RenderFrameChangingLabels(benchmark::State& state) {
    Scene scene = MakeScene(540, 960);
    float time = 0.0f;
    for (auto _ : state) {
        DrawFrame(scene, time, true);
        time += 1.0f / 60.0f;
    }
}
BENCHMARK(BM_RenderFrameChangingLabels)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// A frame of the stage's size, with the game's own pictures: the background, seven characters
// (300 × 360 pictures) dancing — squashed, swayed and hopping every frame, as their dances
// move them —, twelve tray items and a progress bar, on the software renderer at the canvas
// scale of the output.

std::string Picture(const std::string& path) { return std::string(MIXSTAGE_SOURCE_DIR) + "/content/Resources/" + path + ".svg"; }

struct Stage {
    std::unique_ptr<Renderer> renderer;
    TextureCache pictures;
    std::shared_ptr<Texture> background;
    std::vector<std::shared_ptr<Texture>> characters;
    std::vector<std::shared_ptr<Texture>> tray;
    std::shared_ptr<Texture> white;
    float scale = 1.0f;  // output pixels per canvas unit
};

Stage MakeStage(int width, int height) {
    Stage stage;
    stage.renderer = Renderer::CreateOffscreen(width, height);
    stage.scale = static_cast<float>(width) / 1080.0f;
    stage.background = stage.pictures.Get(Picture("Stage/Theme1/background"));
    const char* sounds[] = {"t1_kick_clap", "t1_hats", "t1_congas", "t1_funk_bass", "t1_zaps", "t1_scratch", "t1_keys"};
    for (const char* sound : sounds) stage.characters.push_back(stage.pictures.Get(Picture(std::string("Characters/Theme1/") + sound + "_0")));
    for (int i = 0; i < 12; ++i) stage.tray.push_back(stage.pictures.Get(Picture("Icons/Tray/place_" + std::to_string(i))));
    const std::uint8_t white[4] = {255, 255, 255, 255};
    stage.white = Texture::FromPixels(1, 1, white, "white");
    return stage;
}

[[gnu::noinline]] void DrawStage(Stage& stage, float time) {
    Renderer& r = *stage.renderer;
    const float s = stage.scale;
    r.BeginFrame(Color::Black());
    r.DrawTexture(*stage.background, std::nullopt, {0, 0, 1080 * s, 1920 * s});
    for (int i = 0; i < 7; ++i) {
        // A beat of 0.625 s: squash and stretch about the feet, a sway and a hop.
        const float phase = time / 0.625f * 6.2831853f + static_cast<float>(i);
        const float sx = 1.0f + 0.08f * std::sin(phase), sy = 1.0f - 0.08f * std::sin(phase);
        const float w = 300 * sx * s, h = 360 * sy * s;
        const float feetX = (80 + static_cast<float>(i % 4) * 270 + static_cast<float>(i / 4) * 135) * s;
        const float feetY = (900 + static_cast<float>(i / 4) * 420 - 14 * std::fabs(std::sin(phase))) * s;
        r.DrawTexture(*stage.characters[static_cast<std::size_t>(i)], std::nullopt, {feetX - w / 2, feetY - h, w, h},
                      5.0f * std::sin(phase * 0.5f), {0.5f, 1.0f});
    }
    for (int i = 0; i < 12; ++i) {
        const float x = (24 + static_cast<float>(i % 6) * 176) * s, y = (1500 + static_cast<float>(i / 6) * 190) * s;
        r.FillRect({x - 6 * s, y - 6 * s, 172 * s, 172 * s}, Color{0.06f, 0.03f, 0.12f, 0.6f});
        r.DrawTexture(*stage.tray[static_cast<std::size_t>(i)], std::nullopt, {x, y, 160 * s, 160 * s});
    }
    r.FillRect({40 * s, 60 * s, 1000 * s, 36 * s}, Color{0, 0, 0, 0.5f});
    r.DrawFilled(*stage.white, {44 * s, 64 * s, 992 * s, 28 * s}, std::fmod(time / 10.0f, 1.0f), FillMethod::Horizontal,
                 FillOrigin::Left, Color{1.0f, 0.8f, 0.2f, 1.0f});
    r.EndFrame();
}

void BM_StageFrame(benchmark::State& state) {
    Stage stage = MakeStage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    float time = 0.0f;
    // The pictures are prepared once, before the frames that count.
    for (int i = 0; i < 8; ++i, time += 1.0f / 60.0f) DrawStage(stage, time);
    stage.renderer->FinishPictures();
    for (auto _ : state) {
        DrawStage(stage, time);
        time += 1.0f / 60.0f;
    }
    state.counters["frames_drawn"] = static_cast<double>(stage.renderer->framesDrawn());
    state.counters["versions_made"] = static_cast<double>(stage.renderer->pictures().madeCount());
}
BENCHMARK(BM_StageFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
