// The main thread's handle of one mixer voice: what an audio source holds. Main thread only.
//
// Play state and position:
//   - Play() starts at the position set with SetTime/SetTimeSamples since the last Play, or
//     at 0; so a position set before Play is where Play starts, to the sample. Play on a
//     playing or paused channel restarts it the same way.
//   - Pause() holds a playing channel; UnPause() continues a paused one. Neither does
//     anything in another state.
//   - Stop() stops and rewinds to 0. A clip that ends without looping does the same.
//   - SetClip() with a different clip (or none) stops the channel and rewinds it; setting
//     the clip it already has changes nothing.
//   - Muting silences the channel but it keeps advancing; unmuting continues wherever it got.
//   - PlayOneShot() fires a clip on a voice of its own, on top of the channel's clip and of
//     other one-shots, at the channel's volume × volumeScale (and not at all when the
//     channel is muted) as of the call; it plays to its end whatever the channel does later.
// Everything done during one frame takes effect at one output sample (see AudioMixer).
//
// What is heard follows every change smoothly (AudioVoice): volume and mute move over
// AudioMixer::kRampSeconds, a play from anywhere but the clip's start fades in, and a stop,
// pause, clip change or destruction fades the sound out, while positions and states change at
// the exact sample. A constant volume reaches the output bit for bit.
//
// Reading: time()/timeSamples() and isPlaying() report the audio thread's view as of its
// last render, except that what this thread has set (a position, a clip, a play state) is
// what they return until the audio thread has applied it.
//
// Destroying the channel stops its voice. The channel keeps its mixer alive; a moved-from
// channel logs an error on every use and does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Audio/AudioCommand.h"

namespace Engine {

class AudioClip;
class AudioMixer;

class AudioChannel {
public:
    // Throws std::length_error when the mixer already has maxChannels channels.
    explicit AudioChannel(std::shared_ptr<AudioMixer> mixer);
    ~AudioChannel();

    AudioChannel(AudioChannel&& other) noexcept;
    AudioChannel& operator=(AudioChannel&& other) noexcept;
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    std::shared_ptr<AudioClip> clip() const;
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Seconds into the clip; 0 without a clip.
    double time() const;
    // Rounded to the nearest clip frame. A position within half a frame of the clip's end
    // is its start (what a loop phase computed as fmod(clock, length) can round to). Outside
    // [0, length], or without a clip, logs an error and keeps the position.
    void SetTime(double seconds);

    // Clip frames, at the clip's own rate.
    int64_t timeSamples() const;
    // [0, frameCount); outside it, or without a clip, logs an error and keeps the position.
    void SetTimeSamples(int64_t frame);

    float volume() const;
    void SetVolume(float volume);  // clamped to [0, 1]; NaN is an error and ignored
    bool mute() const;
    void SetMute(bool mute);
    bool loop() const;
    void SetLoop(bool loop);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;

private:
    bool Usable(const char* operation) const;
    AudioVoiceState EffectiveState() const;
    void SetPosition(int64_t frame);

    std::shared_ptr<AudioMixer> mixer_;
    int slot_ = -1;
};

}  // namespace Engine
