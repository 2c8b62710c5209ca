// The settings, above the lobby: rate the game in the store and share it with a friend. While
// it is up the medium rectangle ad takes the bottom banner's place; when it goes the banner
// comes back.
//
// Sharing opens the phone's share sheet on Android. Elsewhere there is no share sheet: the
// text goes on the clipboard, for the player to paste, and a toast says so.
#pragma once

#include <string>

#include "Game/UI/ScreenUI.h"

namespace Game::UI::SettingUI {

class SettingUI : public ScreenUI {
    ENGINE_TYPE(SettingUI, ScreenUI, "Game::UI::SettingUI::SettingUI")

public:
    static constexpr const char* kShareTitle = "Share via";
    static constexpr const char* kCopiedToast = "Copied! Paste it to share with a friend";
    static constexpr const char* kNotCopiedToast = "Could not copy the text to share";

    // Authored per build: the game's name and store link in the share text.
    std::string gameName = "My Awesome Game";
    std::string gameLink = "https://example.com/my-awesome-game";

    // "Check out <gameName>!", a line break, and the link.
    std::string ShareText() const;

    // The medium rectangle shown, then the banner hidden.
    void OnShow() override;
    // The review button: the game's page in the store.
    void RateMe();
    // The share button: the share sheet with ShareText() on Android, the clipboard elsewhere.
    // A failure goes to the error log and the screen stays as it is.
    void Share();

protected:
    // The banner shown, then the medium rectangle hidden: once for each time the screen was
    // shown, so that building it hidden swaps nothing.
    void OnDisable() override;

private:
    void ShareOnAndroid(const std::string& text);
    void CopyToClipboard(const std::string& text);

    bool swapped_ = false;
};

}  // namespace Game::UI::SettingUI
