// Cost of the mixer's audio-thread work: one Render of a 512-frame block with 1, 8 and 64
// looping channels, also as a share of the block's real-time duration (the part of the
// audio callback's budget it takes). "Resampled" plays 44.1 kHz clips into the 48 kHz mix.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioChannel.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"

namespace {

constexpr int kBlockFrames = 512;

std::shared_ptr<Engine::AudioClip> LoopClip(int rate, int index) {
    const int frames = 2 * rate;  // two seconds, stereo
    std::vector<float> samples(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        const float v = 0.2f * std::sin(0.001f * static_cast<float>((index + 1) * i));
        samples[static_cast<size_t>(2 * i)] = v;
        samples[static_cast<size_t>(2 * i + 1)] = -v;
    }
    return Engine::AudioClip::FromSamples("loop", rate, 2, std::move(samples));
}

void RenderLoops(benchmark::State& state, int clipRate) {
    const int channelCount = static_cast<int>(state.range(0));
    auto mixer = std::make_shared<Engine::AudioMixer>();
    std::vector<Engine::AudioChannel> channels;
    channels.reserve(static_cast<size_t>(channelCount));
    for (int i = 0; i < channelCount; ++i) {
        channels.emplace_back(mixer);
        channels.back().SetClip(LoopClip(clipRate, i));
        channels.back().SetLoop(true);
        channels.back().SetTimeSamples(i * 997);
        channels.back().Play();
    }
    mixer->EndFrame();
    std::vector<float> block(2 * kBlockFrames);

    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer->Render(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;

    // Time spent over the real-time length of the audio produced, in percent: the part of
    // the audio callback's budget that mixing takes.
    const double blockSeconds = static_cast<double>(kBlockFrames) / mixer->sampleRate();
    state.counters["realtime_pct"] =
        100.0 * elapsed.count() / (static_cast<double>(state.iterations()) * blockSeconds);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames,
                                                  benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(kBlockFrames) + "-frame blocks");
}

void BM_MixerRender(benchmark::State& state) { RenderLoops(state, 48000); }
void BM_MixerRenderResampled(benchmark::State& state) { RenderLoops(state, 44100); }

}  // namespace

BENCHMARK(BM_MixerRender)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_MixerRenderResampled)->Arg(1)->Arg(8)->Arg(64);
