// One frame of the mixing stage with all seven characters playing and dancing: the menu scene
// opened on chapter 1 (StagePreview1), a sound dropped on every character, past every pose of
// the dances. Without drawing, the headless runner's frame (the offline mix of seven loops,
// seven animators, the slots' and the view's per-frame work); with drawing, the same frame drawn
// offscreen on the software renderer as the window would draw it, at the window's 540 × 960.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/UIRenderer.h"
#include "Game/Manager/AudioControl.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/MasterUI.h"
#include "Platform/Device/Device.h"
#include "bench/BenchWorld.h"
#include "content/Stage/Stage.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kFrame = 1.0 / 60;

// The stage of chapter 1 with a sound on every character, stepped past its first-use costs.
struct PlayingStage {
    Engine::Runtime runtime;
    std::unique_ptr<Platform::Device> device;  // goes before the runtime

    PlayingStage() {
        runtime.app().screenWidth = kWidth;
        runtime.app().screenHeight = kHeight;
        Bench::AddGameContent(runtime);
        Bench::UseOfflineSound(runtime);
        device = std::make_unique<Platform::Device>(runtime);
        Content::RegisterStage(runtime);
        runtime.LoadScene(Content::kStagePreviewScenes[0]);
        for (int i = 0; i < 60; ++i) runtime.Step(kFrame);  // in, and past the reveal
        auto* stage = Game::UI::MasterUI::Global->Get<Game::UI::InGameUI::InGameUI>();
        // The drop as the event system hands it to a character: item i onto slot i.
        for (size_t i = 0; i < stage->characterSlotsItems.size(); ++i) {
            Engine::PointerEventData drop;
            drop.pointerDrag = &stage->musicItems[i]->gameObject();
            stage->characterSlotsItems[i]->OnDrop(drop);
            runtime.Step(kFrame);
        }
    }

    bool AllPlaying() const {
        for (const auto& channel : Game::Manager::AudioControl::Global->audioSource)
            if (!channel->isPlaying()) return false;
        return true;
    }
};

void BM_MixingStageFrame(benchmark::State& state) {
    PlayingStage stage;
    for (int i = 0; i < 330; ++i) stage.runtime.Step(kFrame);  // a whole 5 s loop of dancing
    if (!stage.AllPlaying()) state.SkipWithError("not every character plays");
    for (auto _ : state) stage.runtime.Step(kFrame);
}
BENCHMARK(BM_MixingStageFrame)->Unit(benchmark::kMicrosecond);

void BM_MixingStageFrameDrawnOffscreen(benchmark::State& state) {
    PlayingStage stage;
    auto renderer = Engine::Render::Renderer::CreateOffscreen(kWidth, kHeight);
    Engine::UIRenderer ui(*renderer);
    ui.Attach(stage.runtime);
    // Every pose of every dance drawn once, so that no picture is made while measured.
    for (int i = 0; i < 330; ++i) stage.runtime.Step(kFrame);
    if (!stage.AllPlaying()) state.SkipWithError("not every character plays");
    for (auto _ : state) stage.runtime.Step(kFrame);
    ui.Detach();
}
BENCHMARK(BM_MixingStageFrameDrawnOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
