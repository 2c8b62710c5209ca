// The base of controls the player operates (buttons, sliders): they react only while they are
// interactable themselves and every canvas group above them lets them, and they show their state
// by tinting their target graphic.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Color.h"

namespace Engine {

class Graphic;

// The tint of each state, multiplied into the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
};

class Selectable : public Behaviour {
    ENGINE_TYPE(Selectable, Behaviour, "Engine::Selectable")

public:
    enum class SelectionState { Normal, Pressed, Disabled };

    bool interactable = true;
    // The graphic that shows the state; when none is set, the first graphic on the control's own
    // object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Its own flag, and the canvas groups above it (up to one that ignores its parents).
    bool IsInteractable() const;
    // Disabled while it is not interactable; pressed while the press it took is held on it (or it
    // drags that press itself, as a slider does), normal otherwise.
    SelectionState currentSelectionState() const;

protected:
    // The look follows the state from the frame step's Update on, after the pointer's events;
    // a disabled control leaves its graphic untinted.
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void RefreshLook();
    Graphic* LookTarget() const;
    void ShowLook(Graphic* target, Color tint);

    Ref<Graphic> tinted_;  // the graphic this control tinted last
};

}  // namespace Engine
