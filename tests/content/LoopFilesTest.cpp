// Checks the generated sound loops against what the stage needs from them: every loop listed
// in the manifest is exactly 5 s at 48 kHz, joins itself without a click and leaves headroom;
// any seven loops of a theme (the stage has seven characters) played together at full volume
// do not clip; and the generator makes the same bytes every time it runs.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 48000;
constexpr int kLoopFrames = 240000;  // two bars at 96 beats per minute
constexpr int kStageCharacters = 7;
const double kMinusOneDbfs = std::pow(10.0, -1.0 / 20.0);
const double kMinusFortyDbfs = std::pow(10.0, -40.0 / 20.0);
constexpr double kLsb = 1.0 / 32768.0;

fs::path Resources() { return fs::path(MIXSTAGE_GENERATED_DIR) / "Resources"; }
fs::path ManifestPath() { return Resources() / "Sounds" / "sounds.json"; }

struct LoopFile {
    std::string theme;
    std::string id;
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    std::vector<std::vector<float>> channel;  // de-interleaved
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string bytes(file ? static_cast<size_t>(file.tellg()) : 0, '\0');
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Reads a sound file, or fails the calling test with the reason.
bool ReadLoop(const fs::path& path, LoopFile& loop) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path << ": " << sf_strerror(nullptr);
        return false;
    }
    loop.sampleRate = info.samplerate;
    loop.channels = info.channels;
    loop.frames = info.frames;
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * info.channels);
    if (sf_readf_float(file.get(), interleaved.data(), info.frames) != info.frames) {
        ADD_FAILURE() << "cannot read all frames of " << path;
        return false;
    }
    loop.channel.assign(info.channels, std::vector<float>(info.frames));
    for (int64_t i = 0; i < info.frames; ++i) {
        for (int c = 0; c < info.channels; ++c) {
            loop.channel[c][i] = interleaved[i * info.channels + c];
        }
    }
    return true;
}

double Peak(const LoopFile& loop) {
    double peak = 0.0;
    for (const auto& samples : loop.channel) {
        for (const float s : samples) {
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
        }
    }
    return peak;
}

double Dbfs(double gain) { return 20.0 * std::log10(std::max(gain, 1e-10)); }

// The manifest and every loop it lists, read once for all tests.
class LoopFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manifest_ = nlohmann::json::parse(ReadBytes(ManifestPath()), nullptr, false);
        loops_.clear();
        if (manifest_.is_discarded() || !manifest_.contains("themes")) {
            return;
        }
        for (const auto& theme : manifest_["themes"]) {
            for (const auto& sound : theme.value("sounds", nlohmann::json::array())) {
                LoopFile loop;
                loop.theme = theme.value("id", "");
                loop.id = sound.value("id", "");
                if (ReadLoop(Resources() / sound.value("file", ""), loop)) {
                    loops_.push_back(std::move(loop));
                }
            }
        }
    }

    void SetUp() override {
        ASSERT_FALSE(manifest_.is_discarded()) << "no readable manifest at " << ManifestPath();
        ASSERT_FALSE(loops_.empty()) << "the manifest lists no readable loop";
    }

    static std::vector<const LoopFile*> LoopsOf(const std::string& theme) {
        std::vector<const LoopFile*> found;
        for (const LoopFile& loop : loops_) {
            if (loop.theme == theme) {
                found.push_back(&loop);
            }
        }
        return found;
    }

    static nlohmann::json manifest_;
    static std::vector<LoopFile> loops_;
};

nlohmann::json LoopFiles::manifest_;
std::vector<LoopFile> LoopFiles::loops_;

TEST_F(LoopFiles, ManifestHasTwoThemesOfTwelveSoundsInTrayGroupOrder) {
    const std::vector<std::string> groups{"beats",  "beats",  "beats",  "bass_fx", "bass_fx", "bass_fx",
                                          "melody", "melody", "melody", "voice",   "voice",   "voice"};
    ASSERT_TRUE(manifest_["themes"].is_array());
    ASSERT_EQ(manifest_["themes"].size(), 2u);
    std::map<std::string, int> ids;
    std::map<std::string, int> folders;
    for (size_t t = 0; t < 2; ++t) {
        const auto& theme = manifest_["themes"][t];
        SCOPED_TRACE("theme " + std::to_string(t + 1));
        EXPECT_EQ(theme.value("id", ""), std::to_string(t + 1));
        for (const char* field : {"folder", "name", "mood", "key"}) {
            EXPECT_FALSE(theme.value(field, "").empty()) << field;
        }
        ++folders[theme.value("folder", "")];
        ASSERT_EQ(theme["sounds"].size(), groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            const auto& sound = theme["sounds"][i];
            const std::string id = sound.value("id", "");
            SCOPED_TRACE("tray place " + std::to_string(i) + " " + id);
            EXPECT_EQ(sound.value("group", ""), groups[i]);
            EXPECT_FALSE(id.empty());
            EXPECT_FALSE(sound.value("name", "").empty());
            ++ids[id];
            const std::string file = sound.value("file", "");
            EXPECT_EQ(file, "Sounds/" + theme.value("folder", "") + "/" + id + ".wav");
            EXPECT_TRUE(fs::is_regular_file(Resources() / file)) << file;
        }
    }
    for (const auto& [id, count] : ids) {
        EXPECT_EQ(count, 1) << "sound id " << id << " is used more than once";
    }
    EXPECT_EQ(folders.size(), 2u) << "each theme needs a folder of its own";
    EXPECT_EQ(loops_.size(), 24u) << "every listed file must be readable";
}

TEST_F(LoopFiles, EveryLoopIsExactlyFiveSecondsAt48kHz) {
    for (const LoopFile& loop : loops_) {
        SCOPED_TRACE(loop.id);
        EXPECT_EQ(loop.sampleRate, kSampleRate);
        EXPECT_EQ(loop.frames, kLoopFrames);
        EXPECT_EQ(loop.channels, manifest_.value("channels", 0));
    }
}

// A loop that was cut instead of wrapped jumps at the seam. The jump from the last frame to
// the first must be no larger than the loop's largest step anywhere, and, stricter, no larger
// than twice the steps in the 10 ms around the seam: a click stands out against the sound
// that surrounds it even in a loop full of drum hits.
TEST_F(LoopFiles, EveryLoopJoinsItselfWithoutAClick) {
    constexpr int kNear = kSampleRate / 100;
    for (const LoopFile& loop : loops_) {
        for (int c = 0; c < loop.channels; ++c) {
            SCOPED_TRACE(loop.id + " channel " + std::to_string(c));
            const std::vector<float>& x = loop.channel[c];
            const int64_t last = loop.frames - 1;
            const double seam = std::fabs(x[0] - x[last]);
            double largest = 0.0;
            double nearSeam = 0.0;
            for (int64_t i = 0; i < last; ++i) {
                const double step = std::fabs(x[i + 1] - x[i]);
                largest = std::max(largest, step);
                if (i < kNear || i >= last - kNear) {
                    nearSeam = std::max(nearSeam, step);
                }
            }
            EXPECT_LE(seam, largest);
            EXPECT_LE(seam, 2.0 * nearSeam + 2.0 * kLsb);
        }
    }
}

TEST_F(LoopFiles, EveryLoopPeaksBetweenMinusFortyAndMinusOneDbfs) {
    for (const LoopFile& loop : loops_) {
        const double peak = Peak(loop);
        EXPECT_LE(peak, kMinusOneDbfs) << loop.id << " peaks at " << Dbfs(peak) << " dBFS";
        EXPECT_GE(peak, kMinusFortyDbfs) << loop.id << " is nearly silent: " << Dbfs(peak) << " dBFS";
    }
}

// The largest sum that seven of `values` reach in either direction.
double LargestSumOfSeven(const float* values, int count) {
    double up = 0.0;
    double down = 0.0;
    int ups = 0;
    int downs = 0;
    for (int k = 0; k < count; ++k) {
        if (values[k] > 0.0f) {
            up += values[k];
            ++ups;
        } else {
            down -= values[k];
            ++downs;
        }
    }
    if (ups > kStageCharacters || downs > kStageCharacters) {
        std::vector<float> sorted(values, values + count);
        std::sort(sorted.begin(), sorted.end());
        up = 0.0;
        down = 0.0;
        for (int k = 0; k < kStageCharacters; ++k) {
            down -= std::min(0.0f, sorted[k]);
            up += std::max(0.0f, sorted[count - 1 - k]);
        }
    }
    return std::max(up, down);
}

// The stage plays at most seven loops of one theme, in phase. Rather than trying the seven
// loudest, take the worst case of every choice of seven: per frame and channel, the sum of
// the seven largest positive samples and of the seven most negative ones.
TEST_F(LoopFiles, AnySevenLoopsOfAThemeTogetherDoNotClip) {
    for (const char* theme : {"1", "2"}) {
        const std::vector<const LoopFile*> loops = LoopsOf(theme);
        ASSERT_GE(loops.size(), static_cast<size_t>(kStageCharacters)) << "theme " << theme;
        for (const LoopFile* loop : loops) {
            ASSERT_EQ(loop->frames, kLoopFrames) << loop->id;
            ASSERT_EQ(loop->channels, loops.front()->channels) << loop->id;
        }
        const int count = static_cast<int>(loops.size());
        double worst = 0.0;
        int64_t worstFrame = 0;
        std::vector<float> frame(count);
        for (int c = 0; c < loops.front()->channels; ++c) {
            for (int64_t i = 0; i < kLoopFrames; ++i) {
                for (int k = 0; k < count; ++k) {
                    frame[k] = loops[k]->channel[c][i];
                }
                const double sum = LargestSumOfSeven(frame.data(), count);
                if (sum > worst) {
                    worst = sum;
                    worstFrame = i;
                }
            }
        }
        EXPECT_LE(worst, 1.0) << "theme " << theme << ": seven loops reach " << Dbfs(worst) << " dBFS at frame "
                              << worstFrame;
    }
}

#ifdef MIXSTAGE_SOUNDGEN_EXE

// Every regular file under `root`, by path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

TEST(SoundGenerator, MakesTheSameBytesOnEveryRun) {
    const fs::path scratch = fs::temp_directory_path() / ("mixstage_soundgen_test_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    auto run = [&scratch](const std::string& name) {
        const std::string command =
            std::string("\"") + MIXSTAGE_SOUNDGEN_EXE + "\" --quiet \"" + (scratch / name).string() + "\"";
        return std::system(command.c_str());
    };
    auto second = std::async(std::launch::async, run, "b");
    const int first = run("a");
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second.get(), 0);

    const auto a = Tree(scratch / "a");
    const auto b = Tree(scratch / "b");
    fs::remove_all(scratch);

    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        const auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path << " is missing from the second run";
        EXPECT_TRUE(other->second == bytes) << path << " differs between two runs";
        // The files the other tests read are the ones this generator makes.
        const fs::path built = fs::path(MIXSTAGE_GENERATED_DIR) / path;
        ASSERT_TRUE(fs::is_regular_file(built)) << path << " is missing from the build";
        EXPECT_TRUE(ReadBytes(built) == bytes) << path << " in the build is stale";
    }
}

#endif

}  // namespace
