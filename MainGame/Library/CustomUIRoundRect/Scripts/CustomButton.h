// A button that runs its click listeners a moment (0.1 s of game time) after a left click or
// tap, so the press can be seen before the screen changes. Every accepted click runs the
// listeners once, after its own delay, unless the button's object is deactivated or destroyed
// meanwhile; there is no guard against double clicks. It writes markers for the press, the
// release and the click sound to the engine log, and goes back to scale 1 when disabled (an
// animation that squeezed it does not leave it squeezed).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/UIEvent.h"

namespace CustomBtn::Scripts {

// Listeners without arguments.
using ButtonClickedEvent = Engine::UIEvent<>;

class CustomButton : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerClickHandler,
                     public Engine::IPointerUpHandler {
    ENGINE_TYPE(CustomButton, Engine::Behaviour, "CustomBtn::Scripts::CustomButton")

public:
    static constexpr float kClickDelaySeconds = 0.1f;

    bool interactable = true;
    bool isPopupAtStart = false;
    bool hasSound = true;

    // The click listeners; replace them with RemoveAllListeners and AddListener.
    ButtonClickedEvent& OnClick() { return onClick; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine RunListenersLater();

    ButtonClickedEvent onClick;
};

}  // namespace CustomBtn::Scripts
