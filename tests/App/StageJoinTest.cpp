// Sample-exact joins through the real game: the stage preview played by the scenario runner
// in-process, with offline sound, while sounds are dropped on characters at frames that fall
// between loop boundaries and one character is muted and unmuted. Each character's part is
// rendered alone by the same scenario with the other drops left out, and must be its loop at
// the loop clock's phase, sample for sample, once its start's fade is over (and silence while
// it is muted); the whole mix must be the sum of those parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Host/HeadlessLoop.h"
#include "App/Host/Scenario.h"
#include "App/Host/Screenshots.h"
#include "App/Host/Session.h"
#include "App/Host/StepInterpreter.h"
#include "App/Host/UiBridge.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSystem.h"
#include "Game/Manager/AudioControl.h"
#include "Platform/Device/Device.h"
#include "Support/TestWorld.h"
#include "content/Content.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kFps = 60;
constexpr int kSlots = 7;

// One step of the scenario: a drop of a tray item on a slot, a tap on a slot, or frames.
struct Event {
    enum class Kind { Drop, Tap, Frames } kind;
    int item = -1;
    int slot = -1;
    double seconds = 0;  // of the drag
    int frames = 0;

    int FrameCount() const {
        switch (kind) {
        case Kind::Drop: return 2 + std::max(1, static_cast<int>(std::lround(seconds * kFps)));  // down, the moves, up
        case Kind::Tap: return 2;
        case Kind::Frames: return frames;
        }
        return 0;
    }
    std::string Line(bool played) const {
        if (!played || kind == Kind::Frames) return "frames " + std::to_string(FrameCount());
        if (kind == Kind::Tap) return "tap CharacterSlot" + std::to_string(slot);
        return "drag MusicItem" + std::to_string(item) + " CharacterSlot" + std::to_string(slot) + " " + std::to_string(seconds);
    }
};

// Drops at frames that fall on no loop's boundary (the loops are 5 s), two of them with a
// sound already muted, and the choir (slot 2) muted for 83 frames and unmuted.
const std::vector<Event> kScript = {
    {Event::Kind::Frames, -1, -1, 0, 31},      {Event::Kind::Drop, 0, 4, 0.2},       {Event::Kind::Frames, -1, -1, 0, 37},
    {Event::Kind::Drop, 3, 5, 0.15},           {Event::Kind::Frames, -1, -1, 0, 53}, {Event::Kind::Drop, 9, 2, 0.2},
    {Event::Kind::Frames, -1, -1, 0, 29},      {Event::Kind::Tap, -1, 2},            {Event::Kind::Frames, -1, -1, 0, 41},
    {Event::Kind::Drop, 1, 1, 0.25},           {Event::Kind::Frames, -1, -1, 0, 42}, {Event::Kind::Tap, -1, 2},
    {Event::Kind::Frames, -1, -1, 0, 46},      {Event::Kind::Drop, 6, 6, 0.1},       {Event::Kind::Frames, -1, -1, 0, 61},
    {Event::Kind::Drop, 7, 0, 0.15},           {Event::Kind::Frames, -1, -1, 0, 40}, {Event::Kind::Drop, 10, 3, 0.1},
    {Event::Kind::Frames, -1, -1, 0, 120},
};

// The scenario with every event, or with only those of `slot`.
std::string Scenario(std::optional<int> slot) {
    std::string text = "scene StagePreview1\n";
    for (const Event& e : kScript) text += e.Line(!slot || e.slot == *slot) + "\n";
    return text;
}

// When a channel started and stopped, in output frames.
struct Span {
    int64_t start = -1;
    int64_t stop = -1;  // -1: still playing
};

// What one run rendered: every output sample, each channel's spans, and where the clock was
// in each loop as the run ended.
struct Render {
    std::vector<float> samples;
    int64_t frames = 0;
    int rampFrames = 0;
    std::array<std::vector<Span>, kSlots> spans;
    std::array<std::shared_ptr<Engine::AudioClip>, kSlots> clips;
    double clock = 0;
};

Render Play(const std::string& scenarioText) {
    Testing::TestWorld world;
    Engine::Runtime& runtime = world.runtime;
    runtime.app().screenWidth = 540;
    runtime.app().screenHeight = 960;
    runtime.resources().AddRoot(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
    runtime.resources().AddRoot(fs::path(MIXSTAGE_GENERATED_DIR) / "Resources");
    InstallUi(runtime);
    auto mixer = std::make_shared<Engine::AudioMixer>();
    auto offline = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
    Engine::OfflineAudioDevice& device = *offline;
    device.Start();
    runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(offline)));
    Platform::Device phone(runtime);
    Content::Register(runtime);

    HeadlessLoop loop(runtime, kFps, std::nullopt);
    Engine::CaptureLogSink log;
    Screenshots screenshots("", 540, 960);
    StepInterpreter runner(runtime, loop, log, screenshots);
    Engine::ScenarioCommands steps;
    GameSetup setup;
    RegisterSteps(steps, runner, phone, setup);
    const auto scenario = ParseScenario(scenarioText, "join.scn", steps);

    // A start or a stop asked in a frame takes effect at the output sample of the frame's time.
    Render r;
    std::array<bool, kSlots> playing{};
    runtime.AddFrameHook(Engine::FramePhase::EndOfFrame, [&] {
        auto* control = Game::Manager::AudioControl::Global.get();
        if (!control) return;
        const int64_t at = std::llround(runtime.time().unscaledTime * kRate);
        for (int s = 0; s < kSlots; ++s) {
            const bool now = control->audioSource[static_cast<size_t>(s)]->isPlaying();
            if (now && !playing[s]) r.spans[s].push_back({at, -1});
            if (!now && playing[s]) r.spans[s].back().stop = at;
            playing[s] = now;
        }
    });
    loop.Frame();
    for (const auto& step : scenario.steps) runner.Run(step, scenario.file);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());

    auto& control = *Game::Manager::AudioControl::Global;
    for (int s = 0; s < kSlots; ++s) r.clips[s] = control.audioSource[static_cast<size_t>(s)]->clip();
    r.clock = control.timer;
    r.frames = device.framesRendered();
    r.samples.assign(device.samples().begin(), device.samples().end());
    r.rampFrames = mixer->rampFrames();
    return r;
}

TEST(StageJoin, EachCharacterPlaysItsLoopAtTheClocksPhaseSampleForSampleAndTheMixIsTheirSum) {
    const Render mix = Play(Scenario(std::nullopt));
    std::vector<double> sum(mix.samples.size(), 0.0);
    int checkedSlots = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Render solo = Play(Scenario(slot));
        ASSERT_EQ(solo.frames, mix.frames);
        ASSERT_NE(solo.clips[slot], nullptr);
        const auto& clip = *solo.clips[slot];
        const auto loop = clip.samples();
        const int64_t length = clip.frameCount();
        // The clip frame heard at output frame n: the clock's phase as the run ended, less the
        // output frames from n to the end, around the loop.
        const int64_t phaseAtEnd = std::llround(std::fmod(solo.clock, clip.length()) * kRate);
        auto expected = [&](int64_t n, int side) {
            const int64_t at = ((phaseAtEnd - (solo.frames - n)) % length + length) % length;
            return loop[static_cast<size_t>(at * clip.channels() + side % clip.channels())];
        };
        const auto& spans = solo.spans[slot];
        ASSERT_FALSE(spans.empty());
        EXPECT_EQ(spans.size(), slot == 2 ? 2u : 1u) << "the choir was muted once";
        int64_t exact = 0, silent = 0;
        for (int64_t n = 0; n < solo.frames; ++n) {
            // In a span (after its fade-in), silent between spans (after a fade-out), and the
            // fades themselves left out.
            bool inSpan = false, inFade = false;
            for (const Span& s : spans) {
                if (n >= s.start && n < s.start + solo.rampFrames) inFade = true;
                if (s.stop >= 0 && n >= s.stop && n < s.stop + solo.rampFrames) inFade = true;
                if (n >= s.start && (s.stop < 0 || n < s.stop)) inSpan = true;
            }
            if (inFade) continue;
            for (int side = 0; side < 2; ++side) {
                const float got = solo.samples[static_cast<size_t>(n * 2 + side)];
                if (inSpan) {
                    ASSERT_EQ(got, expected(n, side)) << "output frame " << n << ", " << (n - spans.back().start) << " after the last start";
                    ++exact;
                } else {
                    ASSERT_EQ(got, 0.0f) << "output frame " << n << " should be silent";
                    ++silent;
                }
            }
        }
        EXPECT_GT(exact, kRate);
        EXPECT_GT(silent, kRate / 2);
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += solo.samples[i];
        ++checkedSlots;
    }
    EXPECT_EQ(checkedSlots, kSlots);
    double worst = 0;
    for (size_t i = 0; i < sum.size(); ++i) worst = std::max(worst, std::abs(sum[i] - mix.samples[i]));
    EXPECT_LT(worst, 1e-6) << "the mix is the sum of the characters' parts";
}

}  // namespace
}  // namespace Host
