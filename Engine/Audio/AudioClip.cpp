#include "Engine/Audio/AudioClip.h"

#include <sndfile.h>

#include <cmath>

#include "Engine/Log/Log.h"

namespace Engine {
namespace {

constexpr int kMaxSampleRate = 384000;
// Ten minutes of stereo at the highest rate: far beyond any game sound, and it keeps a
// damaged header that claims billions of frames from making us allocate them.
constexpr int64_t kMaxSamples = int64_t{kMaxSampleRate} * 2 * 600;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Returns an error text, or empty when the layout is usable.
std::string CheckLayout(int sampleRate, int channels, int64_t sampleCount) {
    if (channels != 1 && channels != 2)
        return "has " + std::to_string(channels) + " channels (only 1 or 2 are supported)";
    if (sampleRate < 1 || sampleRate > kMaxSampleRate)
        return "has an unsupported sample rate of " + std::to_string(sampleRate) + " Hz";
    if (sampleCount <= 0) return "has no samples";
    if (sampleCount % channels != 0) return "is not a whole number of frames";
    if (sampleCount > kMaxSamples) return "is too long (" + std::to_string(sampleCount) + " samples)";
    return {};
}

// A NaN in a clip would poison the master stage's gain for good, so it never gets that far.
void ReplaceNonFinite(std::vector<float>& samples, const std::string& name) {
    size_t replaced = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++replaced;
        }
    }
    if (replaced > 0)
        Log::Warning("Audio: clip '" + name + "' had " + std::to_string(replaced) +
                     " non-finite samples, replaced by silence");
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::shared_ptr<const std::vector<float>> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frameCount_(static_cast<int64_t>(samples->size()) / channels),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> interleaved) {
    const std::string error = CheckLayout(sampleRate, channels, static_cast<int64_t>(interleaved.size()));
    if (!error.empty()) {
        Log::Error("Audio: clip '" + name + "' " + error);
        return nullptr;
    }
    ReplaceNonFinite(interleaved, name);
    auto shared = std::make_shared<const std::vector<float>>(std::move(interleaved));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(shared)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.string().c_str(), SFM_READ, &info));
    if (!file) {
        Log::Error("Audio: cannot load " + Quoted(path) + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    const std::string error = CheckLayout(info.samplerate, info.channels, int64_t{info.frames} * info.channels);
    if (!error.empty()) {
        Log::Error("Audio: cannot load " + Quoted(path) + ": the sound " + error);
        return nullptr;
    }

    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file.get(), samples.data(), info.frames);
    if (read <= 0) {
        Log::Error("Audio: cannot load " + Quoted(path) + ": " + sf_strerror(file.get()));
        return nullptr;
    }
    if (read < info.frames) {
        Log::Warning("Audio: " + Quoted(path) + " is truncated: read " + std::to_string(read) + " of " +
                     std::to_string(info.frames) + " frames");
        samples.resize(static_cast<size_t>(read * info.channels));
    }
    return FromSamples(path.stem().string(), info.samplerate, info.channels, std::move(samples));
}

}  // namespace Engine
