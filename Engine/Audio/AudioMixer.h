// The mixer: sums every playing voice to interleaved stereo float on the audio thread, with
// a master stage that keeps the sum from clipping.
//
// Two threads meet here. The main thread owns channels (AudioChannel), one-shots and clip
// lifetimes; it batches what happens during a frame and publishes the batch in EndFrame().
// The audio thread (whoever calls Render: the SDL callback, or the offline and null devices
// on the main thread) applies every published batch at the first sample of its next render,
// so all commands of one frame start at the same output sample. Render never allocates,
// frees, locks or waits: the voice pool and the command ring have fixed sizes, clips are only
// pointed at, and state goes back to the main thread through atomics.
//
// Clip lifetime: a voice reads a clip's samples through a plain pointer. The main thread
// holds the clip (per voice slot, and in a retire list once replaced) until the audio thread
// reports that it has applied the batch that stopped using it.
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
    // has applied its release, which with a device rendering every frame is the next frame.
    int maxChannels = 128;
    int maxOneShots = 64;    // one-shots sounding at once; more are dropped with a warning
};

class AudioMixer {
public:
    // Throws std::invalid_argument for settings out of range.
    explicit AudioMixer(AudioMixerSettings settings = {});
    ~AudioMixer();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const AudioMixerSettings& settings() const { return settings_; }
    int sampleRate() const { return settings_.sampleRate; }

    // ---- Main thread ----

    // Publishes the commands of this frame as one batch, and lets go of clips and voices the
    // audio thread has finished with. Devices call it from OnFrameEnd; call it directly only
    // when driving Render by hand. When the ring has no room (nobody renders), the batch
    // stays pending and merges with the next frame's.
    void EndFrame();

    // As last reported by the audio thread.
    int playingVoiceCount() const;
    int64_t framesRendered() const { return framesRendered_.load(std::memory_order_relaxed); }

    // ---- Audio thread ----

    // Applies published batches, then mixes `frames` frames into `interleavedStereo`
    // (overwritten). With no buffer or no frames it only applies and reports.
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
        uint64_t seq;  // safe to drop once this batch is applied
    };

    // Written by the audio thread at the end of every render, read by the main thread.
    struct VoiceReport {
        std::atomic<int64_t> position{0};
        std::atomic<AudioVoiceState> state{AudioVoiceState::Idle};
    };

    // For AudioChannel (main thread).
    int AcquireChannel_main_thread();
    void ReleaseChannel_main_thread(int slot);
    ChannelRecord& Channel_main_thread(int slot) { return channels_main_thread_[static_cast<size_t>(slot)]; }
    PendingSync& MarkDirty_main_thread(int slot);
    void RetireClip_main_thread(std::shared_ptr<AudioClip> clip);
    void StartOneShot_main_thread(std::shared_ptr<AudioClip> clip, float gain);
    uint64_t pendingSeq_main_thread() const { return nextSeq_main_thread_; }
    uint64_t appliedSeq() const { return appliedSeq_.load(std::memory_order_acquire); }
    int64_t reportedPosition(int slot) const;
    AudioVoiceState reportedState(int slot) const;

    void Reclaim_main_thread();
    AudioClipView ViewOf(const AudioClip* clip) const;
    AudioCommand BuildSync_main_thread(int slot);

    void Apply_audio_thread(const AudioCommand& command);
    void Report_audio_thread();

    AudioMixerSettings settings_;

    // Shared between the threads.
    SpscRing<AudioCommand> ring_;
    std::vector<VoiceReport> reports_;
    std::atomic<uint64_t> appliedSeq_{0};
    std::atomic<int64_t> framesRendered_{0};

    // Audio thread only. Voices [0, maxChannels) belong to channels, the rest to one-shots.
    std::vector<AudioVoice> voices_audio_thread_;
    MasterLimiter limiter_audio_thread_;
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
    uint64_t nextSeq_main_thread_ = 1;  // number of the batch being gathered
    bool warnedRingFull_main_thread_ = false;
    bool warnedOneShotsFull_main_thread_ = false;
};

}  // namespace Engine
