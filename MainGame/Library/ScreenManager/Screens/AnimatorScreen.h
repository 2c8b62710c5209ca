// A screen animated by its animator's states: "In" on the way in, "Out" on the way out. Each
// transition lasts one frame plus the length of the state then playing, in game time. A
// transition that starts stops the other one.
#pragma once

#include <string>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace ScreenMgr {

class AnimatorScreen : public BaseScreen {
    ENGINE_TYPE(AnimatorScreen, BaseScreen, "ScreenMgr::AnimatorScreen")

public:
    // Authored.
    Engine::Ref<Engine::Animator> animator;
    std::string animationIn = "In";
    std::string animationOut = "Out";
    // The running transitions.
    Engine::Coroutine coroutineIn;
    Engine::Coroutine couroutineOut;

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;

private:
    Engine::Routine PlayIn();
    Engine::Routine PlayOut();
    // Plays the state on layer 0 from its start; an error line without an animator.
    void PlayState(const std::string& state);
};

}  // namespace ScreenMgr
