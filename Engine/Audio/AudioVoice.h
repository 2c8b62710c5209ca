// One voice of the mixer's fixed pool: reads one clip and adds it to the output. Owned and
// touched only by the audio thread; the main thread learns its state from the mixer's reports.
#pragma once

#include <cstdint>

#include "Engine/Audio/AudioCommand.h"

namespace Engine {

// Voice state machine. Every transition runs on the audio thread, either when a published
// batch is applied at the start of a render or inside the mix when a clip runs out:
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
//   clip ends, not looping  -> channel voice: Stopped at 0; one-shot voice: Idle
//   clip ends, looping      -> position wraps to 0 in the same frame: no gap, no repeat
class AudioVoice {
public:
    void ApplySync_audio_thread(const AudioCommand& command);
    void StartOneShot_audio_thread(const AudioCommand& command);
    void Release_audio_thread();

    // Adds `frames` frames of this voice to the interleaved stereo `out` and advances it.
    void Mix_audio_thread(float* out, int frames);

    AudioVoiceState state() const { return state_; }
    int64_t position() const { return position_; }

    static constexpr uint64_t kUnityStep = uint64_t{1} << 32;

private:
    void MixUnityRate(float* out, int frames);
    void MixResampled(float* out, int frames);
    void AdvanceSilently(int frames);
    void ReachEnd();

    AudioClipView clip_;
    AudioVoiceState state_ = AudioVoiceState::Idle;
    bool oneShot_ = false;
    bool loop_ = false;
    bool mute_ = false;
    float gain_ = 1.0f;
    int64_t position_ = 0;  // clip frame
    uint32_t fraction_ = 0; // between position_ and the next frame, 0.32 fixed point
};

}  // namespace Engine
