// Where the content's catalogues and pictures are, as resource paths (under content/Resources,
// made by tools/artgen). Chapters count from 1, tray places and slots from 0.
#pragma once

#include <string>

namespace Content::ArtPaths {

// The theme catalogue (a Game::Scriptable::ThemeDataSO).
inline constexpr const char* kThemeCatalogue = "Catalogue/Themes";
// The manifest of the generated loops, with each sound's name and group.
inline constexpr const char* kSoundManifest = "Sounds/sounds";
inline constexpr int kChapters = 2;
inline constexpr int kStageSlots = 7;
inline constexpr int kTrayPlaces = 12;

inline std::string ThemeFolder(int chapter) { return "Theme" + std::to_string(chapter); }
inline std::string StageBackground(int chapter) { return "Stage/" + ThemeFolder(chapter) + "/background"; }
inline std::string LobbyTile(int chapter) { return "Lobby/" + ThemeFolder(chapter) + "/tile"; }
inline std::string ChapterPanel(int chapter) { return "Lobby/" + ThemeFolder(chapter) + "/panel"; }
// The look of a slot that holds no sound: its picture, and the idle controller of each slot
// (which also puts that picture on the slot's image).
inline std::string EmptyCharacter(int chapter) { return "Characters/" + ThemeFolder(chapter) + "/empty"; }
inline std::string IdleController(int chapter, int slot) { return "Idle/" + ThemeFolder(chapter) + "/slot_" + std::to_string(slot); }
inline std::string TrayIcon(int place) { return "Icons/Tray/place_" + std::to_string(place); }
inline constexpr const char* kMuteIcon = "Icons/mute";

}  // namespace Content::ArtPaths
