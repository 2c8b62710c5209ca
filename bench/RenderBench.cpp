// Drawing cost of a UI frame offscreen: 200 elements (images, tiled raw images and labels), as
// the UI layer draws a busy screen, on the software renderer that headless runs use.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Render/Renderer.h"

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

// 120 images (a third turned), 40 tiled raw images, 40 labels.
void DrawFrame(Scene& scene, float time, bool changingText) {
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

}  // namespace
