// Makes an element breathe: from its first frame it scales between minSize and maxSize and back
// without end, each half swing taking `duration` seconds of game time on the `ease` curve.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ease.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Tween.h"

namespace CustomBtn::Scripts {

class ZoomButton : public Engine::Behaviour {
    ENGINE_TYPE(ZoomButton, Engine::Behaviour, "CustomBtn::Scripts::ZoomButton")

public:
    float maxSize = 1.1f;
    float minSize = 1.0f;
    float duration = 1.2f;
    Engine::Ease ease = Engine::Ease::InOutQuad;
    // Authored: the element that breathes.
    Engine::Ref<Engine::Transform> btnTransform;
    // The endless swing; none before the first frame.
    Engine::Tween tween;

    // For the editor, after a value was changed: the swing starts again with the new values.
    void OnValidate();

protected:
    void Start() override;

private:
    void StartSwing();

    bool started_ = false;
};

}  // namespace CustomBtn::Scripts
