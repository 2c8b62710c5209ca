#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UISystem.h"
#include "Engine/UI/UITree.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && UITree::GroupsAllowInteraction(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    UISystem* ui = UISystem::CurrentOrNull();
    if (!ui || !ui->events().pressed()) return SelectionState::Normal;
    const PointerEventData& pointer = ui->events().pointer();
    const GameObject* self = &gameObject();
    if (pointer.pointerPress.get() != self) return SelectionState::Normal;
    // Once another object drags the press, its release no longer clicks this one.
    if (pointer.dragging) return pointer.pointerDrag.get() == self ? SelectionState::Pressed : SelectionState::Normal;
    // Held on it: a release here would reach it.
    return EventSystem::PressTargetOf(pointer.pointerCurrentRaycast.gameObject.get()) == self ? SelectionState::Pressed
                                                                                              : SelectionState::Normal;
}

Graphic* Selectable::LookTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    // GetComponent<Graphic>, asked every frame, without its dynamic_cast.
    for (const auto& component : gameObject().components())
        if (component->IsAlive())
            if (Graphic* g = ComponentAs<Graphic>(*component)) return g;
    return nullptr;
}

void Selectable::ShowLook(Graphic* target, Color tint) {
    // A graphic that stopped being the target goes back to its own colour.
    if (Graphic* previous = tinted_.get(); previous && previous != target) previous->stateTint = Color::White();
    tinted_ = target;
    if (target) target->stateTint = tint;
}

void Selectable::OnEnable() { RefreshLook(); }

void Selectable::Update() { RefreshLook(); }

void Selectable::RefreshLook() {
    switch (currentSelectionState()) {
        case SelectionState::Normal: ShowLook(LookTarget(), colors.normalColor); break;
        case SelectionState::Pressed: ShowLook(LookTarget(), colors.pressedColor); break;
        case SelectionState::Disabled: ShowLook(LookTarget(), colors.disabledColor); break;
    }
}

void Selectable::OnDisable() { ShowLook(nullptr, Color::White()); }

}  // namespace Engine
