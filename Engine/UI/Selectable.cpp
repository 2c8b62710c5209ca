#include "Engine/UI/Selectable.h"

#include "Engine/UI/UITree.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && UITree::StateOf(gameObject()).interactable; }

}  // namespace Engine
