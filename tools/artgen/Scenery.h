// The pictures around the characters: the stage backgrounds, the lobby's tiling backgrounds
// and chapter panels, the tray's icons and the mute icon.
#pragma once

#include <string>

#include "tools/artgen/Cast.h"

namespace Tools::ArtGen {

constexpr double kStageWidth = 1080;  // the canvas's reference size
constexpr double kStageHeight = 1920;
constexpr double kTileSize = 512;
constexpr double kPanelWidth = 760;
constexpr double kPanelHeight = 1000;
constexpr double kIconSize = 160;
constexpr int kTrayPlaces = 12;

// The stage behind the characters: the sunny block party, or the night drive.
std::string StageBackground(const Theme& theme);
// A square that tiles without a seam across and down, for the lobby's scrolling background.
std::string LobbyTile(const Theme& theme);
// A chapter's picture for the lobby's carousel: the theme's scene with three of its cast; a
// ribbon at the top and a calm band at the bottom leave room for the title and the play button.
std::string ChapterPanel(const Theme& theme);
// Tray place `place` (0-based, tray order): its group's sign in the group's colour, and one
// to three dots for its place within the group. The same in both chapters, as the tray is.
std::string TrayIcon(int place);
std::string MuteIcon();

}  // namespace Tools::ArtGen
