#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "AudioTestSupport.h"
#include "Engine/Audio/WavWriter.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace AudioTest;

TEST(AudioClip, KnowsItsLayoutAndLength) {
    auto clip = AudioClip::FromSamples("pad", 44100, 2, std::vector<float>(2 * 22050, 0.1f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "pad");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 22050);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->samples().size(), 44100u);
}

struct BadLayout {
    const char* name;
    int rate;
    int channels;
    size_t samples;
    const char* error;
};

class FromSamplesRejects : public ::testing::TestWithParam<BadLayout> {};

TEST_P(FromSamplesRejects, WithAnErrorNamingTheClip) {
    const BadLayout& c = GetParam();
    ScopedLogCapture capture;
    EXPECT_EQ(AudioClip::FromSamples("odd", c.rate, c.channels, std::vector<float>(c.samples, 0.0f)), nullptr);
    const auto errors = capture.sink().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("clip 'odd'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(AudioClip, FromSamplesRejects,
                         ::testing::Values(BadLayout{"NoChannels", 48000, 0, 10, "0 channels"},
                                           BadLayout{"Surround", 48000, 6, 12, "6 channels"},
                                           BadLayout{"ZeroRate", 0, 1, 10, "sample rate"},
                                           BadLayout{"Empty", 48000, 1, 0, "no samples"},
                                           BadLayout{"HalfAFrame", 48000, 2, 7, "whole number of frames"}),
                         CaseName{});

TEST(AudioClip, NonFiniteSamplesBecomeSilenceWithAWarning) {
    ScopedLogCapture capture;
    auto clip = AudioClip::FromSamples("hot", 48000, 1,
                                       {0.5f, std::numeric_limits<float>::quiet_NaN(),
                                        -std::numeric_limits<float>::infinity(), 0.25f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()),
              (std::vector<float>{0.5f, 0.0f, 0.0f, 0.25f}));
    EXPECT_TRUE(capture.sink().Contains("clip 'hot' had 2 non-finite samples"));
}

TEST(AudioClip, LoadsAWavFileNamedAfterItsStem) {
    TempDir dir;
    const auto path = dir / "kick_01.wav";
    {
        WavWriter writer(path, 22050, 1);
        writer.Write(std::vector<float>{0.0f, 0.5f, -0.5f, 0.25f});
    }
    auto clip = AudioClip::LoadFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "kick_01");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()),
              (std::vector<float>{0.0f, 0.5f, -0.5f, 0.25f}));
}

struct BadFile {
    const char* name;
    void (*make)(const std::filesystem::path&);
    const char* error;
};

class LoadFileRejects : public ::testing::TestWithParam<BadFile> {};

TEST_P(LoadFileRejects, WithAnErrorNamingTheFile) {
    TempDir dir;
    const auto path = dir / "sound.wav";
    GetParam().make(path);
    ScopedLogCapture capture;
    EXPECT_EQ(AudioClip::LoadFile(path), nullptr);
    const auto errors = capture.sink().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'" + path.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    AudioClip, LoadFileRejects,
    ::testing::Values(
        BadFile{"Missing", [](const std::filesystem::path&) {}, "cannot load"},
        BadFile{"Garbage",
                [](const std::filesystem::path& p) { std::ofstream(p) << "RIFF? not really, just text pretending"; },
                "cannot load"},
        BadFile{"Empty", [](const std::filesystem::path& p) { std::ofstream{p}; }, "cannot load"},
        BadFile{"ThreeChannels",
                [](const std::filesystem::path& p) {
                    WavWriter writer(p, 48000, 3);
                    writer.Write(std::vector<float>(30, 0.1f));
                },
                "3 channels"},
        BadFile{"NoFrames", [](const std::filesystem::path& p) { WavWriter writer(p, 48000, 2); }, "no samples"}),
    CaseName{});

}  // namespace
}  // namespace Engine
