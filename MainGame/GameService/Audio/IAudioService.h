// Interface sounds and background music: one music channel, one effects channel on which
// effects sound on top of each other, and the clip tables indexed by SoundFXData and
// MusicClipData.
#pragma once

#include "MainGame/GameService/Audio/MusicClipData.h"
#include "MainGame/GameService/Audio/SoundFXData.h"

namespace MainGame::Services::Interfaces {

class IAudioService {
public:
    virtual ~IAudioService() = default;

    // Puts the track on the music channel and starts it from its beginning.
    virtual void PlayMusic(MusicClipData clipData) = 0;
    virtual void PauseMusic() = 0;
    // Starts the track the music channel holds; after PauseMusic it continues where it paused.
    virtual void PlayMusic() = 0;
    // The music keeps running while muted.
    virtual void SetMuteMusic(bool isMute) = 0;
    // Plays the effect once, on top of any effect still sounding.
    virtual void PlaySfx(SoundFXData soundFXData) = 0;
    virtual void SetMuteSfx(bool isMute) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace MainGame::Services::Interfaces
