// Cost of the mixer's audio-thread work: one Render of a 512-frame block with 7, 16 and 64
// looping channels, also as a share of the block's real-time duration (the part of the audio
// callback's budget it takes). "Resampled" plays 44.1 kHz clips into the 48 kHz mix;
// "Ramping" changes every channel's volume before every block, so that every voice is always
// in a gain ramp. "Limiter" is the master stage alone on a block below its threshold and on
// one far above it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioChannel.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/MasterLimiter.h"

namespace {

constexpr int kBlockFrames = 512;

std::shared_ptr<Engine::AudioClip> LoopClip(int rate, int index) {
    const int frames = 2 * rate;  // two seconds, stereo
    std::vector<float> samples(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        // Quiet enough that 64 of them stay below the master stage's threshold.
        const float v = 0.012f * std::sin(0.001f * static_cast<float>((index + 1) * i));
        samples[static_cast<size_t>(2 * i)] = v;
        samples[static_cast<size_t>(2 * i + 1)] = -v;
    }
    return Engine::AudioClip::FromSamples("loop", rate, 2, std::move(samples));
}

// Time spent over the real-time length of the audio produced, in percent: the part of the
// audio callback's budget that the work takes.
void ReportRealtime(benchmark::State& state, std::chrono::duration<double> elapsed, int rate) {
    const double blockSeconds = static_cast<double>(kBlockFrames) / rate;
    state.counters["realtime_pct"] = 100.0 * elapsed.count() / (static_cast<double>(state.iterations()) * blockSeconds);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames, benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(kBlockFrames) + "-frame blocks");
}

void RenderLoops(benchmark::State& state, int clipRate, bool ramping) {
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
    mixer->Render(block.data(), kBlockFrames);

    int64_t round = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (ramping) {
            // The main thread's side of a frame that moves every volume slider.
            ++round;
            for (auto& channel : channels) channel.SetVolume(round % 2 == 0 ? 1.0f : 0.6f);
            mixer->EndFrame();
        }
        mixer->Render(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    ReportRealtime(state, std::chrono::steady_clock::now() - begin, mixer->sampleRate());
}

void BM_MixerRender(benchmark::State& state) { RenderLoops(state, 48000, false); }
void BM_MixerRenderResampled(benchmark::State& state) { RenderLoops(state, 44100, false); }
void BM_MixerRenderRamping(benchmark::State& state) { RenderLoops(state, 48000, true); }

void LimitBlock(benchmark::State& state, float amplitude) {
    constexpr int kRate = 48000;
    Engine::MasterLimiter limiter(kRate);
    std::vector<float> source(2 * kBlockFrames);
    for (int i = 0; i < kBlockFrames; ++i) {
        const float v = amplitude * std::sin(0.05f * static_cast<float>(i));
        source[static_cast<size_t>(2 * i)] = v;
        source[static_cast<size_t>(2 * i + 1)] = -v;
    }
    std::vector<float> block(source.size());
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), block.begin());
        limiter.Process(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    ReportRealtime(state, std::chrono::steady_clock::now() - begin, kRate);
}

void BM_MasterLimiterQuiet(benchmark::State& state) { LimitBlock(state, 0.5f); }
void BM_MasterLimiterLoud(benchmark::State& state) { LimitBlock(state, 4.0f); }

}  // namespace

BENCHMARK(BM_MixerRender)->Arg(7)->Arg(16)->Arg(64);
BENCHMARK(BM_MixerRenderResampled)->Arg(7)->Arg(16)->Arg(64);
BENCHMARK(BM_MixerRenderRamping)->Arg(7)->Arg(16)->Arg(64);
BENCHMARK(BM_MasterLimiterQuiet);
BENCHMARK(BM_MasterLimiterLoud);
