// A decoded sound: interleaved float samples at the clip's own rate, shared by every voice
// that plays it. Immutable after creation, so the audio thread may read it without locks
// while the main thread keeps it alive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // Decodes a sound file (WAV, and whatever else libsndfile reads) into a clip named after
    // the file's stem. Returns null and logs an error naming the file when it cannot.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);

    // Wraps interleaved samples (frames × channels). Returns null and logs an error for a
    // channel count other than 1 or 2, a rate outside 1 Hz–384 kHz, an empty buffer or one
    // that is not a whole number of frames. Non-finite samples are replaced by silence.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> interleaved);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frameCount() const { return frameCount_; }
    double length() const { return static_cast<double>(frameCount_) / sampleRate_; }

    // Interleaved samples, frameCount() × channels().
    std::span<const float> samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::shared_ptr<const std::vector<float>> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    int64_t frameCount_;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace Engine
