/*
 * Answers pointer events with log markers and hands an accepted click to a coroutine that runs the
 * listeners later.
 */
#include "MainGame/Library/CustomUIRoundRect/Scripts/CustomButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"

namespace CustomBtn::Scripts {

void CustomButton::OnPointerDown(Engine::PointerEventData& /*eventData*/) { Engine::Log::Debug("RedFlag PressDown!"); }

void CustomButton::OnPointerUp(Engine::PointerEventData& /*eventData*/) { Engine::Log::Debug("RedFlag PopUp!"); }

void CustomButton::OnPointerClick(Engine::PointerEventData& eventData) {
    // Checked only at the click: clearing interactable during the delay does not cancel listeners
    // already waiting.
    if (eventData.button != Engine::PointerEventData::InputButton::Left || !interactable) return;
    if (gameObject().activeInHierarchy()) StartCoroutine(RunListenersLater());
    if (hasSound) Engine::Log::Debug("RedFlag HasSound!");
}

Engine::Routine CustomButton::RunListenersLater() {
    // Even with a delay of zero the listeners wait for the next frame, so they do not run inside
    // the pointer event.
    if (kClickDelaySeconds > 0) co_await Engine::WaitForSeconds(kClickDelaySeconds);
    else co_await Engine::WaitForNextFrame();
    onClick.Invoke();
}

void CustomButton::Start() {
    if (isPopupAtStart) Engine::Log::Debug("RedFlag PopUp!");
}

void CustomButton::OnDisable() { transform().localScale = Engine::Vec3::One(); }

}  // namespace CustomBtn::Scripts
