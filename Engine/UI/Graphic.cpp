/*
 * Looks the transform up on the owning object at every call.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return gameObject().transformAs<RectTransform>(); }

}  // namespace Engine
