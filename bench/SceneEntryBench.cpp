// Entering a scene full of the game's pictures: the character preview (twelve dancing
// characters in three poses each, their tray icons and the stage background, all SVG), drawn
// every frame offscreen on the software renderer as the window would draw it. `entry_frame_ms`
// is the frame that builds the scene (its loading), `worst_after_entry_ms` the longest frame
// after it, where a stall would show in play. Cold is a machine that never drew these pictures
// (an empty picture cache), warm one that did.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Render/RasterCache.h"
#include "Engine/Render/RasterJob.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UIRenderer.h"
#include "bench/BenchWorld.h"
#include "content/Preview/Preview.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 120;  // two seconds at 60 frames a second: past every pose of the dances

struct Timings {
    double entry = 0;  // the frame that builds the scene
    double worst = 0;  // the longest of the frames after it
    double total = 0;
};

// One entry into the preview, from a fresh runtime, with its frames timed.
Timings EnterPreview(int width, int height) {
    Engine::Runtime runtime;
    runtime.app().screenWidth = width;
    runtime.app().screenHeight = height;
    Bench::AddGameContent(runtime);
    Bench::UseOfflineSound(runtime);
    Content::RegisterPreview(runtime);
    auto renderer = Engine::Render::Renderer::CreateOffscreen(width, height);
    Engine::UIRenderer ui(*renderer);
    ui.Attach(runtime);
    runtime.Step(1.0 / 60);
    runtime.LoadScene(Content::kPreviewScenes[0]);
    Timings timings;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        runtime.Step(1.0 / 60);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (frame == 0) {
            timings.entry = ms;
        } else {
            timings.worst = std::max(timings.worst, ms);
        }
        timings.total += ms;
    }
    ui.Detach();
    return timings;
}

class CacheFolder {
public:
    explicit CacheFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("mixstage-entrybench-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        Engine::Render::RasterCache::SetFolder(path_);
    }
    ~CacheFolder() {
        Engine::Render::RasterJob::WaitIdle();
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        Engine::Render::RasterCache::SetFolder({});
    }
    // Once the pictures still being made in the background are in (a file could come in as
    // the folder goes).
    void Empty() {
        Engine::Render::RasterJob::WaitIdle();
        fs::remove_all(path_);
    }

private:
    fs::path path_;
};

void BM_EnterPreview(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool warm = state.range(2) != 0;
    CacheFolder cache(warm ? "warm" : "cold");
    if (warm) EnterPreview(width, height);
    Timings worst;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            cache.Empty();
            state.ResumeTiming();
        }
        const Timings t = EnterPreview(width, height);
        worst.entry = std::max(worst.entry, t.entry);
        worst.worst = std::max(worst.worst, t.worst);
        worst.total += t.total;
    }
    state.counters["entry_frame_ms"] = worst.entry;
    state.counters["worst_after_entry_ms"] = worst.worst;
    state.counters["mean_frame_ms"] = worst.total / static_cast<double>(state.iterations() * kFrames);
}
BENCHMARK(BM_EnterPreview)
    ->ArgNames({"width", "height", "warm"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
