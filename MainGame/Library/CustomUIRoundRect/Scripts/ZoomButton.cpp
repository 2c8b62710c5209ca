#include "MainGame/Library/CustomUIRoundRect/Scripts/ZoomButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"

namespace CustomBtn::Scripts {

void ZoomButton::Start() {
    started_ = true;
    StartSwing();
}

void ZoomButton::OnValidate() {
    // Before its first frame there is no swing to restart: Start will begin it.
    if (!started_) return;
    tween.Kill();
    StartSwing();
}

void ZoomButton::StartSwing() {
    Engine::Transform* target = btnTransform.get();
    if (!target) {
        Engine::Log::Error("ZoomButton on '" + gameObject().Path() + "': no element to breathe (btnTransform is not set)");
        return;
    }
    target->localScale = Engine::Vec3{minSize, minSize, minSize};
    tween = Engine::Tweens::Scale(*target, maxSize, duration).SetEase(ease).SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace CustomBtn::Scripts
