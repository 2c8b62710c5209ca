// The UI layer on a busy screen of 200 elements: a press found and dispatched through the
// event system, and a whole frame of the tree drawn offscreen on the software renderer that
// headless runs use.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Render/ImageLoader.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"

namespace {

using namespace Engine;

GameObject& Element(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
    auto& o = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rt = *o.transformAs<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return o;
}

std::shared_ptr<Sprite> PictureFile(const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 160, 255});
    const auto texture = Render::Texture::FromPixels(64, 64, rgba, "bench");
    Render::ImageLoader::SavePng(texture->surface(), file.string());
    auto sprite = std::make_shared<Sprite>();
    sprite->file = file;
    sprite->width = sprite->height = 64;
    return sprite;
}

// Ten strips across the screen, each a panel holding 12 images (a third with a picture, some
// turned), 4 tiled raw images and 3 labels: 200 elements. Every image takes hits and every
// strip's first image is a button.
struct BusyScreen {
    explicit BusyScreen(const std::shared_ptr<Sprite>& picture) {
        auto& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        for (int p = 0; p < 10; ++p) {
            auto& panel = Element("Panel" + std::to_string(p), canvas, 0, static_cast<float>(p) * 192, 1080, 192);
            panel.AddComponent<Image>().color = {0.1f, 0.1f, 0.2f, 1};
            for (int i = 0; i < 12; ++i) {
                auto& o = Element("Image" + std::to_string(i), panel, static_cast<float>(i) * 90, 10, 80, 80);
                auto& image = o.AddComponent<Image>();
                if (i % 3 == 0) image.sprite = picture;
                if (i % 4 == 1) o.transform().localRotation = 15;
                if (i == 0) o.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
            }
            for (int i = 0; i < 4; ++i) {
                auto& raw = Element("Tiles" + std::to_string(i), panel, static_cast<float>(i) * 270, 100, 260, 40)
                                .AddComponent<RawImage>();
                raw.texture = picture;
                raw.uvRect = {0.1f * static_cast<float>(i), 0, 3, 1};
            }
            for (int i = 0; i < 3; ++i) {
                auto& text = Element("Label" + std::to_string(i), panel, static_cast<float>(i) * 360, 140, 350, 50)
                                 .AddComponent<Text>();
                text.text = "Chapter <color=#FFD000>" + std::to_string(p) + "</color> item " + std::to_string(i);
                text.fontSize = 36;
                text.alignment = TextAnchor::MiddleCenter;
            }
        }
    }
    int clicks = 0;
};

class PictureFolder {
public:
    PictureFolder() : path_(std::filesystem::temp_directory_path() / ("mixstage-uibench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A tap on the button of the top strip, hit-tested through the whole tree, with its down, up
// and click dispatched.
void BM_UIPointerPress200Elements(benchmark::State& state) {
    Runtime runtime;
    PictureFolder folder;
    BusyScreen screen(PictureFile(folder.File("picture.png")));
    runtime.Step(1.0 / 60);
    EventSystem& events = EventSystem::current();
    const Vec2 button{40, 9 * 192 + 50};
    for (auto _ : state) {
        events.QueueTap(button);
        events.ProcessQueued();
    }
    if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("the taps did not all click");
}
BENCHMARK(BM_UIPointerPress200Elements)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void DrawUiFrame(Render::Renderer& renderer, UIRenderer& ui, bool redraw) {
    if (redraw) renderer.Invalidate();
    renderer.BeginFrame(Color::Black());
    ui.DrawCanvases();
    renderer.EndFrame();
}

void BM_UIDraw200Elements(benchmark::State& state) {
    Runtime runtime;
    runtime.app().screenWidth = static_cast<int>(state.range(0));
    runtime.app().screenHeight = static_cast<int>(state.range(1));
    PictureFolder folder;
    BusyScreen screen(PictureFile(folder.File("picture.png")));
    auto renderer = Render::Renderer::CreateOffscreen(runtime.app().screenWidth, runtime.app().screenHeight);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    UIRenderer ui(*renderer);
    runtime.Step(1.0 / 60);
    const bool redraw = state.range(2) != 0;
    // A still screen is the frame shown already and costs only its recording; a redrawn one
    // (as after its window was uncovered) costs the whole drawing.
    for (auto _ : state) DrawUiFrame(*renderer, ui, redraw);
    state.counters["frames_drawn"] = static_cast<double>(renderer->framesDrawn());
}
BENCHMARK(BM_UIDraw200Elements)
    ->ArgNames({"width", "height", "redrawn"})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
