// Helpers for the audio tests: clips whose samples encode their own frame index, and an
// offline rig that steps frames with an explicit clock the way the engine's loop does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioChannel.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/OfflineAudioDevice.h"

namespace Engine::AudioTest {

// Frame i holds (i + 1) / 2^20: exact in float, far below the master stage's threshold, and
// distinct from silence, so that a rendered sample tells which clip frame produced it.
inline float RampValue(int64_t frame) { return static_cast<float>(frame + 1) / 1048576.0f; }
// The clip frame a rendered sample came from, or -1 for silence.
inline int64_t RampIndex(float sample) { return std::llround(static_cast<double>(sample) * 1048576.0) - 1; }

enum class Side { Both, LeftOnly, RightOnly };

// Mono for Side::Both; stereo with the ramp on one side and silence on the other otherwise,
// so that two channels can be told apart in one stereo render.
inline std::shared_ptr<AudioClip> RampClip(int64_t frames, Side side = Side::Both, int rate = 48000,
                                           std::string name = "ramp") {
    std::vector<float> samples;
    const int channels = side == Side::Both ? 1 : 2;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i) {
        if (side == Side::Both) {
            samples.push_back(RampValue(i));
        } else {
            samples.push_back(side == Side::LeftOnly ? RampValue(i) : 0.0f);
            samples.push_back(side == Side::RightOnly ? RampValue(i) : 0.0f);
        }
    }
    return AudioClip::FromSamples(std::move(name), rate, channels, std::move(samples));
}

// A mono clip that is silent except for `value` at frame `at`.
inline std::shared_ptr<AudioClip> ImpulseClip(int64_t frames, int64_t at, float value, std::string name = "impulse") {
    std::vector<float> samples(static_cast<size_t>(frames), 0.0f);
    samples[static_cast<size_t>(at)] = value;
    return AudioClip::FromSamples(std::move(name), 48000, 1, std::move(samples));
}

inline std::shared_ptr<AudioClip> ConstantClip(int64_t frames, float value, std::string name = "constant") {
    return AudioClip::FromSamples(std::move(name), 48000, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

inline OfflineAudioOptions KeepingSamples() {
    OfflineAudioOptions options;
    options.keepSamples = true;
    return options;
}

// A mixer on an offline device, stepped like the engine's frame loop: the clock advances,
// the game acts while the clock reads its new value, then the device renders the step.
struct OfflineRig {
    std::shared_ptr<AudioMixer> mixer;
    OfflineAudioDevice device;
    double clock = 0.0;

    explicit OfflineRig(AudioMixerSettings settings = {})
        : mixer(std::make_shared<AudioMixer>(settings)), device(mixer, KeepingSamples()) {
        device.Start();
    }

    // Returns the output frame at which what `game` did takes effect: the step's commands
    // are published for the frame at its end, then its samples are rendered.
    template <typename Game>
    int64_t Step(double dt, Game&& game) {
        clock += dt;
        game();
        device.OnFrameEnd(dt);
        return device.framesRendered();
    }
    int64_t Step(double dt) {
        return Step(dt, [] {});
    }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds; t += dt) Step(dt);
    }

    int64_t frames() const { return device.framesRendered(); }
    float left(int64_t frame) const { return device.samples().at(static_cast<size_t>(2 * frame)); }
    float right(int64_t frame) const { return device.samples().at(static_cast<size_t>(2 * frame + 1)); }
};

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

// A fresh directory under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "mixstage-audio-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests have slashes in their names
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace Engine::AudioTest
