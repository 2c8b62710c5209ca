#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

static_assert(std::atomic<int64_t>::is_always_lock_free);
static_assert(std::atomic<uint64_t>::is_always_lock_free);
static_assert(std::atomic<AudioVoiceState>::is_always_lock_free);

const AudioMixerSettings& Validated(const AudioMixerSettings& s) {
    if (s.sampleRate < 8000 || s.sampleRate > 384000)
        throw std::invalid_argument("AudioMixer: sample rate " + std::to_string(s.sampleRate) + " Hz is out of range");
    if (s.maxChannels < 1 || s.maxChannels > 4096)
        throw std::invalid_argument("AudioMixer: maxChannels " + std::to_string(s.maxChannels) + " is out of range");
    if (s.maxOneShots < 0 || s.maxOneShots > 4096)
        throw std::invalid_argument("AudioMixer: maxOneShots " + std::to_string(s.maxOneShots) + " is out of range");
    return s;
}

// A batch names every slot at most once (a freed slot is reused only after the audio thread
// has applied its release), plus its closing marker. Room for several such batches lets the
// main thread run a few frames ahead of a slow audio callback.
size_t RingCapacity(const AudioMixerSettings& s) { return 4 * static_cast<size_t>(s.maxChannels + s.maxOneShots + 1); }

}  // namespace

AudioMixer::AudioMixer(AudioMixerSettings settings)
    : settings_(Validated(settings)),
      ring_(RingCapacity(settings_)),
      reports_(static_cast<size_t>(settings_.maxChannels + settings_.maxOneShots)),
      voices_audio_thread_(static_cast<size_t>(settings_.maxChannels + settings_.maxOneShots)),
      limiter_audio_thread_(settings_.sampleRate),
      channels_main_thread_(static_cast<size_t>(settings_.maxChannels)),
      oneShots_main_thread_(static_cast<size_t>(settings_.maxOneShots)) {
    // Everything the frame loop pushes to has its room from the start.
    freeChannels_main_thread_.reserve(channels_main_thread_.size());
    for (int i = settings_.maxChannels - 1; i >= 0; --i) freeChannels_main_thread_.push_back(i);
    freeOneShots_main_thread_.reserve(oneShots_main_thread_.size());
    for (int i = settings_.maxOneShots - 1; i >= 0; --i) freeOneShots_main_thread_.push_back(i);
    busyOneShots_main_thread_.reserve(oneShots_main_thread_.size());
    releasingChannels_main_thread_.reserve(channels_main_thread_.size());
    dirtyChannels_main_thread_.reserve(channels_main_thread_.size());
    pendingOneShots_main_thread_.reserve(oneShots_main_thread_.size());
    retired_main_thread_.reserve(2 * channels_main_thread_.size());
}

AudioMixer::~AudioMixer() = default;

// ---------------------------------------------------------------------------------------
// Main thread

int AudioMixer::AcquireChannel_main_thread() {
    if (freeChannels_main_thread_.empty()) Reclaim_main_thread();
    if (freeChannels_main_thread_.empty())
        throw std::length_error("AudioMixer: more than " + std::to_string(settings_.maxChannels) +
                                " audio channels at once (AudioMixerSettings::maxChannels), " +
                                std::to_string(releasingChannels_main_thread_.size()) +
                                " of them destroyed but not yet let go of by the audio thread");
    const int slot = freeChannels_main_thread_.back();
    freeChannels_main_thread_.pop_back();
    ChannelRecord& record = Channel_main_thread(slot);
    record = ChannelRecord{};
    record.inUse = true;
    // A new channel starts from a clean voice even if the slot's last owner left it paused.
    PendingSync& pending = MarkDirty_main_thread(slot);
    pending.clipChanged = true;
    pending.seek = true;
    pending.seekFrame = 0;
    pending.op = AudioStateOp::SetStopped;
    record.positionSeq = record.stateSeq = nextSeq_main_thread_;
    return slot;
}

void AudioMixer::ReleaseChannel_main_thread(int slot) {
    ChannelRecord& record = Channel_main_thread(slot);
    RetireClip_main_thread(std::move(record.clip));
    record.clip.reset();
    record.inUse = false;
    record.releaseSeq = nextSeq_main_thread_;
    MarkDirty_main_thread(slot).release = true;
    releasingChannels_main_thread_.push_back(slot);
}

AudioMixer::PendingSync& AudioMixer::MarkDirty_main_thread(int slot) {
    PendingSync& pending = Channel_main_thread(slot).pending;
    if (!pending.dirty) {
        pending.dirty = true;
        dirtyChannels_main_thread_.push_back(slot);
    }
    return pending;
}

void AudioMixer::RetireClip_main_thread(std::shared_ptr<AudioClip> clip) {
    if (clip) retired_main_thread_.push_back({std::move(clip), nextSeq_main_thread_});
}

void AudioMixer::StartOneShot_main_thread(std::shared_ptr<AudioClip> clip, float gain) {
    if (freeOneShots_main_thread_.empty()) Reclaim_main_thread();
    if (freeOneShots_main_thread_.empty()) {
        if (!warnedOneShotsFull_main_thread_)
            Log::Warning("Audio: more than " + std::to_string(settings_.maxOneShots) +
                         " one-shots at once; dropping '" + clip->name() + "'");
        warnedOneShotsFull_main_thread_ = true;
        return;
    }
    warnedOneShotsFull_main_thread_ = false;
    const int index = freeOneShots_main_thread_.back();
    freeOneShots_main_thread_.pop_back();
    OneShotRecord& record = oneShots_main_thread_[static_cast<size_t>(index)];

    AudioCommand command;
    command.kind = AudioCommand::Kind::StartOneShot;
    command.slot = settings_.maxChannels + index;
    command.gain = gain;
    command.clip = ViewOf(clip.get());
    pendingOneShots_main_thread_.push_back(command);

    record.clip = std::move(clip);
    record.startSeq = nextSeq_main_thread_;
    busyOneShots_main_thread_.push_back(index);
}

int64_t AudioMixer::reportedPosition(int slot) const {
    return reports_[static_cast<size_t>(slot)].position.load(std::memory_order_relaxed);
}

AudioVoiceState AudioMixer::reportedState(int slot) const {
    return reports_[static_cast<size_t>(slot)].state.load(std::memory_order_relaxed);
}

int AudioMixer::playingVoiceCount() const {
    (void)appliedSeq();  // pairs with the audio thread's release, so the reports are current
    int count = 0;
    for (const VoiceReport& report : reports_)
        if (report.state.load(std::memory_order_relaxed) == AudioVoiceState::Playing) ++count;
    return count;
}

AudioClipView AudioMixer::ViewOf(const AudioClip* clip) const {
    if (!clip) return {};
    AudioClipView view;
    view.data = clip->samples().data();
    view.frameCount = clip->frameCount();
    view.channels = clip->channels();
    // Exact for equal rates, which keeps the mixer on its bit-exact path.
    const auto rate = static_cast<uint64_t>(settings_.sampleRate);
    view.step = ((static_cast<uint64_t>(clip->sampleRate()) << 32) + rate / 2) / rate;
    return view;
}

void AudioMixer::Reclaim_main_thread() {
    const uint64_t applied = appliedSeq();

    std::erase_if(retired_main_thread_, [applied](const RetiredClip& r) { return r.seq <= applied; });

    std::erase_if(releasingChannels_main_thread_, [&](int slot) {
        ChannelRecord& record = Channel_main_thread(slot);
        if (record.releaseSeq > applied) return false;
        record = ChannelRecord{};
        freeChannels_main_thread_.push_back(slot);
        return true;
    });

    std::erase_if(busyOneShots_main_thread_, [&](int index) {
        OneShotRecord& record = oneShots_main_thread_[static_cast<size_t>(index)];
        if (record.startSeq > applied) return false;
        if (reportedState(settings_.maxChannels + index) != AudioVoiceState::Idle) return false;
        record = OneShotRecord{};
        freeOneShots_main_thread_.push_back(index);
        return true;
    });
}

AudioCommand AudioMixer::BuildSync_main_thread(int slot) {
    ChannelRecord& record = Channel_main_thread(slot);
    PendingSync& pending = record.pending;
    AudioCommand command;
    command.slot = slot;
    if (pending.release) {
        command.kind = AudioCommand::Kind::Release;
    } else {
        command.kind = AudioCommand::Kind::Sync;
        command.op = pending.op;
        command.clipChanged = pending.clipChanged;
        command.seek = pending.seek;
        command.seekFrame = pending.seekFrame;
        command.loop = record.loop;
        command.mute = record.mute;
        command.gain = record.volume;
        if (pending.clipChanged) command.clip = ViewOf(record.clip.get());
    }
    pending = PendingSync{};
    return command;
}

void AudioMixer::EndFrame() {
    Reclaim_main_thread();
    if (dirtyChannels_main_thread_.empty() && pendingOneShots_main_thread_.empty()) return;

    const size_t needed = dirtyChannels_main_thread_.size() + pendingOneShots_main_thread_.size() + 1;
    if (ring_.FreeSpace() < needed) {
        if (!warnedRingFull_main_thread_)
            Log::Warning("Audio: the audio thread is not taking commands; they wait for a later frame");
        warnedRingFull_main_thread_ = true;
        return;
    }
    warnedRingFull_main_thread_ = false;

    for (int slot : dirtyChannels_main_thread_) ring_.Stage(BuildSync_main_thread(slot));
    for (const AudioCommand& command : pendingOneShots_main_thread_) ring_.Stage(command);
    AudioCommand end;
    end.kind = AudioCommand::Kind::BatchEnd;
    end.seq = nextSeq_main_thread_;
    ring_.Stage(end);
    ring_.Publish();

    dirtyChannels_main_thread_.clear();
    pendingOneShots_main_thread_.clear();
    ++nextSeq_main_thread_;
}

// ---------------------------------------------------------------------------------------
// Audio thread

void AudioMixer::Apply_audio_thread(const AudioCommand& command) {
    switch (command.kind) {
    case AudioCommand::Kind::Sync: voices_audio_thread_[static_cast<size_t>(command.slot)].ApplySync_audio_thread(command); break;
    case AudioCommand::Kind::StartOneShot:
        voices_audio_thread_[static_cast<size_t>(command.slot)].StartOneShot_audio_thread(command);
        break;
    case AudioCommand::Kind::Release: voices_audio_thread_[static_cast<size_t>(command.slot)].Release_audio_thread(); break;
    case AudioCommand::Kind::BatchEnd: lastSeq_audio_thread_ = command.seq; break;
    }
}

void AudioMixer::Report_audio_thread() {
    for (size_t i = 0; i < voices_audio_thread_.size(); ++i) {
        reports_[i].position.store(voices_audio_thread_[i].position(), std::memory_order_relaxed);
        reports_[i].state.store(voices_audio_thread_[i].state(), std::memory_order_relaxed);
    }
    // Released last: a main thread that sees this batch number also sees the reports above.
    appliedSeq_.store(lastSeq_audio_thread_, std::memory_order_release);
}

void AudioMixer::Render(float* out, int frames) {
    ring_.ConsumeAll([this](const AudioCommand& command) { Apply_audio_thread(command); });
    if (out != nullptr && frames > 0) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
        for (AudioVoice& voice : voices_audio_thread_) voice.Mix_audio_thread(out, frames);
        limiter_audio_thread_.Process(out, frames);
        framesRendered_.store(framesRendered_.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
    }
    Report_audio_thread();
}

}  // namespace Engine
