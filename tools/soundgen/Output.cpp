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

int16_t Quantize(float sample) {
    const long value = std::lround(static_cast<double>(sample) * 32767.0);
    return static_cast<int16_t>(std::clamp(value, -32767L, 32767L));
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::string SoundPath(const ThemeLoops& theme, const SoundLoop& sound) {
    return "Sounds/" + theme.folder + "/" + sound.id + ".wav";
}

void WriteWav(const std::filesystem::path& path, const Loop& loop, int repeats) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    }
    std::vector<int16_t> frames(static_cast<size_t>(kLoopFrames) * 2);
    for (int i = 0; i < kLoopFrames; ++i) {
        frames[2 * i] = Quantize(loop.Left()[i]);
        frames[2 * i + 1] = Quantize(loop.Right()[i]);
    }
    for (int pass = 0; pass < repeats; ++pass) {
        if (sf_writef_short(file.get(), frames.data(), kLoopFrames) != kLoopFrames) {
            throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(file.get()));
        }
    }
}

void WriteManifest(const std::filesystem::path& path, const std::vector<ThemeLoops>& themes) {
    nlohmann::ordered_json manifest;
    manifest["sample_rate"] = kSampleRate;
    manifest["channels"] = 2;
    manifest["sample_format"] = "pcm_16";
    manifest["beats_per_minute"] = kBeatsPerMinute;
    manifest["beats_per_loop"] = kBeatsPerLoop;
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
            sounds.push_back({{"id", sound.id},
                              {"name", sound.name},
                              {"group", GroupKey(sound.group)},
                              {"file", SoundPath(theme, sound)}});
        }
        entry["sounds"] = std::move(sounds);
        list.push_back(std::move(entry));
    }
    manifest["themes"] = std::move(list);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << manifest.dump(2) << '\n';
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace Tools::SoundGen
