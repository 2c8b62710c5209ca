// The mixer: sums every playing voice to interleaved stereo float on the audio thread, with
// a master stage that keeps the sum from clipping.
//
// Two threads meet here. The main thread owns channels (AudioChannel), one-shots and clip
// lifetimes; it batches what happens during a frame and publishes the batch in EndFrame(),
// stamped with the output frame it is for. The audio thread (whoever calls Render: a sound
// card's callback, or the offline and null devices on the main thread) applies each batch at
// exactly that frame, inside whatever block it falls in, so all commands of one frame start at
// the same output sample. A batch that comes in after its frame has been mixed is applied at
// once and keeps its starts in phase (see AudioVoice); lateBatchCount() counts those.
//
// Output frame n of Render is the mix at frame n of the mixer's timeline: the master stage
// looks ahead, so the mixer mixes lookAheadFrames() ahead of what it hands out, and a batch
// due at frame n must be published before the render that hands out frame n − lookAheadFrames()
// to be on time. Reports (positions and states) are taken at the frame a render ends with
// (for a render shorter than the look-ahead, at the first frame it mixes); a render that mixes
// nothing reports only what the batches it applied changed.
//
// Render never allocates, frees, locks or waits: the voice pool and the command ring have
// fixed sizes, clips are only pointed at, and state goes back to the main thread through
// atomics.
//
// Clip lifetime: a voice reads a clip's samples through a plain pointer. The main thread
// holds the clip (per voice slot, and in a retire list once replaced) until the audio thread
// reports that it has applied the batch that stopped using it and that no fading tail of that
// voice still reads it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioCommand.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Audio/MasterLimiter.h"
#include "Engine/Audio/SpscRing.h"

namespace Engine {

class AudioChannel;
class AudioClip;

struct AudioMixerSettings {
    int sampleRate = 48000;  // output rate, 8 kHz to 384 kHz
    // AudioChannels at once. A destroyed channel's voice comes back once the audio thread
    // has applied its release: with the offline device at the end of that frame, with a sound
    // card when the card reaches the frame.
    int maxChannels = 128;
    int maxOneShots = 64;    // one-shots sounding at once; more are dropped with a warning
};

class AudioMixer {
public:
    // Gain changes and the fades of starts and stops take this long.
    static constexpr double kRampSeconds = 0.005;

    // Throws std::invalid_argument for settings out of range.
    explicit AudioMixer(AudioMixerSettings settings = {});
    ~AudioMixer();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const AudioMixerSettings& settings() const { return settings_; }
    int sampleRate() const { return settings_.sampleRate; }
    int rampFrames() const { return rampFrames_; }
    // How far the mix runs ahead of the output, for the master stage's look-ahead.
    int lookAheadFrames() const { return lookAhead_; }

    // ---- Main thread ----

    // Publishes the commands of this frame as one batch, to take effect at output frame
    // `atFrame` (AudioCommand::kAtNextRender: at the first frame the next render mixes), and
    // lets go of clips and voices the audio thread has finished with. Devices call it from
    // OnFrameEnd; call it directly only when driving Render by hand. Frames must not go
    // back from one batch to the next. When the ring has no room (nobody renders), the batch
    // stays pending and merges with the next frame's.
    void EndFrame(int64_t atFrame = AudioCommand::kAtNextRender);
    // Moves every playing looped channel back by `frames` output frames at this frame's
    // batch (crossfaded), or on when `frames` is negative: what keeps the sound on a game
    // clock that skipped them (a long frame), or that counted time the sound held (the first
    // frame back from a pause).
    void Rebase(int64_t frames);

    // As last reported by the audio thread.
    int playingVoiceCount() const;
    // Output frames handed out so far.
    int64_t framesRendered() const { return framesRendered_.load(std::memory_order_relaxed); }
    // Batches that were applied after the frame they were stamped with had been mixed.
    int64_t lateBatchCount() const { return lateBatches_.load(std::memory_order_relaxed); }

    // ---- Audio thread ----

    // Mixes the next `frames` output frames into `interleavedStereo` (overwritten), applying
    // each published batch at its frame. With no buffer or no frames it only applies what is
    // due and reports.
    void Render(float* interleavedStereo, int frames);

private:
    friend class AudioChannel;

    // What a channel will tell its voice at the next EndFrame; several calls in one frame
    // fold into one, since they all take effect at the same sample anyway.
    struct PendingSync {
        bool dirty = false;
        bool release = false;
        bool clipChanged = false;
        bool seek = false;
        int64_t seekFrame = 0;
        AudioStateOp op = AudioStateOp::Keep;
    };

    // The main thread's side of one channel slot.
    struct ChannelRecord {
        bool inUse = false;
        std::shared_ptr<AudioClip> clip;
        float volume = 1.0f;
        bool mute = false;
        bool loop = false;
        AudioVoiceState intent = AudioVoiceState::Stopped;  // as of the last call
        int64_t position = 0;  // last position set from the main thread, clip frames
        bool startSet = false; // a position was set since the last Play
        uint64_t positionSeq = 0;  // batch that carries the last position set
        uint64_t stateSeq = 0;     // batch that carries the last play-state change
        uint64_t releaseSeq = 0;
        PendingSync pending;
    };

    struct OneShotRecord {
        std::shared_ptr<AudioClip> clip;
        uint64_t startSeq = 0;
    };

    struct RetiredClip {
        std::shared_ptr<AudioClip> clip;
        uint64_t seq;  // the batch from which the channel's voice no longer plays it
        int slot;
    };

    // Written by the audio thread at every render's report point, read by the main thread.
    struct VoiceReport {
        std::atomic<int64_t> position{0};
        std::atomic<AudioVoiceState> state{AudioVoiceState::Idle};
        std::atomic<uint64_t> tailSeq{0};
    };

    // For AudioChannel (main thread).
    int AcquireChannel_main_thread();
    void ReleaseChannel_main_thread(int slot);
    ChannelRecord& Channel_main_thread(int slot) { return channels_main_thread_[static_cast<size_t>(slot)]; }
    PendingSync& MarkDirty_main_thread(int slot);
    void RetireClip_main_thread(std::shared_ptr<AudioClip> clip, int slot);
    void StartOneShot_main_thread(std::shared_ptr<AudioClip> clip, float gain);
    uint64_t pendingSeq_main_thread() const { return nextSeq_main_thread_; }
    uint64_t appliedSeq() const { return appliedSeq_.load(std::memory_order_acquire); }
    int64_t reportedPosition(int slot) const;
    AudioVoiceState reportedState(int slot) const;

    void Reclaim_main_thread();
    AudioClipView ViewOf(const AudioClip* clip) const;
    AudioCommand BuildSync_main_thread(int slot);

    // Applies every batch due at or before mix frame `frame`.
    void ApplyDue_audio_thread(int64_t frame);
    void Apply_audio_thread(const AudioCommand& command, int64_t lateFrames);
    // Mixes `frames` frames from the mix head into `buffer` (overwritten), applying batches
    // at their frames and reporting when the mix reaches `reportAt`.
    void MixRange_audio_thread(float* buffer, int frames, int64_t reportAt, bool& reported);
    // Every voice, or only those a batch has changed since the last report. Voices that
    // neither a batch nor the mix changed since they were last reported keep what they
    // reported, and are not visited.
    void Report_audio_thread(bool all);
    // Notes what a batch changed of a voice, for the next report.
    void Touch_audio_thread(int slot, uint8_t what);
    // Puts a voice that sounds now among those mixed, in slot order.
    void Track_audio_thread(int slot);
    void ReportVoice_audio_thread(size_t slot, bool position);

    AudioMixerSettings settings_;
    int rampFrames_;
    int lookAhead_;

    // Shared between the threads.
    SpscRing<AudioCommand> ring_;
    std::vector<VoiceReport> reports_;
    std::atomic<uint64_t> appliedSeq_{0};
    std::atomic<int64_t> framesRendered_{0};
    std::atomic<int64_t> lateBatches_{0};

    // Audio thread only. Voices [0, maxChannels) belong to channels, the rest to one-shots.
    std::vector<AudioVoice> voices_audio_thread_;
    MasterLimiter limiter_audio_thread_;
    std::vector<float> preroll_audio_thread_;  // the look-ahead mixed before the first output
    std::vector<uint8_t> touched_audio_thread_;  // what batches changed of each voice since the last report
    std::vector<int> touchedSlots_audio_thread_;  // the voices with anything in touched_audio_thread_
    // The voices that sound, in slot order (the order their samples are summed in), and the
    // flag of each that says it is there.
    std::vector<int> sounding_audio_thread_;
    std::vector<uint8_t> isSounding_audio_thread_;
    // Voices that stopped sounding since the last report of every voice: what they came to in
    // the mix is still to be reported.
    std::vector<int> fallenSilent_audio_thread_;
    std::vector<uint8_t> isFallenSilent_audio_thread_;
    bool primed_audio_thread_ = false;
    int64_t mixHead_audio_thread_ = 0;  // next mix frame; lookAhead_ past the output once primed
    uint64_t lastSeq_audio_thread_ = 0;

    // Main thread only.
    std::vector<ChannelRecord> channels_main_thread_;
    std::vector<OneShotRecord> oneShots_main_thread_;
    std::vector<int> freeChannels_main_thread_;
    std::vector<int> freeOneShots_main_thread_;   // indices into oneShots_main_thread_
    std::vector<int> busyOneShots_main_thread_;
    std::vector<int> releasingChannels_main_thread_;
    std::vector<int> dirtyChannels_main_thread_;
    std::vector<AudioCommand> pendingOneShots_main_thread_;
    std::vector<RetiredClip> retired_main_thread_;
    int64_t pendingRebase_main_thread_ = 0;
    uint64_t nextSeq_main_thread_ = 1;  // number of the batch being gathered
    bool warnedRingFull_main_thread_ = false;
    bool warnedOneShotsFull_main_thread_ = false;
};

}  // namespace Engine
