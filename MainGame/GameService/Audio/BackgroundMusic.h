// Background music for the screen it sits on: while its object is active the audio service
// plays `track` (a track this component paused goes on where it stopped), and when the object
// is deactivated the music pauses. Put it on the screens that have music of their own (the
// lobby); the stage has none, as its loops are the music there, so going from the lobby to the
// stage pauses the track and coming back continues it. A player who switched music off in the
// settings ("setting_music") hears nothing from it.
#pragma once

#include "Engine/Core/Component.h"
#include "MainGame/GameService/Audio/MusicClipData.h"

namespace MainGame::Services {

class BackgroundMusic : public Engine::Behaviour {
    ENGINE_TYPE(BackgroundMusic, Engine::Behaviour, "MainGame::Services::BackgroundMusic")

public:
    MusicClipData track = MusicClipData::Lobby;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // This component started the track and paused it when its screen went: the next show
    // continues it instead of starting it over.
    bool started_ = false;
};

}  // namespace MainGame::Services
