// The content preview: every character of a theme dancing in a grid, with its name, to all
// twelve of the theme's loops playing together in phase. One scene per chapter.
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

inline constexpr const char* kPreviewScenes[] = {"Preview1", "Preview2"};

// Registers the scenes "Preview1" and "Preview2" (paths "Scenes/Preview1", "Scenes/Preview2").
// The runtime must load animator controllers and sprites (the host installs both loaders).
void RegisterPreview(Engine::Runtime& runtime);

}  // namespace Content
