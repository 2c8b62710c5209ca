#include "Engine/Audio/AudioVoice.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

using Reader = AudioVoice::Reader;
using Gain = AudioVoice::Gain;

// Positions in 32.32 fixed point times a number of output frames overflow 64 bits for long
// stretches; 128 bits hold any of them.
__extension__ typedef unsigned __int128 Wide;

bool HasClip(const Reader& r) { return r.clip.data != nullptr && r.clip.frameCount > 0; }
bool Ended(const Reader& r) { return !r.loop && r.position >= r.clip.frameCount; }

Wide FixedPosition(const Reader& r) { return (Wide(static_cast<uint64_t>(r.position)) << 32) | r.fraction; }
Wide FixedLength(const Reader& r) { return Wide(static_cast<uint64_t>(r.clip.frameCount)) << 32; }

void SetFixedPosition(Reader& r, Wide fixed) {
    r.position = static_cast<int64_t>(fixed >> 32);
    r.fraction = static_cast<uint32_t>(fixed);
}

// Moves the reader on by `outputFrames` without mixing: around the loop, or to the end.
void Advance(Reader& r, int64_t outputFrames) {
    const Wide fixed = FixedPosition(r) + Wide(static_cast<uint64_t>(outputFrames)) * r.clip.step;
    if (fixed < FixedLength(r))
        SetFixedPosition(r, fixed);
    else if (r.loop)
        SetFixedPosition(r, fixed % FixedLength(r));
    else
        r.position = r.clip.frameCount;
}

// Moves a looping reader back by `outputFrames` (on by minus that), around the loop.
void MoveBack(Reader& r, int64_t outputFrames) {
    const Wide length = FixedLength(r);
    const uint64_t frames = outputFrames < 0 ? 0 - static_cast<uint64_t>(outputFrames) : static_cast<uint64_t>(outputFrames);
    const Wide shift = (Wide(frames) * r.clip.step) % length;
    const Wide fixed = FixedPosition(r);
    if (outputFrames < 0)
        SetFixedPosition(r, (fixed + shift) % length);
    else
        SetFixedPosition(r, fixed >= shift ? fixed - shift : fixed + length - shift);
}

// The gain for the next frame of a ramp; lands exactly on the target at its last frame.
inline float NextGain(Gain& g) {
    if (--g.left == 0)
        g.level = g.target;
    else
        g.level += g.step;
    return g.level;
}

// A span of `n` frames of a ramp (n at most what is left of it): frame i gets base + step ×
// (i + 1), which leaves the loop free of dependencies from frame to frame, and the ramp's last
// frame gets the target exactly. Returns how many frames take the computed gains.
inline int BeginRampSpan(const Gain& g, int n) { return n >= g.left ? n - 1 : n; }
inline void EndRampSpan(Gain& g, int n) {
    g.level = n >= g.left ? g.target : g.level + g.step * static_cast<float>(n);
    g.left -= n;
}

// Same rate as the output: every output frame is exactly one clip frame times the gain, so a
// lone voice at a constant full volume reaches the output bit for bit. Stops early when a clip
// without loop runs out (Ended() tells). A ramping span must not be longer than the ramp.
// `Over` writes the frames over `out` instead, as they would come out added to silence.
template <bool Ramping, bool Over = false>
int MixUnityRate(Reader& r, Gain& g, float* out, int frames) {
    static_assert(!(Ramping && Over), "a ramp is only ever added");
    const int channels = r.clip.channels;
    int done = 0;
    while (done < frames) {
        const int n = static_cast<int>(std::min<int64_t>(frames - done, r.clip.frameCount - r.position));
        const float* src = r.clip.data + r.position * channels;
        float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
        if constexpr (Ramping) {
            const int ramped = BeginRampSpan(g, n);
            const float base = g.level;
            const float step = g.step;
            if (channels == 1) {
                for (int i = 0; i < ramped; ++i) {
                    const float s = src[i] * (base + step * static_cast<float>(i + 1));
                    dst[2 * i] += s;
                    dst[2 * i + 1] += s;
                }
                if (ramped < n) {
                    dst[2 * ramped] += src[ramped] * g.target;
                    dst[2 * ramped + 1] += src[ramped] * g.target;
                }
            } else {
                for (int i = 0; i < ramped; ++i) {
                    const float gain = base + step * static_cast<float>(i + 1);
                    dst[2 * i] += src[2 * i] * gain;
                    dst[2 * i + 1] += src[2 * i + 1] * gain;
                }
                if (ramped < n) {
                    dst[2 * ramped] += src[2 * ramped] * g.target;
                    dst[2 * ramped + 1] += src[2 * ramped + 1] * g.target;
                }
            }
            EndRampSpan(g, n);
        } else {
            const float gain = g.level;
            if constexpr (Over) {
                // 0 + x, not x: silence plus -0 is +0.
                if (channels == 1) {
                    for (int i = 0; i < n; ++i) {
                        const float s = 0.0f + src[i] * gain;
                        dst[2 * i] = s;
                        dst[2 * i + 1] = s;
                    }
                } else {
                    for (int i = 0; i < 2 * n; ++i) dst[i] = 0.0f + src[i] * gain;
                }
            } else if (channels == 1) {
                for (int i = 0; i < n; ++i) {
                    const float s = src[i] * gain;
                    dst[2 * i] += s;
                    dst[2 * i + 1] += s;
                }
            } else {
                for (int i = 0; i < 2 * n; ++i) dst[i] += src[i] * gain;
            }
        }
        done += n;
        r.position += n;
        if (r.position >= r.clip.frameCount) {
            if (!r.loop) return done;
            r.position = 0;
        }
    }
    return done;
}

// Another rate: linear interpolation between neighbouring frames, the neighbour of the last
// frame being the first (looping) or silence.
template <bool Ramping>
int MixResampled(Reader& r, Gain& g, float* out, int frames) {
    constexpr float kFractionScale = 1.0f / 4294967296.0f;
    const int channels = r.clip.channels;
    const int right = channels == 2 ? 1 : 0;
    for (int i = 0; i < frames; ++i) {
        const float* a = r.clip.data + r.position * channels;
        const int64_t next = r.position + 1;
        const float* b = nullptr;
        if (next < r.clip.frameCount)
            b = r.clip.data + next * channels;
        else if (r.loop)
            b = r.clip.data;
        const float t = static_cast<float>(r.fraction) * kFractionScale;
        const float bl = b ? b[0] : 0.0f;
        const float br = b ? b[right] : 0.0f;
        const float gain = Ramping ? NextGain(g) : g.level;
        out[2 * i] += (a[0] + (bl - a[0]) * t) * gain;
        out[2 * i + 1] += (a[right] + (br - a[right]) * t) * gain;

        const uint64_t advanced = uint64_t{r.fraction} + r.clip.step;
        r.position += static_cast<int64_t>(advanced >> 32);
        r.fraction = static_cast<uint32_t>(advanced);
        if (r.position >= r.clip.frameCount) {
            if (!r.loop) return i + 1;
            r.position %= r.clip.frameCount;
        }
    }
    return frames;
}

template <bool Ramping>
int MixSpan(Reader& r, Gain& g, float* out, int frames) {
    return r.clip.step == AudioVoice::kUnityStep ? MixUnityRate<Ramping>(r, g, out, frames)
                                                 : MixResampled<Ramping>(r, g, out, frames);
}

}  // namespace

bool AudioVoice::Audible() const {
    return state_ == AudioVoiceState::Playing && (gain_.level != 0.0f || gain_.target != 0.0f);
}

void AudioVoice::StartTail(const Reader& sound, uint64_t seq, int frames) {
    if (gain_.level == 0.0f || !HasClip(sound)) return;  // nothing to hear yet: nothing to fade
    tail_.active = true;
    tail_.seq = seq;
    tail_.reader = sound;
    tail_.gain = Gain{gain_.level, 0.0f, -gain_.level / static_cast<float>(frames), frames};
}

void AudioVoice::RampTo(float target, int frames) {
    if (gain_.level == target) {
        gain_ = Gain{target, target, 0.0f, 0};
        return;
    }
    gain_.target = target;
    gain_.left = frames;
    gain_.step = (target - gain_.level) / static_cast<float>(frames);
}

void AudioVoice::StartFresh(int frames) {
    const float target = Target();
    if (head_.position == 0 && head_.fraction == 0) {
        gain_ = Gain{target, target, 0.0f, 0};
    } else {
        gain_ = Gain{};
        RampTo(target, frames);
    }
}

void AudioVoice::Jump(const Reader& before, uint64_t seq) {
    // Two sounds that may be anything to each other: over twice the ramp, the crossfade moves
    // the output no faster than a single fade does. The new sound fades in even from the
    // clip's start, so that the two never add up to more than the one.
    StartTail(before, seq, 2 * rampFrames_);
    gain_ = Gain{};
    RampTo(Target(), 2 * rampFrames_);
}

void AudioVoice::ApplySync_audio_thread(const AudioCommand& command, int64_t lateFrames, uint64_t seq) {
    const bool wasAudible = Audible();
    const bool wasPlaying = state_ == AudioVoiceState::Playing;
    const Reader before = head_;
    oneShot_ = false;
    if (state_ == AudioVoiceState::Idle) state_ = AudioVoiceState::Stopped;
    if (command.clipChanged) {
        head_.clip = command.clip;
        head_.position = 0;
        head_.fraction = 0;
    }
    volume_ = command.gain;
    mute_ = command.mute;
    head_.loop = command.loop;

    const bool hasClip = HasClip(head_);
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
    const bool playing = state_ == AudioVoiceState::Playing;

    bool jumped = command.clipChanged;
    if (command.seek) {
        // The main thread checked the range; this only keeps a bad value from reading outside.
        Reader sought = head_;
        sought.position = (command.seekFrame >= 0 && command.seekFrame < head_.clip.frameCount) ? command.seekFrame : 0;
        sought.fraction = 0;
        if (playing && lateFrames > 0) Advance(sought, lateFrames);
        jumped = jumped || sought.position != head_.position || sought.fraction != head_.fraction;
        head_ = sought;
        if (Ended(head_)) {  // came so late that the whole clip would have played
            head_.position = 0;
            state_ = AudioVoiceState::Stopped;
        }
    }

    const bool stillPlaying = state_ == AudioVoiceState::Playing;
    if (wasAudible && !stillPlaying) {
        StartTail(before, seq, rampFrames_);
        gain_ = Gain{};
    } else if (!stillPlaying) {
        gain_ = Gain{};
    } else if (wasAudible && jumped) {
        Jump(before, seq);
    } else if (!wasPlaying) {
        StartFresh(rampFrames_);
    } else if (Target() != gain_.target) {
        RampTo(Target(), rampFrames_);
    }
}

void AudioVoice::StartOneShot_audio_thread(const AudioCommand& command) {
    head_ = Reader{command.clip, 0, 0, false};
    oneShot_ = true;
    mute_ = false;
    volume_ = command.gain;
    gain_ = Gain{volume_, volume_, 0.0f, 0};
    state_ = HasClip(head_) ? AudioVoiceState::Playing : AudioVoiceState::Idle;
}

void AudioVoice::Release_audio_thread(uint64_t seq) {
    if (Audible()) StartTail(head_, seq, rampFrames_);
    head_ = Reader{};
    gain_ = Gain{};
    oneShot_ = false;
    state_ = AudioVoiceState::Idle;
}

void AudioVoice::Rebase_audio_thread(int64_t outputFrames, uint64_t seq) {
    if (state_ != AudioVoiceState::Playing || oneShot_ || !head_.loop || !HasClip(head_) || outputFrames == 0) return;
    const Reader before = head_;
    MoveBack(head_, outputFrames);
    if (head_.position == before.position && head_.fraction == before.fraction) return;
    if (Audible()) Jump(before, seq);
}

void AudioVoice::ReachEnd() {
    head_.position = 0;
    head_.fraction = 0;
    gain_ = Gain{};
    if (oneShot_) {
        head_.clip = {};
        oneShot_ = false;
        state_ = AudioVoiceState::Idle;
    } else {
        state_ = AudioVoiceState::Stopped;
    }
}

bool AudioVoice::MixOver_audio_thread(float* out, int frames) {
    // What Mix_audio_thread does in this state, written instead of added.
    if (frames <= 0 || tail_.active || state_ != AudioVoiceState::Playing || gain_.left > 0 || gain_.level == 0.0f ||
        head_.clip.step != kUnityStep || (!head_.loop && head_.clip.frameCount - head_.position < frames)) {
        return false;
    }
    MixUnityRate<false, true>(head_, gain_, out, frames);
    if (Ended(head_)) ReachEnd();
    return true;
}

void AudioVoice::Mix_audio_thread(float* out, int frames) {
    if (frames <= 0) return;
    if (tail_.active) {
        const int n = std::min(frames, tail_.gain.left);
        MixSpan<true>(tail_.reader, tail_.gain, out, n);
        if (tail_.gain.left == 0 || Ended(tail_.reader)) tail_.active = false;
    }
    if (state_ != AudioVoiceState::Playing) return;
    int done = 0;
    while (done < frames) {
        float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
        if (gain_.left > 0) {
            done += MixSpan<true>(head_, gain_, dst, std::min(frames - done, gain_.left));
        } else if (gain_.level == 0.0f) {
            // Muted or at volume 0: the voice keeps its place in the clip without mixing.
            Advance(head_, frames - done);
            done = frames;
        } else {
            done += MixSpan<false>(head_, gain_, dst, frames - done);
        }
        if (Ended(head_)) {
            ReachEnd();
            return;
        }
    }
}

}  // namespace Engine
