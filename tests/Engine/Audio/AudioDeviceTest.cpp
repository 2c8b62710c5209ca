/*
 * Drives the audio devices through the calls a game makes: start, end a frame, pause and resume.
 * Commands given to a channel go to the shared mixer, and OnFrameEnd closes the frame they belong
 * to. The offline device then renders the frame's length itself, the null device renders nothing
 * but still lets clips go, and the SDL device leaves rendering to SDL's own thread. The SDL tests
 * choose a driver through the environment, which must be set before the device opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioDeviceFactory.h"
#include "Engine/Audio/NullAudioDevice.h"
#include "Engine/Audio/SdlAudioDevice.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace AudioTest;

// One pattern of frame lengths and the output rate at which it is rendered.
struct CoverCase {
    const char* name;
    std::vector<double> steps;  // repeated until `seconds` are covered
    double seconds;
    int rate;
};

class OfflineCoverage : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OfflineCoverage, RendersExactlyTheFramesTheStepsCover) {
    const CoverCase& c = GetParam();
    AudioMixerSettings settings;
    settings.sampleRate = c.rate;
    auto mixer = std::make_shared<AudioMixer>(settings);
    int64_t sunk = 0;
    OfflineAudioOptions options;
    // Blocks arrive as interleaved stereo, so half their size is the number of frames.
    options.sink = [&](std::span<const float> block) { sunk += static_cast<int64_t>(block.size() / 2); };
    OfflineAudioDevice device(mixer, options);
    ASSERT_TRUE(device.Start());

    double total = 0.0;
    for (size_t i = 0; total < c.seconds; ++i) {
        const double dt = c.steps[i % c.steps.size()];
        total += dt;
        device.OnFrameEnd(dt);
        // The count follows the rounded running total, not a sum of rounded steps. At 144 Hz a
        // step is 333.33 frames, so the totals go 333, 667, 1000, while rounding every step alone
        // would have reached only 999.
        ASSERT_EQ(device.framesRendered(), std::llround(total * c.rate)) << "after " << total << " s";
    }
    EXPECT_EQ(sunk, device.framesRendered());
    EXPECT_EQ(mixer->framesRendered(), device.framesRendered());
    // The loop ends on the step that reaches the target, so the total runs slightly over. The
    // tolerance is the first step's length; the irregular row ends at about 10.003 s, well within
    // its 0.0161 s.
    EXPECT_NEAR(static_cast<double>(device.framesRendered()), c.seconds * c.rate, c.rate * c.steps[0]);
}

// The irregular row includes a step of zero, which must be accepted and add no frames.
INSTANTIATE_TEST_SUITE_P(
    OfflineAudioDevice, OfflineCoverage,
    ::testing::Values(CoverCase{"SixtyHzForTenSeconds", {1.0 / 60.0}, 10.0, 48000},
                      CoverCase{"NtscRate", {1.0 / 59.94}, 10.0, 48000},
                      CoverCase{"CdRateAtSixty", {1.0 / 60.0}, 10.0, 44100},
                      CoverCase{"HighRefresh", {1.0 / 144.0}, 5.0, 48000},
                      CoverCase{"Irregular", {0.0161, 0.0173, 0.0, 0.0339, 0.0071}, 10.0, 48000}),
    CaseName{});

TEST(OfflineAudioDevice, SixHundredSixtiethsAreExactlyTenSeconds) {
    auto mixer = std::make_shared<AudioMixer>();
    OfflineAudioDevice device(mixer, KeepingSamples());
    device.Start();
    // 1/60 has no exact binary form, so the summed time may miss ten seconds by a hair; rounding
    // to whole frames has to absorb that and still give 600 * 800.
    for (int i = 0; i < 600; ++i) device.OnFrameEnd(1.0 / 60.0);
    EXPECT_EQ(device.framesRendered(), 480000);
    EXPECT_EQ(device.samples().size(), 2u * 480000u);
}

TEST(OfflineAudioDevice, WhilePausedNothingIsRenderedAndTheTimeIsNotCounted) {
    OfflineRig rig;
    AudioChannel channel(rig.mixer);
    // Step returns the output frame at which these commands take effect, the origin for the clip
    // positions checked below.
    const int64_t start = rig.Step(0.01, [&] {
        channel.SetClip(RampClip(48000));
        channel.Play();
    });
    rig.Step(0.01);
    rig.device.Pause();
    const int64_t pausedAt = rig.frames();
    // Half a second would be 24000 frames. None may be rendered now, and none made up for after
    // the resume.
    rig.Step(0.5, [&] { channel.SetVolume(0.5f); });
    EXPECT_EQ(rig.frames(), pausedAt);
    EXPECT_EQ(channel.timeSamples(), pausedAt - start) << "where the output stopped";
    rig.device.Resume();
    rig.Step(0.01);
    // 0.01 s at 48000 Hz is 480 frames, so only the time since the resume has counted.
    EXPECT_EQ(rig.frames(), pausedAt + 480);
    EXPECT_EQ(rig.left(pausedAt), RampValue(pausedAt - start)) << "continues where it was";
    // The volume set while paused moves at the mix, which is the look-ahead past the output.
    const int64_t settled = pausedAt + rig.mixer->lookAheadFrames() + rig.mixer->rampFrames();
    // By this frame the look-ahead and the volume ramp are both over, so the clip plays at exactly
    // half. The two together must fit in the 480 frames rendered since the resume, or there is
    // nothing here to read.
    EXPECT_NEAR(rig.left(settled), RampValue(settled - start) * 0.5f, 1e-9);
}

TEST(OfflineAudioDevice, BadFrameLengthIsAnErrorAndRendersNothing) {
    auto mixer = std::make_shared<AudioMixer>();
    OfflineAudioDevice device(mixer);
    device.Start();
    ScopedLogCapture capture;
    device.OnFrameEnd(-0.5);
    device.OnFrameEnd(std::nan(""));
    EXPECT_EQ(device.framesRendered(), 0);
    EXPECT_EQ(capture.sink().Texts(LogLevel::Error).size(), 2u);
    // A good frame afterwards gives its full 480 frames, which shows that neither bad length
    // entered the running time; a NaN there would have spoiled every later total.
    device.OnFrameEnd(0.01);
    EXPECT_EQ(device.framesRendered(), 480);
}

TEST(NullAudioDevice, TakesCommandsAndLetsClipsGoWithoutRendering) {
    auto mixer = std::make_shared<AudioMixer>();
    NullAudioDevice device(mixer);
    auto clip = RampClip(48000);
    std::weak_ptr<AudioClip> watch = clip;
    {
        AudioChannel channel(mixer);
        // Moved, not copied, so the test keeps no reference of its own and the weak pointer can
        // show when the last owner lets go.
        channel.SetClip(std::move(clip));
        channel.SetTimeSamples(1234);
        channel.Play();
        device.OnFrameEnd(1.0 / 60.0);
        device.OnFrameEnd(1.0 / 60.0);
        EXPECT_TRUE(channel.isPlaying());
        EXPECT_EQ(channel.timeSamples(), 1234) << "nothing rendered, so nothing advanced";
    }
    // The channel is gone, and these frame ends must be enough to free its clip although no audio
    // is ever rendered.
    device.OnFrameEnd(1.0 / 60.0);
    device.OnFrameEnd(1.0 / 60.0);
    EXPECT_EQ(mixer->framesRendered(), 0);
    EXPECT_TRUE(watch.expired());
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive the change.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which the destructor tells apart from one set to
    // an empty string.
    std::optional<std::string> old_;
};

TEST(CreateAudioDevice, FallsBackToTheNullDeviceWhenTheSoundCardCannotOpen) {
    ScopedEnv driver("SDL_AUDIODRIVER", "mixstage-no-such-driver");
    auto mixer = std::make_shared<AudioMixer>();
    ScopedLogCapture capture;
    auto device = CreateAudioDevice(AudioDeviceKind::Sdl, mixer);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->kind(), AudioDeviceKind::None);
    // One line says what happened and that the game plays on.
    ASSERT_EQ(capture.sink().Lines().size(), 1u);
    // Start and end are checked separately, leaving the text between the parentheses open.
    EXPECT_TRUE(capture.sink().Contains("Audio: no sound card could be opened ("));
    EXPECT_TRUE(capture.sink().Contains("); playing without sound"));

    AudioChannel channel(mixer);  // the mixer still works behind the fallback
    channel.SetClip(RampClip(100));
    channel.Play();
    device->OnFrameEnd(1.0 / 60.0);
    EXPECT_TRUE(channel.isPlaying());
}

// SDL's dummy output runs the real callback on SDL's own audio thread, without a sound card.
TEST(SdlAudioDevice, SdlPullsTheMixerFromItsAudioThread) {
    // Declared before the device and so destroyed after it: the device is torn down while its
    // driver setting still holds.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = std::make_shared<AudioMixer>();
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.Start());
    AudioChannel channel(mixer);
    channel.SetClip(RampClip(48000));
    // The clip lasts one second at 48000 Hz; looping keeps it playing however slowly this thread
    // gets to the checks.
    channel.SetLoop(true);
    channel.Play();
    device.OnFrameEnd(1.0 / 60.0);

    // Waits for an event, not for an amount of time; the deadline only keeps a broken
    // build from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (channel.timeSamples() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_GT(channel.timeSamples(), 0) << "the callback never rendered the published batch";
    EXPECT_TRUE(channel.isPlaying());

    device.Pause();  // returns with the callback not running, and it stays so
    // Stable only because the callback is stopped. The frame end below hands over a volume change,
    // yet the count must not move.
    const int64_t paused = mixer->framesRendered();
    channel.SetVolume(0.5f);
    device.OnFrameEnd(1.0 / 60.0);
    EXPECT_EQ(mixer->framesRendered(), paused);
    device.Resume();
    device.Stop();
    EXPECT_FALSE(device.isOpen());
}

TEST(CreateAudioDevice, MakesTheKindAskedFor) {
    auto mixer = std::make_shared<AudioMixer>();
    // The SDL kind is left out, as what the factory returns for it depends on whether a sound
    // device opens.
    for (AudioDeviceKind kind : {AudioDeviceKind::Offline, AudioDeviceKind::None}) {
        auto device = CreateAudioDevice(kind, mixer);
        EXPECT_EQ(device->kind(), kind) << ToString(kind);
    }
}

}  // namespace
}  // namespace Engine
