// Gives the button on its own object the interface's click sound: every click of that button
// plays ClickSound once through the audio service, besides whatever the button does.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"

namespace Game::UI {

class ButtonSound : public Engine::Behaviour {
    ENGINE_TYPE(ButtonSound, Engine::Behaviour, "Game::UI::ButtonSound")

public:
    // The button of this object, found at creation; none when the object has no button.
    Engine::Ref<Engine::Button> _button;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The one listener every ButtonSound adds.
    static void PlayClick();

    int listener_ = 0;
};

}  // namespace Game::UI
