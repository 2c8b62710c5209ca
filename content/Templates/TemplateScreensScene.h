// The application frame's template screens in a scene of their own, "TemplateScreens": the
// lobby with its read-outs, the win and lose screens, the shop, the rating and the settings
// dialogs, all shown through the scene's screen manager, with the game and UI managers that
// drive them. The scene brings the services it needs when it is entered straight from the
// command line (`--scene TemplateScreens`), and leaves them be when the game brings them.
#pragma once

#include "Engine/Core/Runtime.h"

namespace Content {

// Where each template lies, by resource path; the registry key is the last part.
namespace TemplateScreenPaths {
inline constexpr const char* kLobby = "Screens/LobbyScreen";
inline constexpr const char* kWin = "Screens/GameWinScreen";
inline constexpr const char* kLose = "Screens/GameLoseScreen";
inline constexpr const char* kShop = "Screens/ShopScreen";
inline constexpr const char* kRate = "Screens/RateMeDialog";
inline constexpr const char* kSettings = "Screens/SettingDialog";
inline constexpr const char* kToast = "UI/ToastUI";
}  // namespace TemplateScreenPaths

// Registers the screens' templates, the toast's and the scene (MainGame::UI::TemplateScreens
// names it). The runtime must load sprites (the host installs the loader).
void RegisterTemplateScreens(Engine::Runtime& runtime);

}  // namespace Content
