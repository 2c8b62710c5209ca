// A scene for the frame's device services until the game's own scenes carry them: the audio
// service (made from its template) with the lobby track playing through BackgroundMusic and a
// button for each interface sound, the notification registration started 2000 ms in (as the
// game manager will start it), buttons that schedule a notification, and the in-app update
// check (which acts on Android only: run it with a profile that says "platform": "Android").
// Without the analytics service it installs the remote default the registration reads, and
// the device joins no push topic (one error line says so).
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

inline constexpr const char* kDeviceServicesScene = "DeviceServices";

// Registers the scene "DeviceServices" (path "Scenes/DeviceServices"); the audio service's template must
// be registered too (RegisterAudioServiceTemplate).
void RegisterDeviceServicesPreview(Engine::Runtime& runtime);

}  // namespace Content
