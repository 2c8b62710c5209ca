// The menu scene with the lobby and the stage, and the stage previews that open it on a chapter.
//
// "Menu" (path "Scenes/Menu") is where start-up lands: the game-wide holder (GameControl), the
// game's preferences (PrefManager), the loop clock with one looping channel per character
// (AudioControl/Channel0..6), the screen host with the game's screens (the lobby first, shown
// at the host's first frame, then the stage, the tutorial, the settings and the rate-me
// prompt), and the toast.
//
// "StagePreview1" and "StagePreview2" are the menu scene opened on chapter 1 or 2 the way the
// lobby opens it (the tray filled from the chapter's theme, the chapter set, the stage and
// level start reported), revealed by the host's start-up fade: their host has the stage first,
// and the lobby behind it for the way back. Reach them with `mixstage --scene StagePreview1`
// (the window) or `scene StagePreview1` (a scenario).
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kStagePreviewScenes[] = {"StagePreview1", "StagePreview2"};

// The runtime must load animator controllers and sprites (the host installs both loaders).
void RegisterStage(Engine::Runtime& runtime);

}  // namespace Content
