#include "Engine/Audio/AudioVoice.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

void AudioVoice::ApplySync_audio_thread(const AudioCommand& command) {
    oneShot_ = false;
    if (state_ == AudioVoiceState::Idle) state_ = AudioVoiceState::Stopped;
    if (command.clipChanged) {
        clip_ = command.clip;
        position_ = 0;
        fraction_ = 0;
    }
    gain_ = command.gain;
    mute_ = command.mute;
    loop_ = command.loop;
    if (command.seek) {
        // The main thread checked the range; this only keeps a bad value from reading outside.
        position_ = (command.seekFrame >= 0 && command.seekFrame < clip_.frameCount) ? command.seekFrame : 0;
        fraction_ = 0;
    }

    const bool hasClip = clip_.data != nullptr && clip_.frameCount > 0;
    switch (command.op) {
    case AudioStateOp::Keep: break;
    case AudioStateOp::SetPlaying: state_ = hasClip ? AudioVoiceState::Playing : AudioVoiceState::Stopped; break;
    case AudioStateOp::SetPaused: state_ = hasClip ? AudioVoiceState::Paused : AudioVoiceState::Stopped; break;
    case AudioStateOp::SetStopped: state_ = AudioVoiceState::Stopped; break;
    case AudioStateOp::PauseIfPlaying:
        if (state_ == AudioVoiceState::Playing) state_ = AudioVoiceState::Paused;
        break;
    case AudioStateOp::ResumeIfPaused:
        if (state_ == AudioVoiceState::Paused) state_ = AudioVoiceState::Playing;
        break;
    }
}

void AudioVoice::StartOneShot_audio_thread(const AudioCommand& command) {
    clip_ = command.clip;
    oneShot_ = true;
    loop_ = false;
    mute_ = false;
    gain_ = command.gain;
    position_ = 0;
    fraction_ = 0;
    state_ = (clip_.data != nullptr && clip_.frameCount > 0) ? AudioVoiceState::Playing : AudioVoiceState::Idle;
}

void AudioVoice::Release_audio_thread() {
    clip_ = {};
    oneShot_ = false;
    state_ = AudioVoiceState::Idle;
    position_ = 0;
    fraction_ = 0;
}

void AudioVoice::Mix_audio_thread(float* out, int frames) {
    if (state_ != AudioVoiceState::Playing || frames <= 0) return;
    if (mute_ || gain_ == 0.0f)
        AdvanceSilently(frames);
    else if (clip_.step == kUnityStep)
        MixUnityRate(out, frames);
    else
        MixResampled(out, frames);
}

void AudioVoice::ReachEnd() {
    position_ = 0;
    fraction_ = 0;
    if (oneShot_) {
        clip_ = {};
        oneShot_ = false;
        state_ = AudioVoiceState::Idle;
    } else {
        state_ = AudioVoiceState::Stopped;
    }
}

// Same rate as the output: every output frame is exactly one clip frame times the gain, so a
// lone voice at full volume reaches the output bit for bit.
void AudioVoice::MixUnityRate(float* out, int frames) {
    const int channels = clip_.channels;
    int done = 0;
    while (done < frames) {
        const int n = static_cast<int>(std::min<int64_t>(frames - done, clip_.frameCount - position_));
        const float* src = clip_.data + position_ * channels;
        float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
        if (channels == 1) {
            for (int i = 0; i < n; ++i) {
                const float s = src[i] * gain_;
                dst[2 * i] += s;
                dst[2 * i + 1] += s;
            }
        } else {
            for (int i = 0; i < 2 * n; ++i) dst[i] += src[i] * gain_;
        }
        done += n;
        position_ += n;
        if (position_ >= clip_.frameCount) {
            if (!loop_) {
                ReachEnd();
                return;
            }
            position_ = 0;
        }
    }
}

// Another rate: linear interpolation between neighbouring frames, the neighbour of the last
// frame being the first (looping) or silence.
void AudioVoice::MixResampled(float* out, int frames) {
    constexpr float kFractionScale = 1.0f / 4294967296.0f;
    const int channels = clip_.channels;
    const int right = channels == 2 ? 1 : 0;
    for (int i = 0; i < frames; ++i) {
        const float* a = clip_.data + position_ * channels;
        int64_t next = position_ + 1;
        const float* b = nullptr;
        if (next < clip_.frameCount)
            b = clip_.data + next * channels;
        else if (loop_)
            b = clip_.data;
        const float t = static_cast<float>(fraction_) * kFractionScale;
        const float bl = b ? b[0] : 0.0f;
        const float br = b ? b[right] : 0.0f;
        out[2 * i] += (a[0] + (bl - a[0]) * t) * gain_;
        out[2 * i + 1] += (a[right] + (br - a[right]) * t) * gain_;

        const uint64_t advanced = uint64_t{fraction_} + clip_.step;
        position_ += static_cast<int64_t>(advanced >> 32);
        fraction_ = static_cast<uint32_t>(advanced);
        if (position_ >= clip_.frameCount) {
            if (!loop_) {
                ReachEnd();
                return;
            }
            position_ %= clip_.frameCount;
        }
    }
}

void AudioVoice::AdvanceSilently(int frames) {
    const uint64_t advanced = uint64_t{fraction_} + clip_.step * static_cast<uint64_t>(frames);
    position_ += static_cast<int64_t>(advanced >> 32);
    fraction_ = static_cast<uint32_t>(advanced);
    if (position_ >= clip_.frameCount) {
        if (!loop_) {
            ReachEnd();
            return;
        }
        position_ %= clip_.frameCount;
    }
}

}  // namespace Engine
