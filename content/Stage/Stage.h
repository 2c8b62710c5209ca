// The menu scene with the stage, and the stage previews that open it on a chapter.
//
// "Menu" (path "Scenes/Menu") holds what the stage needs: the game-wide holder (GameControl),
// the game's preferences (PrefManager), the loop clock with one looping channel per character
// (AudioControl/Channel0..6), the screen host with the stage screen, and the toast. The lobby
// screen joins its host as the first screen; until then the host shows the stage at its first
// frame with an empty tray, and the previews are the way in.
//
// "StagePreview1" and "StagePreview2" are the menu scene opened on chapter 1 or 2 the way the
// lobby opens it (the tray filled from the chapter's theme, the chapter set, the stage and
// level start reported), revealed by the host's start-up fade. Reach them with
// `mixstage --scene StagePreview1` (the window) or `scene StagePreview1` (a scenario).
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kStagePreviewScenes[] = {"StagePreview1", "StagePreview2"};

// The runtime must load animator controllers and sprites (the host installs both loaders).
void RegisterStage(Engine::Runtime& runtime);

}  // namespace Content
