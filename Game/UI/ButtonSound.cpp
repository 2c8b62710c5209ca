#include "Game/UI/ButtonSound.h"

#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::UI {

using MainGame::Services::Utils::GameLogger;

void ButtonSound::Awake() {
    _button = gameObject().GetComponent<Engine::Button>();
    if (!_button) {
        GameLogger::LogError("ButtonSound: '" + gameObject().name() + "' has no button to give a click sound");
        return;
    }
    listener_ = _button->onClick.AddListener(&ButtonSound::PlayClick);
}

void ButtonSound::OnDestroy() {
    // The button may outlive this component: it must not go on clicking for it.
    if (Engine::Button* button = _button.get(); button && listener_ != 0) button->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void ButtonSound::PlayClick() {
    MainGame::Services::Interfaces::IAudioService* audio = MainGame::Services::AudioService::instance.get();
    if (!audio) {
        // A click must never fail for want of its sound.
        GameLogger::LogError("ButtonSound: no audio service is running; the click is silent");
        return;
    }
    audio->PlaySfx(MainGame::Services::SoundFXData::ClickSound);
}

}  // namespace Game::UI
