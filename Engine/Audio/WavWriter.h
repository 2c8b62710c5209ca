// Writes interleaved float audio (the mixer's output) to a WAV file through libsndfile, as
// 32-bit float by default, so a recording holds exactly the samples that were mixed, or as
// 16-bit PCM (clipped to [-1, 1]) for smaller files. The file is finalised by Close() or the
// destructor; failures are logged with the file name and leave the writer closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace Engine {

enum class WavSampleFormat { Float32, Pcm16 };

class WavWriter {
public:
    WavWriter(std::filesystem::path path, int sampleRate, int channels = 2,
              WavSampleFormat format = WavSampleFormat::Float32);
    ~WavWriter();

    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    int64_t framesWritten() const { return framesWritten_; }

    // Interleaved samples, a whole number of frames. False when closed or on failure.
    bool Write(std::span<const float> interleaved);
    // Finalises the header. False if the file could not be completed.
    bool Close();

private:
    struct Closer {
        void operator()(void* file) const;
    };

    std::filesystem::path path_;
    int channels_;
    std::unique_ptr<void, Closer> file_;
    int64_t framesWritten_ = 0;
};

}  // namespace Engine
