/*
 * Turns main-thread calls into changes the audio thread applies later, through one slot of a
 * shared mixer. A setter writes the wanted value into the slot's record and marks the slot dirty;
 * the pending entry this returns carries seeks, clip changes and state operations. Position and
 * state changes also stamp the record with the pending sequence number. Readers compare that stamp
 * with the applied one: while it is newer they return the recorded value, afterwards the audio
 * thread's report.
 */
#include "Engine/Audio/AudioChannel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Log/Log.h"

namespace Engine {

AudioChannel::AudioChannel(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
    if (!mixer_) throw std::invalid_argument("AudioChannel: no mixer");
    slot_ = mixer_->AcquireChannel_main_thread();
}

// A moved-from channel has a null mixer, and its slot now belongs to another channel, so there is
// nothing to release.
AudioChannel::~AudioChannel() {
    if (mixer_) mixer_->ReleaseChannel_main_thread(slot_);
}

AudioChannel::AudioChannel(AudioChannel&& other) noexcept
    : mixer_(std::move(other.mixer_)), slot_(std::exchange(other.slot_, -1)) {}

AudioChannel& AudioChannel::operator=(AudioChannel&& other) noexcept {
    // Without this test a self-assignment would release the slot the channel goes on using.
    if (this != &other) {
        // The old slot goes back first, while mixer_ still points at the mixer it came from.
        if (mixer_) mixer_->ReleaseChannel_main_thread(slot_);
        mixer_ = std::move(other.mixer_);
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

bool AudioChannel::Usable(const char* operation) const {
    if (mixer_) return true;
    Log::Error(std::string("Audio: AudioChannel::") + operation + " on a channel that was moved from");
    return false;
}

// Needs a non-null mixer, so callers test Usable first. Idle is folded into Stopped, which leaves
// callers three states to tell apart.
AudioVoiceState AudioChannel::EffectiveState() const {
    const auto& record = mixer_->Channel_main_thread(slot_);
    const AudioVoiceState state =
        record.stateSeq > mixer_->appliedSeq() ? record.intent : mixer_->reportedState(slot_);
    return state == AudioVoiceState::Idle ? AudioVoiceState::Stopped : state;
}

std::shared_ptr<AudioClip> AudioChannel::clip() const {
    if (!Usable("clip")) return nullptr;
    return mixer_->Channel_main_thread(slot_).clip;
}

// Position and state are stamped together, so reads give 0 and stopped at once, before the audio
// thread has seen the new clip. A Play later in the same frame overwrites the pending stop with
// its own operation.
void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip) {
    if (!Usable("SetClip")) return;
    auto& record = mixer_->Channel_main_thread(slot_);
    if (clip == record.clip) return;
    mixer_->RetireClip_main_thread(std::move(record.clip), slot_);
    record.clip = std::move(clip);
    record.intent = AudioVoiceState::Stopped;
    record.position = 0;
    // Drops a start position chosen for the old clip, so the next Play begins at 0 unless a new
    // one is set.
    record.startSet = false;
    record.positionSeq = record.stateSeq = mixer_->pendingSeq_main_thread();
    auto& pending = mixer_->MarkDirty_main_thread(slot_);
    pending.clipChanged = true;
    pending.seek = true;
    pending.seekFrame = 0;
    pending.op = AudioStateOp::SetStopped;
}

int64_t AudioChannel::timeSamples() const {
    if (!Usable("timeSamples")) return 0;
    const auto& record = mixer_->Channel_main_thread(slot_);
    if (!record.clip) return 0;
    return record.positionSeq > mixer_->appliedSeq() ? record.position : mixer_->reportedPosition(slot_);
}

double AudioChannel::time() const {
    if (!Usable("time")) return 0.0;
    const auto& record = mixer_->Channel_main_thread(slot_);
    if (!record.clip) return 0.0;
    return static_cast<double>(timeSamples()) / record.clip->sampleRate();
}

// Expects a usable channel and a frame already checked against the clip. Just the position is
// stamped, not the state, so seeking leaves a playing channel playing. startSet makes the next
// Play begin here.
void AudioChannel::SetPosition(int64_t frame) {
    auto& record = mixer_->Channel_main_thread(slot_);
    record.position = frame;
    record.startSet = true;
    record.positionSeq = mixer_->pendingSeq_main_thread();
    auto& pending = mixer_->MarkDirty_main_thread(slot_);
    pending.seek = true;
    pending.seekFrame = frame;
}

void AudioChannel::SetTime(double seconds) {
    if (!Usable("SetTime")) return;
    const auto& clip = mixer_->Channel_main_thread(slot_).clip;
    if (!clip) {
        Log::Error("Audio: SetTime(" + std::to_string(seconds) + ") on a channel without a clip");
        return;
    }
    // NaN and infinities become -1, which fails the range test below. The test is done in double
    // because converting an out-of-range double to int64_t is undefined.
    const double frame = std::isfinite(seconds) ? std::round(seconds * clip->sampleRate()) : -1.0;
    if (!(frame >= 0.0 && frame <= static_cast<double>(clip->frameCount()))) {
        Log::Error("Audio: SetTime(" + std::to_string(seconds) + ") is outside clip '" + clip->name() + "' (" +
                   std::to_string(clip->length()) + " s)");
        return;
    }
    const auto whole = static_cast<int64_t>(frame);
    // With 48000 frames at 48000 Hz, 0.99999 s gives 47999.52, rounds to 48000, one past the last
    // frame, and so becomes 0.
    SetPosition(whole == clip->frameCount() ? 0 : whole);
}

void AudioChannel::SetTimeSamples(int64_t frame) {
    if (!Usable("SetTimeSamples")) return;
    const auto& clip = mixer_->Channel_main_thread(slot_).clip;
    if (!clip) {
        Log::Error("Audio: SetTimeSamples(" + std::to_string(frame) + ") on a channel without a clip");
        return;
    }
    if (frame < 0 || frame >= clip->frameCount()) {
        Log::Error("Audio: SetTimeSamples(" + std::to_string(frame) + ") is outside clip '" + clip->name() + "' (" +
                   std::to_string(clip->frameCount()) + " frames)");
        return;
    }
    SetPosition(frame);
}

float AudioChannel::volume() const { return Usable("volume") ? mixer_->Channel_main_thread(slot_).volume : 0.0f; }

void AudioChannel::SetVolume(float volume) {
    if (!Usable("SetVolume")) return;
    // std::clamp would pass a NaN through, as its comparisons are all false; infinities are
    // clamped like other values.
    if (std::isnan(volume)) {
        Log::Error("Audio: SetVolume(NaN) ignored");
        return;
    }
    mixer_->Channel_main_thread(slot_).volume = std::clamp(volume, 0.0f, 1.0f);
    // Marking the slot is enough here: with no seek or operation set, position and play state stay
    // as they were.
    mixer_->MarkDirty_main_thread(slot_);
}

bool AudioChannel::mute() const { return Usable("mute") && mixer_->Channel_main_thread(slot_).mute; }

void AudioChannel::SetMute(bool mute) {
    if (!Usable("SetMute")) return;
    mixer_->Channel_main_thread(slot_).mute = mute;
    mixer_->MarkDirty_main_thread(slot_);
}

bool AudioChannel::loop() const { return Usable("loop") && mixer_->Channel_main_thread(slot_).loop; }

void AudioChannel::SetLoop(bool loop) {
    if (!Usable("SetLoop")) return;
    mixer_->Channel_main_thread(slot_).loop = loop;
    mixer_->MarkDirty_main_thread(slot_);
}

void AudioChannel::Play() {
    if (!Usable("Play")) return;
    auto& record = mixer_->Channel_main_thread(slot_);
    if (!record.clip) {
        Log::Error("Audio: Play() on a channel without a clip");
        return;
    }
    // The start position is used up by one Play: after SetTimeSamples(500), the first Play starts
    // at 500 and a second at 0. The flag is needed because record.position also keeps the last
    // start, which must not be reused.
    const int64_t start = record.startSet ? record.position : 0;
    record.position = start;
    record.startSet = false;
    record.intent = AudioVoiceState::Playing;
    record.positionSeq = record.stateSeq = mixer_->pendingSeq_main_thread();
    auto& pending = mixer_->MarkDirty_main_thread(slot_);
    pending.seek = true;
    pending.seekFrame = start;
    pending.op = AudioStateOp::SetPlaying;
}

void AudioChannel::Pause() {
    if (!Usable("Pause")) return;
    // Judged by the effective state, so a Play made earlier in this frame already counts as
    // playing.
    if (EffectiveState() != AudioVoiceState::Playing) return;
    auto& record = mixer_->Channel_main_thread(slot_);
    record.intent = AudioVoiceState::Paused;
    // Position is not stamped: the recorded one may be long out of date, and the audio thread
    // knows where the sound really is.
    record.stateSeq = mixer_->pendingSeq_main_thread();
    auto& pending = mixer_->MarkDirty_main_thread(slot_);
    // Started in this very frame: it will be paused at its start position. Otherwise it may
    // have run out by the time the audio thread gets this, and must then stay stopped.
    pending.op = pending.op == AudioStateOp::SetPlaying ? AudioStateOp::SetPaused : AudioStateOp::PauseIfPlaying;
}

void AudioChannel::UnPause() {
    if (!Usable("UnPause")) return;
    if (EffectiveState() != AudioVoiceState::Paused) return;
    auto& record = mixer_->Channel_main_thread(slot_);
    record.intent = AudioVoiceState::Playing;
    record.stateSeq = mixer_->pendingSeq_main_thread();
    auto& pending = mixer_->MarkDirty_main_thread(slot_);
    // Play, Pause and UnPause in one frame go SetPlaying, SetPaused, SetPlaying, so the channel
    // simply starts, and the seek from Play stays pending. A pause from an earlier frame is
    // resumed conditionally instead.
    pending.op = pending.op == AudioStateOp::SetPaused ? AudioStateOp::SetPlaying : AudioStateOp::ResumeIfPaused;
}

// Works from any state, and also discards a start position set before it, so Play after Stop
// begins at 0.
void AudioChannel::Stop() {
    if (!Usable("Stop")) return;
    auto& record = mixer_->Channel_main_thread(slot_);
    record.position = 0;
    record.startSet = false;
    record.intent = AudioVoiceState::Stopped;
    record.positionSeq = record.stateSeq = mixer_->pendingSeq_main_thread();
    auto& pending = mixer_->MarkDirty_main_thread(slot_);
    pending.seek = true;
    pending.seekFrame = 0;
    pending.op = AudioStateOp::SetStopped;
}

void AudioChannel::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!Usable("PlayOneShot")) return;
    if (!clip) {
        Log::Error("Audio: PlayOneShot() without a clip");
        return;
    }
    // The negated comparison catches NaN as well as negatives; isfinite then rejects infinity.
    if (!(volumeScale >= 0.0f) || !std::isfinite(volumeScale)) {
        Log::Error("Audio: PlayOneShot('" + clip->name() + "') with volume scale " + std::to_string(volumeScale));
        return;
    }
    const auto& record = mixer_->Channel_main_thread(slot_);
    // Computed once, so later volume or mute changes do not reach this sound. The scale has no
    // upper limit: volume 0.5 with scale 3 gives 1.5.
    const float gain = record.mute ? 0.0f : record.volume * volumeScale;
    // A silent one-shot is not started at all, so unmuting later cannot bring it in halfway.
    if (gain == 0.0f) return;
    mixer_->StartOneShot_main_thread(std::move(clip), gain);
}

bool AudioChannel::isPlaying() const { return Usable("isPlaying") && EffectiveState() == AudioVoiceState::Playing; }

}  // namespace Engine
