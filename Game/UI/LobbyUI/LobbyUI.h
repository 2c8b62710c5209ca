// The lobby: the game's first main screen. It offers the chapters and opens the stage on the
// one chosen, chapter 1 at once on the first start of a menu scene and after the "PlayGame"
// interstitial on later ones, chapter 2 after the "Chapter2" rewarded video (or, when no video
// is there, after the "PlayGame" interstitial); and it opens the tutorial and the settings.
#pragma once

#include <memory>

#include "Engine/Core/Object.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "Game/UI/ScreenUI.h"

namespace Game::UI::LobbyUI {

class LobbyUI : public ScreenUI {
    ENGINE_TYPE(LobbyUI, ScreenUI, "Game::UI::LobbyUI::LobbyUI")

public:
    static constexpr const char* kPlayPlacement = "PlayGame";
    static constexpr const char* kChapter2Placement = "Chapter2";
    static constexpr const char* kAdSkippedToast = "Ad skipped";

    // Authored: the theme catalogue (chapter N is entry N - 1).
    std::shared_ptr<Scriptable::ThemeDataSO> themeDataSO;
    // Chapter starts asked for since the menu scene was made, whatever came of them.
    int playCount = 0;

    // The chapter panels' play buttons: start chapter `level` (1 or 2; anything else starts
    // nothing but still counts as a play).
    void StartGame(int level);
    // The tutorial and the settings, above the lobby.
    void OpenTutorial();
    void OpenSetting();

    // The lobby's companions on its object (its view, its music) are authored disabled and
    // enabled here, once the host has built the lobby hidden: building it then neither shows
    // and hides the banner nor starts and pauses the music; they begin when it is first shown.
    void Init() override;

private:
    // The stage on chapter `level`: the switch under the host's cover, and in the same frame
    // the tray filled, the chapter set, the stage and level start reported and counted.
    void OpenIngame(int level);
};

}  // namespace Game::UI::LobbyUI
