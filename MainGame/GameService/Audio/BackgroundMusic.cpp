/*
 * Ties the music channel to the object's active state: enabling starts or resumes the track,
 * disabling pauses it, and started_ tells the two kinds of start apart.
 */
#include "MainGame/GameService/Audio/BackgroundMusic.h"

#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace MainGame::Services {

void BackgroundMusic::OnEnable() {
    Interfaces::IAudioService* audio = AudioService::instance.get();
    if (!audio) {
        Utils::GameLogger::LogError("BackgroundMusic: no audio service is running; the screen stays without music");
        return;
    }
    if (!PreferenceService::Instance()->IsEnableMMusic()) return;
    if (started_) audio->PlayMusic();
    else audio->PlayMusic(track);
    // Reached only after a play request, so an enable that stopped early leaves the flag
    // unchanged.
    started_ = true;
}

void BackgroundMusic::OnDisable() {
    if (!started_) return;
    if (Interfaces::IAudioService* audio = AudioService::instance.get()) audio->PauseMusic();
}

}  // namespace MainGame::Services
