/*
 * Writes small signals through WavWriter into a temporary folder, loads the file again with
 * AudioClip::LoadFile and compares the samples. Float files must match exactly, 16-bit ones within
 * one step. The last two tests cover refusals, where a false return and the log carry the result.
 * A file is read back only after Close or the destructor has finished it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "Engine/Audio/WavWriter.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace AudioTest;

// Interleaved stereo, so 5000 frames give 10000 floats. The right side climbs by 1e-7 a frame, far
// finer than a 16-bit step, so an exact match shows that the floats were kept.
std::vector<float> TestSignal(int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(0.9f * std::sin(0.01f * i));
        s.push_back(-0.3f + 1e-7f * i);
    }
    return s;
}

TEST(WavWriter, FloatFilesHoldExactlyWhatWasWritten) {
    TempDir dir;
    const auto signal = TestSignal(5000);
    WavWriter writer(dir / "mix.wav", 48000);
    ASSERT_TRUE(writer.isOpen());
    // In blocks of different sizes, as a device hands them over.
    EXPECT_TRUE(writer.Write(std::span(signal).first(2 * 1234)));
    // The rest after 2468 floats is 7532, or 3766 frames: 1234 + 3766 = 5000.
    EXPECT_TRUE(writer.Write(std::span(signal).subspan(2 * 1234)));
    EXPECT_EQ(writer.framesWritten(), 5000);
    EXPECT_TRUE(writer.Close());

    auto clip = AudioClip::LoadFile(dir / "mix.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()), signal);
}

TEST(WavWriter, Pcm16FilesAreWithinOneStepAndClipBeyondFullScale) {
    TempDir dir;
    auto signal = TestSignal(1000);
    // The first frame is pushed out of range on both sides and checked on its own; the loop below
    // therefore starts at 2.
    signal[0] = 1.7f;
    signal[1] = -3.0f;
    {
        WavWriter writer(dir / "mix16.wav", 44100, 2, WavSampleFormat::Pcm16);
        writer.Write(signal);
    }  // finalised by the destructor
    auto clip = AudioClip::LoadFile(dir / "mix16.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 44100);
    ASSERT_EQ(clip->samples().size(), signal.size());
    EXPECT_NEAR(clip->samples()[0], 1.0f, 1.0 / 32768);
    EXPECT_NEAR(clip->samples()[1], -1.0f, 1.0 / 32768);
    for (size_t i = 2; i < signal.size(); ++i) ASSERT_NEAR(clip->samples()[i], signal[i], 1.0 / 32768) << i;
}

TEST(WavWriter, RecordsTheOfflineDeviceOutput) {
    TempDir dir;
    auto mixer = std::make_shared<AudioMixer>();
    auto writer = std::make_shared<WavWriter>(dir / "session.wav", mixer->sampleRate());
    OfflineAudioOptions options;
    options.keepSamples = true;
    options.sink = [writer](std::span<const float> block) { writer->Write(block); };
    OfflineAudioDevice device(mixer, options);
    device.Start();
    AudioChannel channel(mixer);
    channel.SetClip(RampClip(4800));
    channel.SetLoop(true);
    channel.Play();
    for (int i = 0; i < 30; ++i) device.OnFrameEnd(1.0 / 60.0);
    // Closed by hand because the sink's copy of the pointer keeps the writer alive, so its
    // destructor has not run yet.
    ASSERT_TRUE(writer->Close());

    auto clip = AudioClip::LoadFile(dir / "session.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), device.framesRendered());
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()), device.samples());
}

TEST(WavWriter, UnwritablePathIsAnErrorNamingTheFile) {
    TempDir dir;
    const auto path = dir / "no-such-folder" / "out.wav";
    // Set up before the writer, whose constructor already logs. The failed Write and Close must
    // add no second error.
    ScopedLogCapture capture;
    WavWriter writer(path, 48000);
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.Write(std::vector<float>{0.0f, 0.0f}));
    EXPECT_FALSE(writer.Close());
    const auto errors = capture.sink().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot write '" + path.string() + "'"), std::string::npos) << errors[0];
}

TEST(WavWriter, PartialFramesAreRefused) {
    TempDir dir;
    WavWriter writer(dir / "x.wav", 48000, 2);
    ScopedLogCapture capture;
    // Three floats are one and a half stereo frames; even the whole one is not counted.
    EXPECT_FALSE(writer.Write(std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(capture.sink().Contains("not whole frames"));
    EXPECT_EQ(writer.framesWritten(), 0);
}

}  // namespace
}  // namespace Engine
