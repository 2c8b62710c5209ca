/*
 * Turns finished sounds into files on disk. Both WriteWav overloads hand a left and a right float
 * channel to WriteFrames, which converts them to 16-bit samples, interleaves them and writes them
 * through libsndfile. WriteManifest describes the same sounds as JSON and takes its file entries
 * from the path functions, so a WAV has to be saved under the path those functions give for the
 * manifest to point at it.
 */
#include "tools/soundgen/Output.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tools::SoundGen {
namespace {

// Full scale is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767, so -32768 does not occur.
// Louder samples clip instead of wrapping round: 1.5 rounds to 49151 and is held at 32767.
int16_t Quantize(float sample) {
    const long value = std::lround(static_cast<double>(sample) * 32767.0);
    return static_cast<int16_t>(std::clamp(value, -32767L, 32767L));
}

// unique_ptr runs this only for a non-null handle, so a failed sf_open closes nothing, while a
// throw during writing still closes the file.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::string SoundPath(const ThemeLoops& theme, const SoundLoop& sound) {
    return "Sounds/" + theme.folder + "/" + sound.id + ".wav";
}

std::string InterfacePath(const InterfaceSound& sound) { return "Sounds/Interface/" + sound.id + ".wav"; }

std::string MusicPath(const MusicTrack& track) { return "Sounds/Music/" + track.id + ".wav"; }

namespace {

// Writes frames of interleaved left and right samples, `repeats` times over.
void WriteFrames(const std::filesystem::path& path, const std::vector<float>& left, const std::vector<float>& right,
                 int repeats) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) {
        // With no handle to ask, libsndfile reports the error of the failed open through a null
        // one.
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    }
    // The left channel sets the length. A shorter right channel is padded with silence below, and
    // a longer one is cut.
    const sf_count_t count = static_cast<sf_count_t>(left.size());
    std::vector<int16_t> frames(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        frames[2 * i] = Quantize(left[i]);
        frames[2 * i + 1] = Quantize(i < right.size() ? right[i] : 0.0f);
    }
    // The samples are converted once and the same block is written each time, so all passes are
    // identical.
    for (int pass = 0; pass < repeats; ++pass) {
        // The count is in frames, not single samples, hence the comparison with count and not with
        // the vector's size, which is twice that.
        if (sf_writef_short(file.get(), frames.data(), count) != count) {
            throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(file.get()));
        }
    }
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Loop& loop, int repeats) {
    WriteFrames(path, loop.Left(), loop.Right(), repeats);
}

void WriteWav(const std::filesystem::path& path, const Synths::StereoSound& sound) {
    WriteFrames(path, sound.left, sound.right, 1);
}

void WriteManifest(const std::filesystem::path& path, const std::vector<ThemeLoops>& themes,
                   const std::vector<InterfaceSound>& interfaceSounds, const std::vector<MusicTrack>& music) {
    nlohmann::ordered_json manifest;
    manifest["sample_rate"] = kSampleRate;
    manifest["channels"] = 2;
    manifest["sample_format"] = "pcm_16";
    manifest["beats_per_minute"] = kBeatsPerMinute;
    manifest["beats_per_loop"] = kBeatsPerLoop;
    // Stated once for the theme loops, whose entries carry no length; each music track below gives
    // its own tempo and frame count.
    manifest["loop_frames"] = kLoopFrames;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ThemeLoops& theme : themes) {
        nlohmann::ordered_json entry;
        entry["id"] = theme.id;
        entry["folder"] = theme.folder;
        entry["name"] = theme.name;
        entry["mood"] = theme.mood;
        entry["key"] = theme.key;
        entry["progression"] = theme.progression;
        nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
        for (const SoundLoop& sound : theme.sounds) {
            // The JSON library reads a list of pairs that start with strings as an object, not as
            // an array of arrays.
            sounds.push_back({{"id", sound.id},
                              {"name", sound.name},
                              {"group", GroupKey(sound.group)},
                              {"file", SoundPath(theme, sound)}});
        }
        entry["sounds"] = std::move(sounds);
        list.push_back(std::move(entry));
    }
    manifest["themes"] = std::move(list);

    nlohmann::ordered_json oneShots = nlohmann::ordered_json::array();
    for (const InterfaceSound& sound : interfaceSounds) {
        oneShots.push_back({{"id", sound.id},
                            {"name", sound.name},
                            {"frames", sound.sound.left.size()},
                            {"file", InterfacePath(sound)}});
    }
    manifest["interface"] = std::move(oneShots);
    nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
    for (const MusicTrack& track : music) {
        tracks.push_back({{"id", track.id},
                          {"name", track.name},
                          {"mood", track.mood},
                          {"key", track.key},
                          {"progression", track.progression},
                          {"beats_per_minute", track.beatsPerMinute},
                          {"bars", track.bars},
                          {"loop_frames", track.loop.Frames()},
                          {"file", MusicPath(track)}});
    }
    manifest["music"] = std::move(tracks);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << manifest.dump(2) << '\n';
    // Closing flushes the buffer, so the test has to come afterwards; it then covers a failed
    // open, write or flush at once.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace Tools::SoundGen
