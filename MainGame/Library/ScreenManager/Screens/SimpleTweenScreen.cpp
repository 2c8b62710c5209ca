#include "MainGame/Library/ScreenManager/Screens/SimpleTweenScreen.h"

#include "Engine/Core/Transform.h"
#include "Engine/Core/Tween.h"

namespace ScreenMgr {

// The tweens move the screen's own transform, so they end with it: a screen destroyed in the
// middle never hears its completion.
void SimpleTweenScreen::OnAnimationIn() {
    transform().localScale = Engine::Vec3{0, 0, 0};
    Engine::Tweens::Scale(transform(), 1.0f, kInSeconds).SetEase(Engine::Ease::OutBack).OnComplete([this] { BaseScreen::OnAnimationIn(); });
}

void SimpleTweenScreen::OnAnimationOut() {
    Engine::Tweens::Scale(transform(), 0.0f, kOutSeconds).SetEase(Engine::Ease::OutCubic).OnComplete([this] { BaseScreen::OnAnimationOut(); });
}

}  // namespace ScreenMgr
