// One voice of the mixer's fixed pool: reads one clip and adds it to the output. Owned and
// touched only by the audio thread; the main thread learns its state from the mixer's reports.
#pragma once

#include <cstdint>

#include "Engine/Audio/AudioCommand.h"

namespace Engine {

// Voice state machine. Every transition runs on the audio thread, either when a published
// batch is applied at its output frame or inside the mix when a clip runs out:
//
//   Idle     slot not in use; no clip is read. A channel's voice starts here and behaves as
//            Stopped; a one-shot voice returns here when its clip ends.
//   Stopped  a channel at rest at its position (0 after a stop, a clip change or the end of a
//            clip, or wherever a seek put it). Nothing is mixed, the position holds.
//   Playing  mixed and advanced every rendered frame; a muted voice advances without mixing.
//   Paused   holds its position, not mixed.
//
//   Sync (channel voices, one per frame at most, in this order):
//     clip changed          -> clip replaced (the main thread also sends seek 0 + SetStopped)
//     seek                  -> position set, state kept
//     SetPlaying            -> Playing (stays Stopped when there is no clip)
//     SetPaused             -> Paused when there is a clip, else Stopped
//     SetStopped            -> Stopped
//     PauseIfPlaying        -> Playing becomes Paused; others unchanged
//     ResumeIfPaused        -> Paused becomes Playing; others unchanged
//   StartOneShot            -> Playing from 0, not looping (one-shot slots only)
//   Release                 -> Idle (a destroyed channel)
//   Rebase                  -> a Playing looped channel moves back by the given output frames
//   clip ends, not looping  -> channel voice: Stopped at 0; one-shot voice: Idle
//   clip ends, looping      -> position wraps to 0 in the same frame: no gap, no repeat
//
// A batch applied later than its output frame (it came in after that frame was mixed) keeps
// its starts in phase: a seek that leaves the voice playing is advanced by the lateness, as if
// it had played from the frame it was meant for.
//
// Gain. States and positions change at their exact frame; what is heard follows smoothly:
//   - volume and mute move the gain in a straight line over rampFrames;
//   - a start (or resume) fades in over rampFrames, except a start at the very beginning of
//     the clip, which sounds as the clip begins (a loop authored to start at a zero crossing
//     needs no fade, and the first frame is the clip's first frame);
//   - whatever stops the sound a voice is making (stop, pause, a clip change, a release)
//     hands that sound to the voice's tail, which goes on reading where the voice was and
//     fades out over rampFrames while the voice itself is already where it was sent;
//   - a playing voice sent elsewhere (a seek, a restart, a rebase) crossfades from its tail
//     into its new place over twice rampFrames: two unrelated sounds crossed that slowly move
//     the output no faster than one fade does. A second such change within one fade cuts the
//     first tail.
// While the gain is constant each clip frame reaches the output multiplied by it, bit for bit.
class AudioVoice {
public:
    explicit AudioVoice(int rampFrames = 240) : rampFrames_(rampFrames < 1 ? 1 : rampFrames) {}

    // `lateFrames`: how many output frames after its due frame the batch is applied; `seq`:
    // the batch's number, which names the tail it may start.
    void ApplySync_audio_thread(const AudioCommand& command, int64_t lateFrames, uint64_t seq);
    void StartOneShot_audio_thread(const AudioCommand& command);
    void Release_audio_thread(uint64_t seq);
    void Rebase_audio_thread(int64_t outputFrames, uint64_t seq);

    // Adds `frames` frames of this voice (and of its tail) to the interleaved stereo `out`.
    void Mix_audio_thread(float* out, int frames);
    // Writes `frames` frames of this voice over `out`, exactly what adding them to silence
    // would give, when it can cover them all alone: playing at a steady gain at the output's
    // rate, with no tail and enough clip left. Otherwise false, and nothing is done.
    bool MixOver_audio_thread(float* out, int frames);

    AudioVoiceState state() const { return state_; }
    // Whether mixing it adds anything or moves it on: playing, or a tail still fading. The mixer
    // leaves the others out, which changes nothing of what it mixes.
    bool Sounding() const { return state_ == AudioVoiceState::Playing || tail_.active; }
    int64_t position() const { return head_.position; }
    // The batch whose change started the tail that is still fading, or 0: the clip it reads
    // must stay alive until this changes.
    uint64_t tailSeq() const { return tail_.active ? tail_.seq : 0; }

    static constexpr uint64_t kUnityStep = uint64_t{1} << 32;

    // Where a voice is in its clip and how it reads it.
    struct Reader {
        AudioClipView clip;
        int64_t position = 0;   // clip frame
        uint32_t fraction = 0;  // between position and the next frame, 0.32 fixed point
        bool loop = false;
    };
    // A gain that moves to `target` in `left` equal steps; constant when left is 0.
    struct Gain {
        float level = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        int left = 0;
    };

private:
    struct Tail {
        bool active = false;
        uint64_t seq = 0;
        Reader reader;
        Gain gain;
    };

    bool Audible() const;
    void StartTail(const Reader& sound, uint64_t seq, int frames);
    // The voice starts sounding afresh at its position: at once from the clip's start,
    // otherwise with a fade-in over `frames`.
    void StartFresh(int frames);
    void RampTo(float target, int frames);
    // A playing voice went elsewhere: what it was playing crossfades into where it is.
    void Jump(const Reader& before, uint64_t seq);
    void ReachEnd();
    float Target() const { return mute_ ? 0.0f : volume_; }

    int rampFrames_;
    Reader head_;
    Gain gain_;
    Tail tail_;
    AudioVoiceState state_ = AudioVoiceState::Idle;
    bool oneShot_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace Engine
