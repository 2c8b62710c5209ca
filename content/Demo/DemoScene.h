// A small scene that shows the engine working until the game's own scenes take over: images
// and texts, a button, a slider, an item to drag onto a target, and a looping sound.
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

inline constexpr const char* kDemoScene = "Demo";

void RegisterDemoScene(Engine::Runtime& runtime);

}  // namespace Content
