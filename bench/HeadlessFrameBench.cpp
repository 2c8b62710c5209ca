// One headless frame of the demo scene without drawing: the scenario runner's frame, where the
// offline sound (mixing, the limiter) is most of the cost. The scene's loop plays throughout.
#include <benchmark/benchmark.h>

#include "Engine/Core/Runtime.h"
#include "bench/BenchWorld.h"
#include "content/Demo/DemoScene.h"

namespace {

void BM_HeadlessDemoFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Bench::AddGameContent(runtime);
    Bench::UseOfflineSound(runtime);
    Content::RegisterDemoScene(runtime);
    runtime.LoadScene(Content::kDemoScene);
    for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60);  // in, and past every first-use cost
    for (auto _ : state) runtime.Step(1.0 / 60);
}
BENCHMARK(BM_HeadlessDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
