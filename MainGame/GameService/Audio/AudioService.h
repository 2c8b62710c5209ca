// The process-wide service for interface sounds and background music. Its two channels are
// audio sources of its own, apart from the stage's channels, so that nothing it plays moves
// or cuts the stage's loops; effects are one-shots, so they only add to the mix. The channels
// and the clip tables come with the service's template; the service keeps no state of its own.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/Object.h"
#include "MainGame/GameService/Audio/IAudioService.h"
#include "MainGame/Services/Utils/Singleton.h"

namespace MainGame::Services {

class AudioService : public Utils::Singleton<AudioService>, public Interfaces::IAudioService {
    ENGINE_TYPE(AudioService, Engine::Behaviour, "MainGame::Services::AudioService")

public:
    // The published service; none until the surviving instance is created.
    inline static Engine::Ref<Interfaces::IAudioService> instance;

    Engine::Ref<Engine::AudioSource> bgMusic;
    Engine::Ref<Engine::AudioSource> soundFX;
    // Entry k is the clip of the SoundFXData member with value k.
    std::vector<std::shared_ptr<Engine::AudioClip>> soundClips;
    // Entry k is the clip of the MusicClipData member with value k.
    std::vector<std::shared_ptr<Engine::AudioClip>> musicClips;

    void PlayMusic(MusicClipData clipData) override;
    void PauseMusic() override;
    void PlayMusic() override;
    void SetMuteMusic(bool isMute) override;
    void PlaySfx(SoundFXData soundFXData) override;
    void SetMuteSfx(bool isMute) override;
    void StopMusic() override;

protected:
    void Initial() override;

private:
    // The channel, or none with an error line naming the operation.
    Engine::AudioSource* Music(const char* operation) const;
    Engine::AudioSource* Effects(const char* operation) const;
};

}  // namespace MainGame::Services
