// The application frame's library templates in the game's resources: the screen manager's
// message popup and the custom buttons, at the paths their builders name.
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

void RegisterLibraryTemplates(Engine::Runtime& runtime);

}  // namespace Content
