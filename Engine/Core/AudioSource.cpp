/*
 * Forwards to a single mixer channel that is created by the first call that needs one. Getters and
 * Stop never create it: before it exists they answer from the stored loop and volume or with a
 * plain default, or do nothing.
 */
#include "Engine/Core/AudioSource.h"

#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

AudioChannel& AudioSource::channel() const {
    if (!channel_) {
        // The first use needs a current runtime, since the channel comes from its mixer. Of the
        // settings, only loop and volume have to be handed over: the other setters go straight to
        // the channel.
        channel_.emplace(Runtime::Current().audio().sharedMixer());
        channel_->SetLoop(loop_);
        channel_->SetVolume(volume_);
    }
    return *channel_;
}

std::shared_ptr<AudioClip> AudioSource::clip() const { return channel_ ? channel_->clip() : nullptr; }
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) { channel().SetClip(std::move(clip)); }
double AudioSource::time() const { return channel_ ? channel_->time() : 0.0; }
void AudioSource::SetTime(double seconds) { channel().SetTime(seconds); }
int64_t AudioSource::timeSamples() const { return channel_ ? channel_->timeSamples() : 0; }
void AudioSource::SetTimeSamples(int64_t frame) { channel().SetTimeSamples(frame); }
float AudioSource::volume() const { return channel_ ? channel_->volume() : volume_; }
void AudioSource::SetVolume(float volume) {
    // Stored first, so a channel created by the next line already starts at this volume.
    volume_ = volume;
    channel().SetVolume(volume);
}
bool AudioSource::mute() const { return channel_ && channel_->mute(); }
void AudioSource::SetMute(bool mute) { channel().SetMute(mute); }
bool AudioSource::loop() const { return channel_ ? channel_->loop() : loop_; }
void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    channel().SetLoop(loop);
}
bool AudioSource::isPlaying() const { return channel_ && channel_->isPlaying(); }
void AudioSource::Play() { channel().Play(); }
void AudioSource::Pause() { channel().Pause(); }
void AudioSource::UnPause() { channel().UnPause(); }
void AudioSource::Stop() {
    if (channel_) channel_->Stop();
}
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    channel().PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    // Without a channel clip() is null, so enabling an unused source does not create one.
    if (playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
