/*
 * Runs a popup's open and close transitions as two parallel parts: the panel's animator draws the
 * change, while a coroutine waits in real time and then reports the end to BaseScreen. The two are
 * tied only by the clip lengths read in Awake, so a missing animator does not keep a transition
 * from ending.
 */
#include "MainGame/Library/ScreenManager/Screens/Popup.h"

#include <string_view>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"

namespace ScreenMgr {

void Popup::Awake() {
    Engine::GameObject* panel = Panel();
    animator = panel ? panel->GetComponent<Engine::Animator>() : nullptr;
    // Needs the animator found just above; without one the default lengths stay.
    InitCloseTime();
}

void Popup::InitCloseTime() {
    Engine::Animator* panelAnimator = animator.get();
    if (!panelAnimator || !panelAnimator->runtimeAnimatorController()) return;
    for (const Engine::AnimationClipInfo& clip : panelAnimator->runtimeAnimatorController()->clips()) {
        // A clip that is not found leaves its length untouched.
        if (clip.name == kCloseClip) closeTime = clip.length;
        if (clip.name == kOpenClip) openTime = clip.length;
    }
}

Engine::GameObject* Popup::Panel() const {
    return gameObject().childCount() > kPanelIndex ? &gameObject().GetChild(kPanelIndex) : nullptr;
}

void Popup::PlayPanelState(const char* state) {
    if (Engine::Animator* panelAnimator = animator.get()) {
        panelAnimator->Play(state);
        return;
    }
    // The transition still takes its time and ends, so the popup can be shown and hidden.
    Engine::Log::Error("Popup '" + gameObject().name() + "': no animator on its panel (child " + std::to_string(kPanelIndex) +
                       ") to play '" + state + "'");
}

Engine::Routine Popup::RunPopup(float waitTime, std::function<void()> onComplete) {
    co_await Engine::WaitForSecondsRealtime(waitTime);
    if (onComplete) onComplete();
}

void Popup::OnAnimationIn() {
    if (Engine::GameObject* panel = Panel()) panel->transform().localScale = Engine::Vec3{0, 0, 0};
    PlayPanelState(kOpenState);
    // The qualified call reaches the base method; a plain OnAnimationIn() would start the
    // transition again.
    StartCoroutine(RunPopup(openTime, [this] { BaseScreen::OnAnimationIn(); }));
}

void Popup::OnAnimationOut() {
    PlayPanelState(kCloseState);
    StartCoroutine(RunPopup(closeTime, [this] { BaseScreen::OnAnimationOut(); }));
}

}  // namespace ScreenMgr
