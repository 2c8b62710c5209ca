#include "Engine/Audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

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
    // Almost every clip is clean: one pass the compiler can vectorise says so, and only a clip
    // that has a bad sample pays for the counting pass.
    unsigned bad = 0;
    for (const float s : samples) bad |= !(std::fabs(s) <= std::numeric_limits<float>::max());
    if (bad == 0) return;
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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    bool alwaysFinite = false;  // converted from integers, so there is nothing to scan for
    std::vector<float> samples;
};

uint32_t U32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The game's own sounds are plain 16-bit or float WAVs, and libsndfile spends tens of
// instructions a sample on them (a call and a format switch per small block), which made
// entering a scene with many loops stall for a frame. This reads exactly that layout straight
// into floats. Anything it does not fully recognise — another encoding, an extensible format,
// chunks it does not know, a truncated or odd-sized data chunk — returns none, so libsndfile
// still decides every other file and every error message. The conversion is libsndfile's own:
// a 16-bit sample times 2^-15, which is exact in float, and float samples copied as they are.
std::optional<Decoded> ReadPlainWav(const std::filesystem::path& path) {
    if constexpr (std::endian::native != std::endian::little) return std::nullopt;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) return std::nullopt;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;

    unsigned char head[12];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return std::nullopt;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return std::nullopt;

    // A data chunk reaching past what the RIFF header claims is a damaged file: libsndfile's call.
    const uint64_t end = std::min<uint64_t>(fileSize, uint64_t{U32(head + 4)} + 8);
    uint64_t offset = sizeof head;
    std::optional<Decoded> out;
    int bytesPerSample = 0;
    bool isFloat = false;
    for (;;) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, sizeof chunk, file.get()) != sizeof chunk) return std::nullopt;
        const uint64_t size = U32(chunk + 4);
        offset += sizeof chunk;
        if (offset > end || size > end - offset) return std::nullopt;  // truncated: libsndfile's rules apply
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (out || (size != 16 && size != 18)) return std::nullopt;
            unsigned char fmt[18];
            if (std::fread(fmt, 1, size, file.get()) != size) return std::nullopt;
            const uint16_t tag = U16(fmt), channels = U16(fmt + 2), blockAlign = U16(fmt + 12),
                           bits = U16(fmt + 14);
            const uint32_t rate = U32(fmt + 4), byteRate = U32(fmt + 8);
            if (tag == 1 && bits == 16) {
                bytesPerSample = 2;
            } else if (tag == 3 && bits == 32) {
                bytesPerSample = 4;
                isFloat = true;
            } else {
                return std::nullopt;
            }
            if (channels != 1 && channels != 2) return std::nullopt;
            if (rate < 1 || rate > static_cast<uint32_t>(kMaxSampleRate)) return std::nullopt;
            if (blockAlign != channels * bytesPerSample || byteRate != rate * blockAlign) return std::nullopt;
            out.emplace();
            out->sampleRate = static_cast<int>(rate);
            out->channels = channels;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!out || size == 0 || size % static_cast<uint64_t>(out->channels * bytesPerSample) != 0)
                return std::nullopt;
            const uint64_t count = size / static_cast<uint64_t>(bytesPerSample);
            if (count > static_cast<uint64_t>(kMaxSamples)) return std::nullopt;
            out->samples.resize(static_cast<size_t>(count));
            out->alwaysFinite = !isFloat;
            float* dst = out->samples.data();
            if (isFloat) {
                if (std::fread(dst, 4, static_cast<size_t>(count), file.get()) != count) return std::nullopt;
                return out;
            }
            std::array<int16_t, 16384> block;
            for (uint64_t done = 0; done < count;) {
                const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), count - done));
                if (std::fread(block.data(), 2, n, file.get()) != n) return std::nullopt;
                for (size_t i = 0; i < n; ++i) dst[done + i] = static_cast<float>(block[i]) * (1.0f / 32768.0f);
                done += n;
            }
            return out;
        } else if (std::memcmp(chunk, "fact", 4) == 0 || std::memcmp(chunk, "PEAK", 4) == 0 ||
                   std::memcmp(chunk, "LIST", 4) == 0 || std::memcmp(chunk, "JUNK", 4) == 0) {
            const uint64_t padded = size + (size & 1);
            if (padded > end - offset) return std::nullopt;
            if (std::fseek(file.get(), static_cast<long>(padded), SEEK_CUR) != 0) return std::nullopt;
            offset += padded;
            continue;
        } else {
            return std::nullopt;
        }
        offset += size;
    }
}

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
    if (auto plain = ReadPlainWav(path)) {
        if (!plain->alwaysFinite)
            return FromSamples(path.stem().string(), plain->sampleRate, plain->channels, std::move(plain->samples));
        // The reader checked the layout against the same limits as FromSamples.
        auto shared = std::make_shared<const std::vector<float>>(std::move(plain->samples));
        return std::shared_ptr<AudioClip>(
            new AudioClip(path.stem().string(), plain->sampleRate, plain->channels, std::move(shared)));
    }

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
