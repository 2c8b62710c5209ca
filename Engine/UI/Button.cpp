/*
 * Drops the click while the button is inactive, disabled or not interactable.
 */
#include "Engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
