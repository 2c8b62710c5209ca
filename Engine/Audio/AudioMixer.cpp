#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

static_assert(std::atomic<int64_t>::is_always_lock_free);
static_assert(std::atomic<uint64_t>::is_always_lock_free);
static_assert(std::atomic<AudioVoiceState>::is_always_lock_free);

using Kind = AudioCommand::Kind;

// What a batch changed of a voice, for the reports of a render that mixes nothing.
constexpr uint8_t kStateTouched = 1;
constexpr uint8_t kPositionTouched = 2;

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
// has applied its release), plus its header and a rebase. Room for several such batches lets
// the main thread run a few frames ahead of the audio thread, as it does on a sound card.
size_t RingCapacity(const AudioMixerSettings& s) { return 4 * static_cast<size_t>(s.maxChannels + s.maxOneShots + 2); }

int RampFrames(int rate) { return std::max(1, static_cast<int>(std::lround(AudioMixer::kRampSeconds * rate))); }

}  // namespace

AudioMixer::AudioMixer(AudioMixerSettings settings)
    : settings_(Validated(settings)),
      rampFrames_(RampFrames(settings_.sampleRate)),
      lookAhead_(MasterLimiter::LookAheadFrames(settings_.sampleRate)),
      ring_(RingCapacity(settings_)),
      reports_(static_cast<size_t>(settings_.maxChannels + settings_.maxOneShots)),
      voices_audio_thread_(static_cast<size_t>(settings_.maxChannels + settings_.maxOneShots), AudioVoice(rampFrames_)),
      limiter_audio_thread_(settings_.sampleRate),
      preroll_audio_thread_(static_cast<size_t>(2 * lookAhead_)),
      touched_audio_thread_(voices_audio_thread_.size(), 0),
      isSounding_audio_thread_(voices_audio_thread_.size(), 0),
      isFallenSilent_audio_thread_(voices_audio_thread_.size(), 0),
      channels_main_thread_(static_cast<size_t>(settings_.maxChannels)),
      oneShots_main_thread_(static_cast<size_t>(settings_.maxOneShots)) {
    // Everything the frame loop and the mix push to has its room from the start.
    touchedSlots_audio_thread_.reserve(voices_audio_thread_.size());
    sounding_audio_thread_.reserve(voices_audio_thread_.size());
    fallenSilent_audio_thread_.reserve(voices_audio_thread_.size());
    freeChannels_main_thread_.reserve(channels_main_thread_.size());
    for (int i = settings_.maxChannels - 1; i >= 0; --i) freeChannels_main_thread_.push_back(i);
    freeOneShots_main_thread_.reserve(oneShots_main_thread_.size());
    for (int i = settings_.maxOneShots - 1; i >= 0; --i) freeOneShots_main_thread_.push_back(i);
    busyOneShots_main_thread_.reserve(oneShots_main_thread_.size());
    releasingChannels_main_thread_.reserve(channels_main_thread_.size());
    dirtyChannels_main_thread_.reserve(channels_main_thread_.size());
    pendingOneShots_main_thread_.reserve(oneShots_main_thread_.size());
    retired_main_thread_.reserve(4 * channels_main_thread_.size());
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
    RetireClip_main_thread(std::move(record.clip), slot);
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

void AudioMixer::RetireClip_main_thread(std::shared_ptr<AudioClip> clip, int slot) {
    if (clip) retired_main_thread_.push_back({std::move(clip), nextSeq_main_thread_, slot});
}

void AudioMixer::Rebase(int64_t frames) {
    pendingRebase_main_thread_ += frames;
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

    // A tail started up to the batch that retired the clip may still be reading it; a later
    // tail reads whatever the voice played after it.
    std::erase_if(retired_main_thread_, [&](const RetiredClip& r) {
        if (r.seq > applied) return false;
        const uint64_t tail = reports_[static_cast<size_t>(r.slot)].tailSeq.load(std::memory_order_relaxed);
        return tail == 0 || tail > r.seq;
    });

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

void AudioMixer::EndFrame(int64_t atFrame) {
    Reclaim_main_thread();
    if (dirtyChannels_main_thread_.empty() && pendingOneShots_main_thread_.empty() && pendingRebase_main_thread_ == 0)
        return;

    const size_t needed = dirtyChannels_main_thread_.size() + pendingOneShots_main_thread_.size() + 2;
    if (ring_.FreeSpace() < needed) {
        if (!warnedRingFull_main_thread_)
            Log::Warning("Audio: the audio thread is not taking commands; they wait for a later frame");
        warnedRingFull_main_thread_ = true;
        return;
    }
    warnedRingFull_main_thread_ = false;

    AudioCommand begin;
    begin.kind = Kind::BatchBegin;
    begin.at = atFrame;
    begin.seq = nextSeq_main_thread_;
    ring_.Stage(begin);
    // The rebase comes first: the frame's own starts are already on the moved timeline.
    if (pendingRebase_main_thread_ != 0) {
        AudioCommand rebase;
        rebase.kind = Kind::Rebase;
        rebase.seekFrame = pendingRebase_main_thread_;
        ring_.Stage(rebase);
        pendingRebase_main_thread_ = 0;
    }
    for (int slot : dirtyChannels_main_thread_) ring_.Stage(BuildSync_main_thread(slot));
    for (const AudioCommand& command : pendingOneShots_main_thread_) ring_.Stage(command);
    ring_.Publish();

    dirtyChannels_main_thread_.clear();
    pendingOneShots_main_thread_.clear();
    ++nextSeq_main_thread_;
}

// ---------------------------------------------------------------------------------------
// Audio thread

void AudioMixer::Touch_audio_thread(int slot, uint8_t what) {
    uint8_t& touched = touched_audio_thread_[static_cast<size_t>(slot)];
    if (touched == 0) touchedSlots_audio_thread_.push_back(slot);
    touched |= what;
}

void AudioMixer::Track_audio_thread(int slot) {
    uint8_t& listed = isSounding_audio_thread_[static_cast<size_t>(slot)];
    if (listed || !voices_audio_thread_[static_cast<size_t>(slot)].Sounding()) return;
    listed = 1;
    auto& sounding = sounding_audio_thread_;
    sounding.insert(std::upper_bound(sounding.begin(), sounding.end(), slot), slot);
}

void AudioMixer::Apply_audio_thread(const AudioCommand& command, int64_t lateFrames) {
    const uint64_t seq = lastSeq_audio_thread_;
    AudioVoice& voice = voices_audio_thread_[static_cast<size_t>(command.slot)];
    switch (command.kind) {
    case Kind::BatchBegin: return;
    case Kind::Rebase:
        for (int i = 0; i < settings_.maxChannels; ++i) {
            voices_audio_thread_[static_cast<size_t>(i)].Rebase_audio_thread(command.seekFrame, seq);
            Touch_audio_thread(i, kStateTouched | kPositionTouched);
            Track_audio_thread(i);
        }
        return;
    case Kind::Sync:
        voice.ApplySync_audio_thread(command, lateFrames, seq);
        Touch_audio_thread(command.slot, command.seek || command.clipChanged || command.op == AudioStateOp::SetStopped
                                             ? kStateTouched | kPositionTouched
                                             : kStateTouched);
        break;
    case Kind::StartOneShot:
        voice.StartOneShot_audio_thread(command);
        Touch_audio_thread(command.slot, kStateTouched | kPositionTouched);
        break;
    case Kind::Release:
        voice.Release_audio_thread(seq);
        Touch_audio_thread(command.slot, kStateTouched | kPositionTouched);
        break;
    }
    Track_audio_thread(command.slot);
}

void AudioMixer::ApplyDue_audio_thread(int64_t frame) {
    // Publish() makes whole batches visible, so a visible header comes with all its commands.
    while (const AudioCommand* head = ring_.Peek()) {
        if (head->at != AudioCommand::kAtNextRender && head->at > frame) return;
        const int64_t late = head->at == AudioCommand::kAtNextRender ? 0 : frame - head->at;
        if (late > 0) lateBatches_.store(lateBatches_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        lastSeq_audio_thread_ = head->seq;
        ring_.Pop();
        while (const AudioCommand* command = ring_.Peek()) {
            if (command->kind == Kind::BatchBegin) break;
            Apply_audio_thread(*command, late);
            ring_.Pop();
        }
    }
}

void AudioMixer::ReportVoice_audio_thread(size_t slot, bool position) {
    const AudioVoice& voice = voices_audio_thread_[slot];
    if (position) reports_[slot].position.store(voice.position(), std::memory_order_relaxed);
    reports_[slot].state.store(voice.state(), std::memory_order_relaxed);
    reports_[slot].tailSeq.store(voice.tailSeq(), std::memory_order_relaxed);
}

void AudioMixer::Report_audio_thread(bool all) {
    // A voice changes only when a batch touches it or the mix moves it: every other one still
    // holds what it last reported, and a report of every voice need not visit it.
    for (const int slot : touchedSlots_audio_thread_) {
        const auto i = static_cast<size_t>(slot);
        const uint8_t touched = std::exchange(touched_audio_thread_[i], uint8_t{0});
        ReportVoice_audio_thread(i, all || (touched & kPositionTouched) != 0);
    }
    touchedSlots_audio_thread_.clear();
    if (all) {
        for (const int slot : sounding_audio_thread_) ReportVoice_audio_thread(static_cast<size_t>(slot), true);
        for (const int slot : fallenSilent_audio_thread_) {
            isFallenSilent_audio_thread_[static_cast<size_t>(slot)] = 0;
            ReportVoice_audio_thread(static_cast<size_t>(slot), true);
        }
        fallenSilent_audio_thread_.clear();
    }
    // Released last: a main thread that sees this batch number also sees the reports above.
    appliedSeq_.store(lastSeq_audio_thread_, std::memory_order_release);
}

void AudioMixer::MixRange_audio_thread(float* buffer, int frames, int64_t reportAt, bool& reported) {
    int done = 0;
    for (;;) {
        const int64_t frame = mixHead_audio_thread_ + done;
        ApplyDue_audio_thread(frame);
        if (!reported && reportAt <= frame) {
            Report_audio_thread(true);
            reported = true;
        }
        if (done == frames) break;
        // Up to the next batch, or the report point, whichever comes first.
        int64_t until = frame + (frames - done);
        if (const AudioCommand* head = ring_.Peek()) until = std::min(until, head->at);
        if (!reported) until = std::min(until, reportAt);
        // A batch that came in just now for a frame already reached is applied at this one.
        if (until <= frame) continue;
        const int count = static_cast<int>(until - frame);
        float* dst = buffer + static_cast<std::ptrdiff_t>(done) * 2;
        // Only the voices that sound, in slot order; those that fall silent leave the list. The
        // first writes over the span when it can, which spares clearing it first.
        const bool over = !sounding_audio_thread_.empty() &&
                          voices_audio_thread_[static_cast<size_t>(sounding_audio_thread_.front())].MixOver_audio_thread(dst, count);
        if (!over) std::fill(dst, dst + static_cast<std::ptrdiff_t>(count) * 2, 0.0f);
        size_t kept = 0;
        for (size_t i = 0; i < sounding_audio_thread_.size(); ++i) {
            const int slot = sounding_audio_thread_[i];
            AudioVoice& voice = voices_audio_thread_[static_cast<size_t>(slot)];
            if (i > 0 || !over) voice.Mix_audio_thread(dst, count);
            if (voice.Sounding()) {
                sounding_audio_thread_[kept++] = slot;
            } else {
                isSounding_audio_thread_[static_cast<size_t>(slot)] = 0;
                if (!isFallenSilent_audio_thread_[static_cast<size_t>(slot)]) {
                    isFallenSilent_audio_thread_[static_cast<size_t>(slot)] = 1;
                    fallenSilent_audio_thread_.push_back(slot);
                }
            }
        }
        sounding_audio_thread_.resize(kept);
        done += count;
    }
    mixHead_audio_thread_ += frames;
}

void AudioMixer::Render(float* out, int frames) {
    if (out == nullptr || frames <= 0) {
        // Nothing is mixed, so only what the batches changed is news: the rest is where the
        // last render reported it, at its output frame, not at the mix ahead of it.
        ApplyDue_audio_thread(mixHead_audio_thread_);
        Report_audio_thread(false);
        return;
    }
    bool reported = false;
    if (!primed_audio_thread_) {
        // The master stage needs to see lookAhead_ frames past the first one it hands out.
        bool none = true;
        MixRange_audio_thread(preroll_audio_thread_.data(), lookAhead_, std::numeric_limits<int64_t>::max(), none);
        limiter_audio_thread_.Process(preroll_audio_thread_.data(), lookAhead_);
        primed_audio_thread_ = true;
    }
    const int64_t output = framesRendered_.load(std::memory_order_relaxed);
    MixRange_audio_thread(out, frames, output + frames, reported);
    limiter_audio_thread_.Process(out, frames);
    framesRendered_.store(output + frames, std::memory_order_relaxed);
}

}  // namespace Engine
