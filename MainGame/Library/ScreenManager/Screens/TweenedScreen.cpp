/*
 * Starts separate scale tweens for the elements on the way in and a single alpha tween on the way
 * out, and reports the end of each transition to BaseScreen. The way in ends by a coroutine's
 * timer, the way out by its tween's completion.
 */
#include "MainGame/Library/ScreenManager/Screens/TweenedScreen.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Tween.h"
#include "Engine/UI/RectTransform.h"

namespace ScreenMgr {

void TweenedScreen::OnAnimationIn() {
    // An earlier fade-out leaves the alpha at 0.
    if (Engine::CanvasGroup* group = canvasGroup.get()) group->alpha = 1;
    for (Engine::RectTransform* element : gameObject().GetComponentsInChildren<Engine::RectTransform>()) {
        // The search also yields the screen's own transform, which must keep its scale.
        if (&element->gameObject() == &gameObject()) continue;
        element->localScale = Engine::Vec3{0, 0, 0};
        const float grow = Engine::Random::Range(kMinGrowSeconds, kMaxGrowSeconds);
        // The slowest element ends at 0.6 + 0.7 = 1.3 s, 0.8 s after the screen counts as shown.
        const float delay = Engine::Random::Range(0.0f, kMaxDelaySeconds);
        Engine::Tweens::Scale(*element, 1.0f, grow).SetDelay(delay).SetEase(Engine::Ease::OutBack);
    }
    // Shown on a clock of its own: elements may still be growing then.
    StartCoroutine(ShownAfterDelay());
}

Engine::Routine TweenedScreen::ShownAfterDelay() {
    co_await Engine::WaitForSeconds(kShownAfterSeconds);
    BaseScreen::OnAnimationIn();
}

void TweenedScreen::OnAnimationOut() {
    // A value tween has no object to end with: it checks the screen is still there.
    Engine::Ref<TweenedScreen> self(this);
    Engine::Tweens::Value(1.0f, 0.0f, kFadeOutSeconds,
                          [self](float alpha) {
                              // Without a canvas group nothing fades, but the completion below
                              // still comes.
                              if (TweenedScreen* screen = self.get())
                                  if (Engine::CanvasGroup* group = screen->canvasGroup.get()) group->alpha = alpha;
                          })
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete([self] {
            if (TweenedScreen* screen = self.get()) screen->BaseScreen::OnAnimationOut();
        });
}

}  // namespace ScreenMgr
