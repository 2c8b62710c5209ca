#include "MainGame/GameService/Audio/AudioService.h"

#include <fmt/format.h>

#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Services {
namespace {

using Utils::GameLogger;

// The clip of `value` in `table`, or none with an error line: a table authored short, or an
// entry left empty, silences that one sound instead of reading past the table.
template <class E>
std::shared_ptr<Engine::AudioClip> ClipOf(const std::vector<std::shared_ptr<Engine::AudioClip>>& table, E value,
                                          const char* tableName) {
    const auto index = static_cast<int64_t>(value);
    if (index >= 0 && index < static_cast<int64_t>(table.size()) && table[static_cast<size_t>(index)])
        return table[static_cast<size_t>(index)];
    const std::string_view name = ToString(value);
    GameLogger::LogError(fmt::format("AudioService: {} has no clip for {} ({}); nothing is played", tableName,
                                     name.empty() ? std::string_view("an unnamed value") : name, index));
    return nullptr;
}

}  // namespace

void AudioService::Initial() { instance = this; }

Engine::AudioSource* AudioService::Music(const char* operation) const {
    Engine::AudioSource* music = bgMusic.get();
    if (!music) GameLogger::LogError(fmt::format("AudioService: {} without a music channel (bgMusic)", operation));
    return music;
}

Engine::AudioSource* AudioService::Effects(const char* operation) const {
    Engine::AudioSource* effects = soundFX.get();
    if (!effects) GameLogger::LogError(fmt::format("AudioService: {} without an effects channel (soundFX)", operation));
    return effects;
}

void AudioService::PlayMusic(MusicClipData clipData) {
    Engine::AudioSource* music = Music("PlayMusic");
    if (!music) return;
    auto clip = ClipOf(musicClips, clipData, "musicClips");
    if (!clip) return;
    music->SetClip(std::move(clip));
    // A play without a position set since the last one starts at the clip's beginning, also
    // when the channel already held this clip and was paused in the middle of it.
    music->Play();
}

void AudioService::PauseMusic() {
    if (Engine::AudioSource* music = Music("PauseMusic")) music->Pause();
}

void AudioService::PlayMusic() {
    Engine::AudioSource* music = Music("PlayMusic");
    if (!music) return;
    if (!music->clip()) {
        GameLogger::LogError("AudioService: PlayMusic with no track on the music channel; nothing is played");
        return;
    }
    // A paused track goes on from where it was; a stopped one starts again from its beginning.
    // A track that is playing already is left alone rather than restarted under the player.
    music->UnPause();
    if (!music->isPlaying()) music->Play();
}

void AudioService::SetMuteMusic(bool isMute) {
    if (Engine::AudioSource* music = Music("SetMuteMusic")) music->SetMute(isMute);
}

void AudioService::PlaySfx(SoundFXData soundFXData) {
    Engine::AudioSource* effects = Effects("PlaySfx");
    if (!effects) return;
    if (auto clip = ClipOf(soundClips, soundFXData, "soundClips")) effects->PlayOneShot(std::move(clip));
}

void AudioService::SetMuteSfx(bool isMute) {
    if (Engine::AudioSource* effects = Effects("SetMuteSfx")) effects->SetMute(isMute);
}

void AudioService::StopMusic() {
    if (Engine::AudioSource* music = Music("StopMusic")) music->Stop();
}

}  // namespace MainGame::Services
