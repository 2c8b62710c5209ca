#include "MainGame/Library/ScreenManager/Screens/AnimatorScreen.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"

namespace ScreenMgr {

void AnimatorScreen::OnAnimationIn() {
    if (!couroutineOut.IsDone()) StopCoroutine(couroutineOut);
    coroutineIn = StartCoroutine(PlayIn());
}

void AnimatorScreen::OnAnimationOut() {
    if (!coroutineIn.IsDone()) StopCoroutine(coroutineIn);
    couroutineOut = StartCoroutine(PlayOut());
}

void AnimatorScreen::PlayState(const std::string& state) {
    Engine::Animator* playing = animator.get();
    if (!playing) {
        // Without an animator the transition has nothing to wait for, but it still ends.
        Engine::Log::Error("AnimatorScreen '" + gameObject().name() + "': no animator to play '" + state + "'");
        return;
    }
    playing->Play(state);
}

Engine::Routine AnimatorScreen::PlayIn() {
    PlayState(animationIn);
    co_await Engine::WaitForNextFrame();
    // The state that plays now: an unknown state name leaves the one before.
    const float length = animator ? animator->GetCurrentStateInfo(0).length : 0;
    co_await Engine::WaitForSeconds(length);
    BaseScreen::OnAnimationIn();
}

Engine::Routine AnimatorScreen::PlayOut() {
    PlayState(animationOut);
    co_await Engine::WaitForNextFrame();
    const float length = animator ? animator->GetCurrentStateInfo(0).length : 0;
    co_await Engine::WaitForSeconds(length);
    BaseScreen::OnAnimationOut();
}

}  // namespace ScreenMgr
