// One headless frame of the demo scene without drawing: the scenario runner's frame, where the
// offline sound (mixing, the limiter) is most of the cost. The scene's loop plays throughout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/UIAssetLoaders.h"
#include "content/Demo/DemoScene.h"

namespace {

namespace fs = std::filesystem;

void BM_HeadlessDemoFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.resources().AddRoot(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
    runtime.resources().AddRoot(fs::path(MIXSTAGE_GENERATED_DIR) / "Resources");
    Engine::RegisterUIAssetLoaders(runtime.resources());
    Engine::AnimatorController::RegisterLoader(runtime.resources());
    auto mixer = std::make_shared<Engine::AudioMixer>();
    auto device = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{});
    device->Start();
    runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(device)));
    Content::RegisterDemoScene(runtime);
    runtime.LoadScene(Content::kDemoScene);
    for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60);  // in, and past every first-use cost
    for (auto _ : state) runtime.Step(1.0 / 60);
}
BENCHMARK(BM_HeadlessDemoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
