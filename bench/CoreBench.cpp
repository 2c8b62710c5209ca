// One frame step of a busy scene: 1000 behaviours, each with a per-frame hook, a running
// routine and a tween.
#include <benchmark/benchmark.h>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Runtime.h"

namespace {

using namespace Engine;

class Spinner : public Behaviour {
    ENGINE_TYPE(Spinner, Behaviour, "Bench::Spinner")
public:
    float angle = 0;
    int ticks = 0;

protected:
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { angle += Time::deltaTime(); }

private:
    Routine Tick() {
        for (;;) {
            co_await WaitForNextFrame();
            ++ticks;
        }
    }
};

void BM_FrameStep1000Behaviours(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        auto& o = GameObject::Create("Spinner" + std::to_string(i));
        o.AddComponent<Spinner>();
        auto& group = o.AddComponent<CanvasGroup>();
        Tweens::Fade(group, 0, 1).SetLoops(-1, LoopType::Yoyo);
    }
    runtime.Step(1.0 / 60);  // first frame: Start hooks and routine starts
    for (auto _ : state) runtime.Step(1.0 / 60);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_FrameStep1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
