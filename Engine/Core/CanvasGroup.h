// Alpha, interactability and hit blocking shared by a UI subtree.
#pragma once

#include "Engine/Core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
    ENGINE_TYPE(CanvasGroup, Component, "Engine::CanvasGroup")

public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
