/*
 * Checks how audio clips are built, from samples in memory or from a WAV file, and which input is
 * refused. The file tests create their input in a temporary directory, and decoding is judged
 * against what libsndfile reads from the very same file rather than against the values written.
 * Refused input has to give a null clip and exactly one logged error that names the clip or path,
 * so the log capture must be in place before the call under test.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "AudioTestSupport.h"
#include "Engine/Audio/WavWriter.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace AudioTest;

TEST(AudioClip, KnowsItsLayoutAndLength) {
    // The vector holds interleaved floats, so 2 * 22050 of them in two channels make 22050 frames,
    // and 22050 / 44100 is half a second. samples() counts floats, not frames.
    auto clip = AudioClip::FromSamples("pad", 44100, 2, std::vector<float>(2 * 22050, 0.1f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "pad");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 22050);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->samples().size(), 44100u);
}

// One layout that must be refused, with a piece of the error text that tells this refusal from the
// others.
struct BadLayout {
    const char* name;
    int rate;
    int channels;
    // Counts floats, not frames: 7 of them in two channels are three frames and one left over.
    size_t samples;
    const char* error;
};

class FromSamplesRejects : public ::testing::TestWithParam<BadLayout> {};

TEST_P(FromSamplesRejects, WithAnErrorNamingTheClip) {
    const BadLayout& c = GetParam();
    ScopedLogCapture capture;
    EXPECT_EQ(AudioClip::FromSamples("odd", c.rate, c.channels, std::vector<float>(c.samples, 0.0f)), nullptr);
    const auto errors = capture.sink().Texts(LogLevel::Error);
    // Stops the test here unless there is exactly one error, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("clip 'odd'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
}

// Each row is meant to trip one rule only. The six-channel row, for instance, has 12 samples,
// which are two whole frames, so only the channel count is left to object to.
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
    // The bad samples are replaced where they stand, so the clip keeps its four samples and its
    // timing. A NaN left in would fail this too, since NaN never equals itself.
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()),
              (std::vector<float>{0.5f, 0.0f, 0.0f, 0.25f}));
    EXPECT_TRUE(capture.sink().Contains("clip 'hot' had 2 non-finite samples"));
}

TEST(AudioClip, LoadsAWavFileNamedAfterItsStem) {
    TempDir dir;
    const auto path = dir / "kick_01.wav";
    {
        // The inner block destroys the writer before the clip is loaded, so the file is finished
        // by then.
        WavWriter writer(path, 22050, 1);
        // These values are exact in binary floating point, which lets the test compare them
        // without a tolerance.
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

// What libsndfile makes of a file when asked for floats: the samples every clip has always had.
std::vector<float> SndFileSamples(const std::filesystem::path& path) {
    // libsndfile wants the format field zeroed before a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    // An empty result stands for a file libsndfile cannot open; callers test for it.
    if (!file) return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // The read counts frames and may come up short, so the vector is cut to what arrived;
    // otherwise its zero-filled tail would pass for samples. The clamp keeps a negative count from
    // turning into a huge size.
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0) * info.channels));
    return samples;
}

// Spread over the whole of a format's range, ends included, in an order that is not monotonic.
int32_t Spread(int64_t i, int64_t count, int64_t lowest, int64_t highest) {
    // 7919 is prime, so unless count is a multiple of it the steps visit each of 0 to count - 1
    // once. With 65536 samples from -32768 to 32767 the result is simply lowest + step, so every
    // 16-bit value occurs once: i = 0 gives -32768 and i = 1 gives -24849.
    const int64_t step = (i * 7919) % count;
    // The product needs 64 bits, as the full int32 range times a step is far beyond 32. Count must
    // be at least 2, or this divides by zero.
    return static_cast<int32_t>(lowest + (highest - lowest) * step / (count - 1));
}

struct WavCase {
    const char* name;
    int format;  // libsndfile's major | minor format
    int channels;
    int64_t frames;
    int64_t chopBytes;      // cut off the end of the file, as a copy that did not finish
    bool withTitle = false;  // a text chunk written after the samples
};

// Returns void because ASSERT_NE needs that. A failed assertion leaves only this function, so the
// caller goes on and has to notice the missing file itself.
void WriteWav(const std::filesystem::path& path, const WavCase& c) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = c.channels;
    info.format = c.format;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    if (c.withTitle) sf_set_string(file, SF_STR_TITLE, "a title that makes a chunk");
    // The write calls below count single items, not frames, hence the product with the channels.
    const int64_t count = c.frames * c.channels;
    // Only the sample encoding matters here, so the mask drops the container and an extensible
    // file is filled like a plain one.
    switch (c.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_FLOAT: {
            std::vector<float> s(static_cast<size_t>(count));
            // Runs from -1.5 to 1.5, past full scale, so a reader that clipped floats would be
            // caught.
            for (int64_t i = 0; i < count; ++i)
                s[static_cast<size_t>(i)] = static_cast<float>(Spread(i, count, -1500000, 1500000)) / 1000000.0f;
            s[0] = 1e-40f;  // a denormal stays one
            EXPECT_EQ(sf_write_float(file, s.data(), count), count);
            break;
        }
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_U8: {
            // libsndfile takes ints as full-scale 32-bit values and keeps the upper bits that the
            // format has room for, so one spread serves both 24 and 8 bits.
            std::vector<int> s(static_cast<size_t>(count));
            for (int64_t i = 0; i < count; ++i) s[static_cast<size_t>(i)] = Spread(i, count, INT32_MIN, INT32_MAX);
            EXPECT_EQ(sf_write_int(file, s.data(), count), count);
            break;
        }
        default: {
            std::vector<short> s(static_cast<size_t>(count));
            for (int64_t i = 0; i < count; ++i) s[static_cast<size_t>(i)] = static_cast<short>(Spread(i, count, -32768, 32767));
            EXPECT_EQ(sf_write_short(file, s.data(), count), count);
            break;
        }
    }
    sf_close(file);
    // Cutting after the close leaves the header claiming the full length. Taking 3 bytes from 3000
    // stereo 16-bit frames leaves 11997 bytes: 2999 frames and one stray byte.
    if (c.chopBytes > 0) std::filesystem::resize_file(path, std::filesystem::file_size(path) - static_cast<uintmax_t>(c.chopBytes));
}

class LoadFileDecodes : public ::testing::TestWithParam<WavCase> {};

TEST_P(LoadFileDecodes, ToTheSamplesLibsndfileReads) {
    const WavCase& c = GetParam();
    TempDir dir;
    const auto path = dir / "loop.wav";
    WriteWav(path, c);
    // Read after any cut, so for a truncated file this is already the shortened result.
    const std::vector<float> expected = SndFileSamples(path);
    // Without this, two empty results would agree and the test would prove nothing.
    ASSERT_FALSE(expected.empty());
    auto clip = AudioClip::LoadFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_EQ(clip->channels(), c.channels);
    // Sizes must match before the byte comparison, which would otherwise read past the end of the
    // shorter buffer.
    ASSERT_EQ(clip->samples().size(), expected.size());
    // Bit for bit: a clip's samples never changed with how it is read.
    EXPECT_EQ(std::memcmp(clip->samples().data(), expected.data(), expected.size() * sizeof(float)), 0);
    // Shows that the cut really cost frames, so a truncated case cannot pass as a whole file.
    if (c.chopBytes > 0) {
        EXPECT_LT(clip->frameCount(), c.frames);
    }
}

// The container half of a format; it is combined with an encoding below. The extensible row names
// its own container instead.
constexpr int kWav = SF_FORMAT_WAV;
INSTANTIATE_TEST_SUITE_P(
    AudioClip, LoadFileDecodes,
    ::testing::Values(WavCase{"Pcm16MonoEveryValue", kWav | SF_FORMAT_PCM_16, 1, 65536, 0},
                      WavCase{"Pcm16Stereo", kWav | SF_FORMAT_PCM_16, 2, 40001, 0},
                      WavCase{"Pcm16StereoTitled", kWav | SF_FORMAT_PCM_16, 2, 3000, 0, true},
                      WavCase{"Pcm16StereoTruncated", kWav | SF_FORMAT_PCM_16, 2, 3000, 3},
                      WavCase{"Pcm16MonoExtensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 1, 3000, 0},
                      WavCase{"Pcm24Stereo", kWav | SF_FORMAT_PCM_24, 2, 3000, 0},
                      WavCase{"Pcm24MonoTruncated", kWav | SF_FORMAT_PCM_24, 1, 3000, 5},
                      WavCase{"Unsigned8Mono", kWav | SF_FORMAT_PCM_U8, 1, 3000, 0},
                      WavCase{"FloatMono", kWav | SF_FORMAT_FLOAT, 1, 3000, 0},
                      WavCase{"FloatStereo", kWav | SF_FORMAT_FLOAT, 2, 20000, 0},
                      WavCase{"FloatStereoTruncated", kWav | SF_FORMAT_FLOAT, 2, 3000, 6}),
    CaseName{});

// A header that claims more samples than the file holds must not make the fast reader trust it.
TEST(AudioClip, LoadsNoMoreThanADataChunkThatOverstatesItsSize) {
    TempDir dir;
    const auto path = dir / "long.wav";
    WriteWav(path, WavCase{"", kWav | SF_FORMAT_PCM_16, 2, 1000, 0});
    {
        // Opening for both reading and writing keeps the contents, so only the four size bytes
        // change and the file stays as long as it was.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), {});
        const auto at = bytes.find("data");
        ASSERT_NE(at, std::string::npos);
        const unsigned char huge[4] = {0x00, 0x00, 0x00, 0x7f};
        // The size follows the four-letter chunk tag, low byte first, so it becomes 0x7f000000,
        // about two billion bytes, where 1000 stereo 16-bit frames take 4000. The seek is also
        // what allows the stream to switch from reading to writing.
        f.seekp(static_cast<std::streamoff>(at + 4));
        f.write(reinterpret_cast<const char*>(huge), 4);
    }
    ScopedLogCapture capture;
    auto clip = AudioClip::LoadFile(path);
    const std::vector<float> expected = SndFileSamples(path);
    // Whether such a file can be opened is left to libsndfile; the clip has to follow it either
    // way, with null or with the same samples.
    if (expected.empty()) {
        EXPECT_EQ(clip, nullptr);
    } else {
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()), expected);
    }
}

struct BadFile {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(const std::filesystem::path&);
    const char* error;
};

class LoadFileRejects : public ::testing::TestWithParam<BadFile> {};

TEST_P(LoadFileRejects, WithAnErrorNamingTheFile) {
    TempDir dir;
    const auto path = dir / "sound.wav";
    // Runs before the capture starts, so nothing logged while making the file is counted as a load
    // error.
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
                    // 30 floats are ten whole frames of three channels, leaving the channel count
                    // as the only objection.
                    WavWriter writer(p, 48000, 3);
                    writer.Write(std::vector<float>(30, 0.1f));
                },
                "3 channels"},
        BadFile{"NoFrames", [](const std::filesystem::path& p) { WavWriter writer(p, 48000, 2); }, "no samples"}),
    CaseName{});

}  // namespace
}  // namespace Engine
