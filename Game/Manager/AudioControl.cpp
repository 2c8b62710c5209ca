#include "Game/Manager/AudioControl.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::Manager {

using MainGame::Services::Utils::GameLogger;

void AudioControl::Awake() {
    Global = this;
    // The frame of creation is not counted: the clock starts at 0 and counts from the next.
    lastFrame_ = runtime().time().frameCount;
}

void AudioControl::Update() { AdvanceClock(); }

void AudioControl::AdvanceClock() {
    if (!isActiveAndEnabled()) return;
    const Engine::TimeState& t = runtime().time();
    if (lastFrame_ == t.frameCount) return;
    lastFrame_ = t.frameCount;
    timer += t.deltaTimeExact;
}

double AudioControl::TimePlay() {
    AdvanceClock();
    return timer;
}

void AudioControl::PlaySound(int index, std::shared_ptr<Engine::AudioClip> clip) {
    Engine::AudioSource* channel = Channel(index, "PlaySound");
    if (!channel) return;
    if (!clip) {
        GameLogger::LogError(fmt::format("AudioControl: PlaySound({}) was given no clip", index));
        return;
    }
    channel->SetClip(std::move(clip));
    channel->SetTime(std::fmod(TimePlay(), channel->clip()->length()));
    channel->Play();
}

float AudioControl::GetTimePlay(int index) {
    Engine::AudioSource* channel = Channel(index, "GetTimePlay");
    if (!channel) return 0;
    if (!channel->clip()) {
        GameLogger::LogError(fmt::format("AudioControl: GetTimePlay({}) on a channel without a clip", index));
        return 0;
    }
    const double length = channel->clip()->length();
    // What is heard now left the clock the device's latency ago; a picture started at that
    // phase moves with the sound the player hears.
    double heard = std::fmod(TimePlay() - runtime().audio().latency(), length);
    if (heard < 0) heard += length;
    const float phase = static_cast<float>(heard);
    // A phase just under the length can round up to it in float; that point is the start.
    return phase >= static_cast<float>(length) ? 0.0f : phase;
}

void AudioControl::StopSound(int index) {
    if (Engine::AudioSource* channel = Channel(index, "StopSound")) channel->Stop();
}

void AudioControl::ResetAllAudio() {
    for (const auto& channel : audioSource) {
        if (!channel) continue;
        channel->SetClip(nullptr);
        channel->SetVolume(1);
        channel->Stop();
    }
}

Engine::AudioSource* AudioControl::Channel(int index, const char* operation) const {
    if (index < 0 || static_cast<size_t>(index) >= audioSource.size()) {
        GameLogger::LogError(fmt::format("AudioControl: {}({}) names no channel; there are {}", operation, index, audioSource.size()));
        return nullptr;
    }
    Engine::AudioSource* channel = audioSource[static_cast<size_t>(index)].get();
    if (!channel) GameLogger::LogError(fmt::format("AudioControl: {}({}): the channel is gone", operation, index));
    return channel;
}

}  // namespace Game::Manager
