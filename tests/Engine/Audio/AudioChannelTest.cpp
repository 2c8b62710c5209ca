/*
 * Checks AudioChannel against rendered output, sample by sample. A rig renders offline and keeps
 * the result, and its Step returns the output frame at which the calls made inside it take effect.
 * Ramp clips give each clip frame its own value, so RampIndex can tell from one sample which clip
 * frame was heard, with -1 for silence. Getters on the channel answer at once with what was just
 * set, while the sound follows when the audio side takes up the published batch, so many tests
 * check both moments. Starts, stops and jumps fade over the mixer's ramp, which the sample checks
 * skip or measure.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AudioTestSupport.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace AudioTest;

// At 48000 frames per second one step is 800 output frames, a size that the short clips in these
// tests are chosen against.
constexpr double kFrame = 1.0 / 60.0;

class AudioChannelTest : public ::testing::Test {
protected:
    // Declared before the channel, which needs the mixer to be built and is destroyed before the
    // rig.
    OfflineRig rig;
    AudioChannel channel{rig.mixer};
};

// ---- Where playing starts --------------------------------------------------------------

struct StartCase {
    const char* name;
    // Clip frame at which playing starts, from 0 to the clip length minus 1.
    int64_t frame;
};

class PositionBeforePlay : public AudioChannelTest, public ::testing::WithParamInterface<StartCase> {};

// A start anywhere but at the clip's beginning fades in; the fade scales the clip frames that
// play from the start frame on, so where the clip is does not move.
TEST_P(PositionBeforePlay, IsWhereItStartsToTheSample) {
    constexpr int64_t kLength = 48000;
    const int64_t position = GetParam().frame;
    const int ramp = rig.mixer->rampFrames();
    // Renders a stretch of silence first, so that there is an output frame before the start to
    // look at.
    rig.Step(kFrame);
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(kLength));
        channel.SetLoop(true);
        channel.SetTimeSamples(position);
        // Read inside the batch: the position is reported before any audio has been rendered from
        // it.
        EXPECT_EQ(channel.timeSamples(), position);
        channel.Play();
    });
    rig.Run(0.1);

    EXPECT_EQ(RampIndex(rig.left(start - 1)), -1) << "sounded before its frame";
    // A start at frame 0 has no fade. Elsewhere output frame k of the fade has the gain (k + 1) /
    // ramp, so the first frame already sounds and the last one has full level.
    const int64_t fade = position == 0 ? 0 : ramp;
    for (int64_t k = 0; k < fade; ++k)
        ASSERT_NEAR(rig.left(start + k) / RampValue((position + k) % kLength), static_cast<double>(k + 1) / ramp, 1e-5)
            << "fading in, output frame " << start + k;
    // After the fade the samples must match exactly. Starting at 47999, the very next output frame
    // is (47999 + 1) % 48000 = 0, so that case wraps while it is still fading in.
    for (int64_t k = fade; start + k < rig.frames(); ++k)
        ASSERT_EQ(RampIndex(rig.left(start + k)), (position + k) % kLength) << "output frame " << start + k;
}

INSTANTIATE_TEST_SUITE_P(AudioChannel, PositionBeforePlay,
                         ::testing::Values(StartCase{"Start", 0}, StartCase{"Second", 1}, StartCase{"Odd", 12345},
                                           StartCase{"LastFrame", 47999}),
                         CaseName{});

TEST_F(AudioChannelTest, SetTimeInSecondsRoundsToTheNearestClipFrame) {
    channel.SetClip(RampClip(48000));
    // 0.25 s at 48000 frames per second is frame 12000.
    channel.SetTime(0.25);
    EXPECT_EQ(channel.timeSamples(), 12000);
    channel.SetTime(0.5 / 48000.0 * 3.0);  // 1.5 frames
    EXPECT_EQ(channel.timeSamples(), 2);
    // A loop phase fmod(clock, length) can round up to the clip's end, which is its start.
    channel.SetTimeSamples(7);
    // This is frame 47999.8, which rounds to 48000. That is one past the last frame and becomes 0;
    // the 7 set before shows that the call had an effect.
    channel.SetTime(1.0 - 0.2 / 48000.0);
    EXPECT_EQ(channel.timeSamples(), 0);
}

TEST_F(AudioChannelTest, PositionsOutsideTheClipAreErrorsAndChangeNothing) {
    ScopedLogCapture capture;
    channel.SetTime(0.5);
    EXPECT_TRUE(capture.sink().Contains("without a clip"));

    // 4800 frames at 48000 per second last 0.1 s, so 0.2 s lies outside.
    channel.SetClip(RampClip(4800, Side::Both, 48000, "kick"));
    // A position other than 0, so a rejected call that rewound the channel would be noticed.
    channel.SetTimeSamples(100);
    for (double bad : {-0.001, 0.2, 1e9, std::nan("")}) {
        capture.sink().Clear();
        channel.SetTime(bad);
        EXPECT_TRUE(capture.sink().Contains("outside clip 'kick'")) << bad;
        EXPECT_EQ(channel.timeSamples(), 100) << bad;
    }
    // The clip length itself is rejected here, while SetTime turns a time that rounds up to the
    // length into 0.
    for (int64_t bad : {int64_t{-1}, int64_t{4800}}) {
        capture.sink().Clear();
        channel.SetTimeSamples(bad);
        EXPECT_TRUE(capture.sink().Contains("outside clip 'kick'")) << bad;
        EXPECT_EQ(channel.timeSamples(), 100) << bad;
    }
}

TEST_F(AudioChannelTest, PlayWithoutAClipIsAnError) {
    ScopedLogCapture capture;
    rig.Step(kFrame, [&] { channel.Play(); });
    EXPECT_TRUE(capture.sink().Contains("Play() on a channel without a clip"));
    EXPECT_FALSE(channel.isPlaying());
}

// ---- Looping and ending ------------------------------------------------------------------

TEST_F(AudioChannelTest, LoopWrapsWithoutAGapOrARepeatedFrame) {
    // Starting at 990 of 1000 puts the first wrap ten frames in, and the short clip makes wraps
    // frequent.
    constexpr int64_t kLength = 1000;
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(kLength));
        channel.SetLoop(true);
        channel.SetTimeSamples(990);
        channel.Play();
    });
    // Odd step lengths put the wraps at every possible place inside the rendered blocks.
    for (int i = 0; i < 40; ++i) rig.Step(i % 3 == 0 ? 0.0173 : 0.0091);
    // Guards the loop below, which would prove little if fewer than ten passes had been rendered.
    ASSERT_GT(rig.frames() - start, 10 * kLength);
    // The first ramp is skipped because the start at 990 fades in and its samples do not decode to
    // exact clip frames.
    for (int64_t k = rig.mixer->rampFrames(); start + k < rig.frames(); ++k)
        ASSERT_EQ(RampIndex(rig.left(start + k)), (990 + k) % kLength) << "output frame " << start + k;
    EXPECT_TRUE(channel.isPlaying());
}

TEST_F(AudioChannelTest, ClipWithoutLoopPlaysOnceThenStopsAtZero) {
    constexpr int64_t kLength = 1000;
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(kLength));
        channel.Play();
    });
    rig.Run(0.1);
    // A natural end has no fade: clip frame 999 is heard at full level and the next output frame
    // is silent. The channel then counts as stopped and rewound.
    EXPECT_EQ(RampIndex(rig.left(start + kLength - 1)), kLength - 1);
    EXPECT_EQ(RampIndex(rig.left(start + kLength)), -1);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.timeSamples(), 0);
}

// ---- Stop, pause, mute ---------------------------------------------------------------------

TEST_F(AudioChannelTest, StopRewindsAndTheNextPlayStartsAtZero) {
    rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(48000));
        channel.SetLoop(true);
        channel.SetTimeSamples(3000);
        channel.Play();
    });
    rig.Run(0.2);
    // Makes sure playback has moved on from 3000, so that the 0 after Stop comes from the rewind.
    ASSERT_GT(channel.timeSamples(), 3000);

    const int64_t stoppedAt = rig.Step(kFrame, [&] {
        channel.Stop();
        EXPECT_EQ(channel.timeSamples(), 0) << "what was set, before the audio thread has it";
        EXPECT_FALSE(channel.isPlaying());
    });
    EXPECT_NE(RampIndex(rig.left(stoppedAt - 1)), -1);
    rig.Run(0.1);
    EXPECT_EQ(channel.timeSamples(), 0);
    // Stopping does not cut the sound. The first output frame after it is still audible, and
    // silence is required once the ramp is over.
    EXPECT_NE(rig.left(stoppedAt), 0.0f) << "fades out";
    for (int64_t f = stoppedAt + rig.mixer->rampFrames(); f < rig.frames(); ++f) ASSERT_EQ(rig.left(f), 0.0f) << f;

    const int64_t restart = rig.Step(kFrame, [&] { channel.Play(); });
    rig.Step(kFrame);
    // Frame 0 is heard at full level because a start at the beginning does not fade. Neither the
    // old 3000 nor the place where Stop came in is remembered.
    EXPECT_EQ(RampIndex(rig.left(restart)), 0);
    EXPECT_EQ(RampIndex(rig.left(restart + 100)), 100);
}

TEST_F(AudioChannelTest, MutedChannelKeepsAdvancingAndUnmutesWhereItGot) {
    const int64_t start = rig.Step(kFrame, [&] {
        // Ten seconds of audio, so the clip cannot run out during the test and each ramp value
        // maps to one position.
        channel.SetClip(RampClip(480000));
        channel.Play();
    });
    rig.Run(0.1);
    const int64_t mutedAt = rig.Step(kFrame, [&] { channel.SetMute(true); });
    rig.Run(0.25);
    // Muting silences the output and leaves the playhead running, so the position is the number of
    // frames rendered since the start.
    EXPECT_EQ(channel.timeSamples(), rig.frames() - start) << "the position runs on while muted";
    EXPECT_TRUE(channel.isPlaying());
    const int64_t unmutedAt = rig.Step(kFrame, [&] { channel.SetMute(false); });
    rig.Step(kFrame);

    const int ramp = rig.mixer->rampFrames();
    EXPECT_EQ(RampIndex(rig.left(mutedAt - 1)), mutedAt - 1 - start);
    for (int64_t f = mutedAt + ramp; f < unmutedAt; ++f) ASSERT_EQ(rig.left(f), 0.0f) << "output frame " << f;
    // The clip frame heard after the fade-in is the one an unmuted channel would have reached.
    EXPECT_EQ(RampIndex(rig.left(unmutedAt + ramp)), unmutedAt + ramp - start);
}

TEST_F(AudioChannelTest, PauseHoldsThePositionAndUnPauseContinuesFromIt) {
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(480000));
        channel.Play();
    });
    rig.Run(0.1);
    const int64_t pausedAt = rig.Step(kFrame, [&] { channel.Pause(); });
    EXPECT_FALSE(channel.isPlaying());
    rig.Run(0.2);
    // The position stops at the frame where the pause applies. The clip frames heard during the
    // fade-out are not counted, so resuming plays them again.
    EXPECT_EQ(channel.timeSamples(), pausedAt - start);
    const int64_t resumedAt = rig.Step(kFrame, [&] { channel.UnPause(); });
    EXPECT_TRUE(channel.isPlaying());
    rig.Step(kFrame);

    const int ramp = rig.mixer->rampFrames();
    for (int64_t f = pausedAt + ramp; f < resumedAt; ++f) ASSERT_EQ(rig.left(f), 0.0f) << "output frame " << f;
    // The first resumed frame has the gain 1 / ramp, which also shows that the fade starts at the
    // held position and not after it.
    EXPECT_NEAR(rig.left(resumedAt) / RampValue(pausedAt - start), 1.0 / ramp, 1e-5) << "fades in from where it was";
    EXPECT_EQ(RampIndex(rig.left(resumedAt + ramp)), pausedAt - start + ramp);
}

// Calls within one frame fold together; only where they leave the channel matters. (Where the
// sound jumps, it crossfades over twice the mixer's ramp, so the output is checked after that.)
struct FoldCase {
    const char* name;
    // The calls made in one batch, in order, on a channel that is already playing.
    void (*calls)(AudioChannel&);
    bool playing;
    // Negative means the calls leave the playhead alone, so the expected position is the number of
    // frames played up to the batch.
    int64_t position;  // at the frame where the batch applies
};

class FoldedCalls : public AudioChannelTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(FoldedCalls, EndWhereTheLastCallLeftTheChannel) {
    const FoldCase& c = GetParam();
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(480000));
        channel.Play();
    });
    rig.Run(0.05);
    // The state is compared twice, straight after the calls and again after a further step, so
    // what the channel predicts must agree with what was rendered.
    const int64_t at = rig.Step(kFrame, [&] { c.calls(channel); });
    EXPECT_EQ(channel.isPlaying(), c.playing) << "before the audio thread has it";
    const int64_t expected = c.position < 0 ? at - start : c.position;
    const int ramp = 2 * rig.mixer->rampFrames();
    rig.Step(kFrame);
    EXPECT_EQ(channel.isPlaying(), c.playing) << "after";
    if (c.playing)
        EXPECT_EQ(RampIndex(rig.left(at + ramp)), expected + ramp);
    else
        EXPECT_EQ(rig.left(at + ramp), 0.0f);
    // A playing channel has moved on by the frames rendered since the batch; a paused or stopped
    // one still stands where the calls left it.
    EXPECT_EQ(channel.timeSamples(), c.playing ? expected + (rig.frames() - at) : expected);
}

// Play on a playing channel restarts at 0, yet right after a seek it starts at the seek target,
// hence 4242. UnPause continues a paused channel but does not start a stopped one, so
// StopThenUnPause stays silent at 0.
INSTANTIATE_TEST_SUITE_P(
    AudioChannel, FoldedCalls,
    ::testing::Values(
        FoldCase{"PauseThenUnPause", [](AudioChannel& c) { c.Pause(); c.UnPause(); }, true, -1},
        FoldCase{"UnPauseAlonePlays", [](AudioChannel& c) { c.UnPause(); }, true, -1},
        FoldCase{"StopThenPlay", [](AudioChannel& c) { c.Stop(); c.Play(); }, true, 0},
        FoldCase{"PlayThenPause", [](AudioChannel& c) { c.Play(); c.Pause(); }, false, 0},
        FoldCase{"SeekThenPause", [](AudioChannel& c) { c.SetTimeSamples(777); c.Pause(); }, false, 777},
        FoldCase{"StopThenUnPause", [](AudioChannel& c) { c.Stop(); c.UnPause(); }, false, 0},
        FoldCase{"PlayAgainRestarts", [](AudioChannel& c) { c.Play(); }, true, 0},
        FoldCase{"SeekThenPlay", [](AudioChannel& c) { c.SetTimeSamples(4242); c.Play(); }, true, 4242}),
    CaseName{});

TEST_F(AudioChannelTest, PauseOfAClipThatRunsOutFirstLeavesItStopped) {
    rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(500));  // shorter than one frame step
        channel.Play();
    });
    // Made between steps, so it is published with the next one. By then the 500 frames have run
    // out, and a finished clip must not turn into a paused one.
    channel.Pause();  // still believed playing; the clip will have ended when this applies
    rig.Step(kFrame);
    rig.Step(kFrame);
    EXPECT_FALSE(channel.isPlaying());
    // Has nothing to resume, so the channel stays stopped at position 0.
    rig.Step(kFrame, [&] { channel.UnPause(); });
    rig.Step(kFrame);
    EXPECT_FALSE(channel.isPlaying()) << "a paused voice would have been resumed";
    EXPECT_EQ(channel.timeSamples(), 0);
}

// ---- Volume -------------------------------------------------------------------------------

struct VolumeCase {
    const char* name;
    float set;
    // What volume() returns and the factor applied to the samples, after clamping to 0 and 1.
    float expected;
};

class Volume : public AudioChannelTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(Volume, ScalesTheClipClampedToZeroOne) {
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(48000));
        // Set in the same batch as Play, so the volume applies from the first frame on. The check
        // starts at k = 0 and allows for no ramp towards it.
        channel.SetVolume(GetParam().set);
        channel.Play();
    });
    rig.Step(kFrame);
    EXPECT_EQ(channel.volume(), GetParam().expected);
    for (int64_t k = 0; k < 500; ++k) {
        ASSERT_NEAR(rig.left(start + k), RampValue(k) * GetParam().expected, 1e-9) << k;
        ASSERT_EQ(rig.left(start + k), rig.right(start + k)) << "mono goes to both sides";
    }
}

INSTANTIATE_TEST_SUITE_P(AudioChannel, Volume,
                         ::testing::Values(VolumeCase{"Full", 1.0f, 1.0f}, VolumeCase{"Half", 0.5f, 0.5f},
                                           VolumeCase{"Odd", 0.3f, 0.3f}, VolumeCase{"Silent", 0.0f, 0.0f},
                                           VolumeCase{"AboveOne", 1.5f, 1.0f}, VolumeCase{"Negative", -0.2f, 0.0f}),
                         CaseName{});

TEST_F(AudioChannelTest, NaNVolumeIsAnErrorAndIgnored) {
    ScopedLogCapture capture;
    // The value that has to survive the NaN. Clamping alone would not do, since comparisons with
    // NaN are false.
    channel.SetVolume(0.4f);
    channel.SetVolume(std::nanf(""));
    EXPECT_EQ(channel.volume(), 0.4f);
    EXPECT_TRUE(capture.sink().Contains("SetVolume(NaN)"));
}

// ---- Clip changes and reading back -------------------------------------------------------

TEST_F(AudioChannelTest, ChangingTheClipOfAPlayingChannelStopsIt) {
    // Kept in a variable because the test passes the same clip again later; a new clip with equal
    // content would be a change.
    auto first = RampClip(48000);
    rig.Step(kFrame, [&] {
        channel.SetClip(first);
        channel.SetLoop(true);
        channel.Play();
    });
    rig.Run(0.1);

    channel.SetClip(first);  // the same clip: nothing changes
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_GT(channel.timeSamples(), 0);

    // A different clip stops the channel and rewinds it in the same call, before anything is
    // rendered. Looping does not carry the playback over.
    const int64_t changedAt = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(24000));
        EXPECT_FALSE(channel.isPlaying());
        EXPECT_EQ(channel.timeSamples(), 0);
    });
    rig.Step(kFrame);
    EXPECT_FALSE(channel.isPlaying());
    // The old clip fades out over the ramp, and the new one stays silent until someone calls Play.
    EXPECT_EQ(rig.left(changedAt + rig.mixer->rampFrames()), 0.0f);
    EXPECT_EQ(channel.clip()->frameCount(), 24000);
}

TEST_F(AudioChannelTest, TimeReportsTheRenderedPositionExceptWhatWasJustSet) {
    const int64_t start = rig.Step(kFrame, [&] {
        channel.SetClip(RampClip(480000));
        channel.Play();
    });
    // An odd step of 590.4 frames, so the reported position has to come from what was rendered and
    // not from a whole number of game frames.
    rig.Step(0.0123);
    EXPECT_EQ(channel.timeSamples(), rig.frames() - start);
    EXPECT_DOUBLE_EQ(channel.time(), static_cast<double>(rig.frames() - start) / 48000.0);

    channel.SetTimeSamples(96000);
    EXPECT_EQ(channel.timeSamples(), 96000);
    // Renders no frames, yet gives the audio side a chance to report a position from before the
    // seek. That older report must not replace the 96000 waiting to be published.
    rig.mixer->Render(nullptr, 0);  // the audio thread runs before the frame is published
    EXPECT_EQ(channel.timeSamples(), 96000);
    const int64_t seekAt = rig.frames();
    rig.device.OnFrameEnd(0.0);  // publishes; the seek applies at the next render
    rig.Step(0.0211);
    // Counting goes on from the seek target at the frame where the seek took effect.
    EXPECT_EQ(channel.timeSamples(), 96000 + (rig.frames() - seekAt));
    EXPECT_DOUBLE_EQ(channel.time(), (96000.0 + static_cast<double>(rig.frames() - seekAt)) / 48000.0);
}

TEST_F(AudioChannelTest, DestroyingAChannelStopsItsVoiceAndLetsItsClipGo) {
    auto clip = RampClip(48000);
    // Watches the clip without keeping it alive. The test's own pointer is moved into the channel
    // below, so expiry shows when the audio side has let go.
    std::weak_ptr<AudioClip> watch = clip;
    auto doomed = std::make_unique<AudioChannel>(rig.mixer);
    rig.Step(kFrame, [&] {
        doomed->SetClip(std::move(clip));
        doomed->SetLoop(true);
        doomed->Play();
    });
    rig.Step(kFrame);
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 1);
    // The clip outlives its channel in stages: the voice fades out during the next step, the
    // report of that comes with the following render, and then the clip can be released.
    const int64_t destroyedAt = rig.Step(kFrame, [&] { doomed.reset(); });
    EXPECT_FALSE(watch.expired()) << "the audio thread may still read it";
    rig.Step(kFrame);
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 0);
    EXPECT_NE(rig.left(destroyedAt), 0.0f) << "fades out";
    EXPECT_EQ(rig.left(destroyedAt + rig.mixer->rampFrames()), 0.0f);
    EXPECT_FALSE(watch.expired()) << "read while it faded out; the report says so only at the next render";
    rig.Step(kFrame);
    EXPECT_TRUE(watch.expired());
}

// A frame that the game's clock counted only in part (a long stall) moves the looped channels
// that play back by the rest, crossfaded; a clip that plays once, a paused loop and one-shots
// go on as they were.
TEST(AudioChannel, ASkippedStretchMovesOnlyPlayingLoopsBack) {
    OfflineRig rig;
    AudioChannel looped(rig.mixer);
    AudioChannel once(rig.mixer);
    AudioChannel paused(rig.mixer);
    AudioChannel shots(rig.mixer);
    const int64_t start = rig.Step(kFrame, [&] {
        for (AudioChannel* c : {&looped, &paused}) {
            c->SetClip(RampClip(48000));
            c->SetLoop(true);
            c->Play();
        }
        once.SetClip(RampClip(480000));
        once.Play();
        // The impulse sits at frame 72000, 1.5 s after the start, so it is heard after the stall
        // and shows whether the one-shot was shifted.
        shots.PlayOneShot(ImpulseClip(96000, 72000, 0.5f));  // after the stall
    });
    rig.Step(kFrame, [&] { paused.Pause(); });
    rig.Run(0.2);
    const int64_t before = rig.frames();
    const int64_t loopedAt = looped.timeSamples();
    const int64_t pausedAt = paused.timeSamples();
    // Also confirms that the loop has not wrapped yet, as the position equals the frames rendered
    // since the start.
    ASSERT_EQ(loopedAt, before - start);

    constexpr double kStall = 1.25;
    // The game counts 1/3 s of the 1.25 s stall. The remaining 0.9167 s are 44000 frames.
    const int64_t skipped = std::llround((kStall - 1.0 / 3.0) * 48000);
    rig.clock += kStall;
    rig.device.OnFrameEnd(kStall, kStall - 1.0 / 3.0);
    const int64_t stall = std::llround(kStall * 48000);
    // The stall renders 60000 frames, so the loop ends up 60000 - 44000 = 16000 further on,
    // wrapped at 48000. Adding the length before the second modulo keeps a negative sum in range.
    EXPECT_EQ(looped.timeSamples(), ((loopedAt + stall - skipped) % 48000 + 48000) % 48000);
    EXPECT_EQ(once.timeSamples(), before - start + stall);
    EXPECT_EQ(paused.timeSamples(), pausedAt);
    rig.Run(0.1);
    // The sample checked next has to lie behind the crossfade, which lasts two ramps after the
    // stall.
    ASSERT_GT(start + 72000, before + stall + 2 * rig.mixer->rampFrames());
    // At output frame 72000 after the start the loop stands at 72000 - 44000 = 28000, the clip
    // played once at 72000, and the paused channel adds nothing.
    EXPECT_NEAR(rig.left(start + 72000), 0.5f + RampValue(72000 - skipped) + RampValue(72000), 1e-6)
        << "the one-shot's impulse where it always was, over both channels where they are";
}

TEST(AudioChannel, MoreChannelsThanTheMixerAllowsThrowAndFreedOnesComeBack) {
    AudioMixerSettings settings;
    settings.maxChannels = 2;
    OfflineRig rig(settings);
    auto a = std::make_unique<AudioChannel>(rig.mixer);
    AudioChannel b(rig.mixer);
    EXPECT_THROW(AudioChannel{rig.mixer}, std::length_error);
    // Destroying a channel does not free its place at once. The release travels to the audio side
    // with the next step, so a new channel is still refused until then.
    a.reset();
    EXPECT_THROW(AudioChannel{rig.mixer}, std::length_error) << "the audio thread has not let go yet";
    rig.Step(kFrame);  // publishes the release and renders past it
    EXPECT_NO_THROW(AudioChannel{rig.mixer});
}

TEST(AudioChannel, ManyShortLivedChannelsReuseTheirVoices) {
    AudioMixerSettings settings;
    settings.maxChannels = 6;  // three alive, three on their way back from the audio thread
    OfflineRig rig(settings);
    auto clip = RampClip(4800);
    for (int frame = 0; frame < 200; ++frame) {
        rig.Step(kFrame, [&] {
            // Lives inside the batch, so the three channels are started and destroyed within the
            // same frame. Growing the vector also relocates the channels already in it.
            std::vector<AudioChannel> channels;
            for (int i = 0; i < 3; ++i) {
                channels.emplace_back(rig.mixer);
                channels.back().SetClip(clip);
                channels.back().Play();
            }
        });
    }
    // Playing and destroying fell into one batch each time, so no voice may be left sounding. A
    // channel whose place came back too late would have thrown earlier.
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 0);
}

TEST(AudioChannel, MovedFromChannelReportsMisuse) {
    OfflineRig rig;
    AudioChannel original(rig.mixer);
    AudioChannel moved(std::move(original));
    ScopedLogCapture capture;
    original.Play();  // NOLINT(bugprone-use-after-move): the point of the test
    EXPECT_TRUE(capture.sink().Contains("moved from"));
    // Queries on a channel that was moved from still answer; it simply does not play.
    EXPECT_FALSE(original.isPlaying());
    // The new owner works as a normal channel, and Play is reflected by isPlaying without a step.
    moved.SetClip(RampClip(100));
    moved.Play();
    EXPECT_TRUE(moved.isPlaying());
}

}  // namespace
}  // namespace Engine
