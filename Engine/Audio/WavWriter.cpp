/*
 * Opens the sound file in the constructor, appends whole frames with Write and finishes the file
 * in Close. The owning pointer file_ doubles as the open state: it stays empty when the
 * constructor gives up, and a short write or Close empties it, after which Write and Close return
 * false.
 */
#include "Engine/Audio/WavWriter.h"

#include <sndfile.h>

#include <string>

#include "Engine/Log/Log.h"

namespace Engine {

void WavWriter::Closer::operator()(void* file) const { sf_close(static_cast<SNDFILE*>(file)); }

WavWriter::WavWriter(std::filesystem::path path, int sampleRate, int channels, WavSampleFormat format)
    : path_(std::move(path)), channels_(channels) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (format == WavSampleFormat::Float32 ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
    if (channels < 1 || sampleRate < 1 || !sf_format_check(&info)) {
        Log::Error("Audio: cannot write '" + path_.string() + "': unsupported layout (" + std::to_string(channels) +
                   " channels at " + std::to_string(sampleRate) + " Hz)");
        return;
    }
    SNDFILE* file = sf_open(path_.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        // There is no handle after a failed open, so the null argument asks libsndfile for the
        // error of that open.
        Log::Error("Audio: cannot write '" + path_.string() + "': " + sf_strerror(nullptr));
        return;
    }
    // Without this libsndfile wraps values beyond full scale around instead of clipping them.
    if (format == WavSampleFormat::Pcm16) sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    file_.reset(file);
}

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Write(std::span<const float> interleaved) {
    // An open file also means channels_ is at least 1, as the constructor checked, so the
    // divisions below cannot be by zero.
    if (!file_) return false;
    // With 2 channels, 7 samples are refused whole and the file stays open, while 8 samples make 4
    // frames.
    if (interleaved.size() % static_cast<size_t>(channels_) != 0) {
        Log::Error("Audio: writing '" + path_.string() + "': " + std::to_string(interleaved.size()) +
                   " samples are not whole frames of " + std::to_string(channels_) + " channels");
        return false;
    }
    const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels_));
    auto* file = static_cast<SNDFILE*>(file_.get());
    const sf_count_t written = sf_writef_float(file, interleaved.data(), frames);
    framesWritten_ += written;
    if (written != frames) {
        Log::Error("Audio: writing '" + path_.string() + "' failed: " + sf_strerror(file));
        // Closes the file only after the message above has read the error from its handle.
        file_.reset();
        return false;
    }
    return true;
}

bool WavWriter::Close() {
    if (!file_) return false;
    // Released, not reset, because Closer drops the result of sf_close and this method has to
    // report it.
    auto* file = static_cast<SNDFILE*>(file_.release());
    sf_write_sync(file);
    const int error = sf_close(file);
    if (error != 0) {
        Log::Error("Audio: finishing '" + path_.string() + "' failed: " + sf_error_number(error));
        return false;
    }
    return true;
}

}  // namespace Engine
