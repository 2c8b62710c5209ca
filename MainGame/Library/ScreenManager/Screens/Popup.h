// An animated dialog: its panel (the template's second child, which carries the animator)
// plays the state "Open" on the way in and "Close" on the way out. Each transition lasts as
// long as the controller's clip "PopupOpen" or "PopupClose" (2 s without it), counted in real
// time, so a popup opens and closes while the game is paused by a time scale of 0; give the
// panel's animator the unscaled update mode so that what is drawn keeps up.
//
// Template layout: child 0 is free (a dimming backdrop, say); child 1 is the panel.
#pragma once

#include <functional>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace ScreenMgr {

class Popup : public BaseScreen {
    ENGINE_TYPE(Popup, BaseScreen, "ScreenMgr::Popup")

public:
    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kCloseState = "Close";
    static constexpr const char* kOpenClip = "PopupOpen";
    static constexpr const char* kCloseClip = "PopupClose";
    static constexpr int kPanelIndex = 1;

    // The panel's animator, found when the popup wakes.
    Engine::Ref<Engine::Animator> animator;
    // Seconds of real time the close and open transitions last.
    float closeTime = 2;
    float openTime = 2;

    // Waits `waitTime` seconds of real time, then calls onComplete (when given).
    Engine::Routine RunPopup(float waitTime, std::function<void()> onComplete);
    // Takes the transition lengths from the animator's clips "PopupClose" and "PopupOpen".
    void InitCloseTime();

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;
    // Finds the panel's animator and the transition lengths. A popup kind that wakes with more
    // to do calls this first.
    void Awake() override;

private:
    Engine::GameObject* Panel() const;
    void PlayPanelState(const char* state);
};

}  // namespace ScreenMgr
