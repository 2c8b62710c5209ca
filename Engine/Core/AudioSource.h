// A component that plays sound: one mixer channel with its clip, position, volume, mute and
// loop, plus one-shots on top. Disabling it stops it; enabling it plays its clip again when
// `playOnAwake` is set.
#pragma once

#include <memory>
#include <optional>

#include "Engine/Audio/AudioChannel.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

namespace Engine {

class AudioSource : public Behaviour {
    ENGINE_TYPE(AudioSource, Behaviour, "Engine::AudioSource")

public:
    bool playOnAwake = false;

    std::shared_ptr<AudioClip> clip() const;
    void SetClip(std::shared_ptr<AudioClip> clip);
    double time() const;
    void SetTime(double seconds);
    int64_t timeSamples() const;
    void SetTimeSamples(int64_t frame);
    float volume() const;
    void SetVolume(float volume);
    bool mute() const;
    void SetMute(bool mute);
    bool loop() const;
    void SetLoop(bool loop);
    bool isPlaying() const;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioChannel& channel() const;
    // Settings made before the channel exists are kept here and handed over with it.
    mutable std::optional<AudioChannel> channel_;
    bool loop_ = false;
    float volume_ = 1;
};

}  // namespace Engine
