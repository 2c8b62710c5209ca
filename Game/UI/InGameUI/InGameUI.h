// The stage screen: the row of characters and the tray of sound items of one chapter. It fills
// the tray from a theme, opens a character's volume panel, clears the stage, goes back to the
// lobby, and moves on from chapter 1 to chapter 2 in place (chapter 2 is the last).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Image.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "Game/UI/InGameUI/CharacterSlot.h"
#include "Game/UI/InGameUI/MusicItem.h"
#include "Game/UI/InGameUI/VolumeUI.h"
#include "Game/UI/ScreenUI.h"

namespace Game::UI::InGameUI {

class InGameUI : public ScreenUI {
    ENGINE_TYPE(InGameUI, ScreenUI, "Game::UI::InGameUI::InGameUI")

public:
    // The placements this screen asks the ad facade for.
    static constexpr const char* kQuitPlacement = "QuitGame";
    static constexpr const char* kNextChapterPlacement = "Chapter2";
    static constexpr const char* kNextChapterFallbackPlacement = "PlayGame";
    static constexpr const char* kLastChapterToast = "Next stage comming soon!";
    static constexpr const char* kAdSkippedToast = "Ad skipped";
    // The host's name of the lobby's screen class, which GoBack shows.
    static constexpr const char* kLobbyScreen = "LobbyUI";

    // Authored: the theme catalogue (chapter N is entry N - 1).
    std::shared_ptr<Scriptable::ThemeDataSO> themeDataSO;
    // Collected when authoring (CollectItems): the tray's items and the characters, in scene
    // order; the i-th item takes the theme's i-th sound, and slot i plays on channel i.
    std::vector<Engine::Ref<MusicItem>> musicItems;
    std::vector<Engine::Ref<CharacterSlot>> characterSlotsItems;
    // Authored: the volume panel, the background and one background per chapter.
    Engine::Ref<VolumeUI> volumeUI;
    Engine::Ref<Engine::Image> bg;
    std::vector<std::shared_ptr<Engine::Sprite>> bgSpr;
    // The theme the tray was filled from last.
    std::optional<Scriptable::ThemeData> _themeData;

    // The authoring step: every active MusicItem and CharacterSlot of this screen's object and
    // its descendants, depth first, into the two lists. The running game never calls it.
    void CollectItems();

    // Gives every item its sound of the theme, in order, and makes it free; the slots are left
    // as they are (callers clear them first).
    void Setup(const Scriptable::ThemeData& data);
    // Opens the volume panel on channel `volumeIndex`.
    void OpenVolume(int volumeIndex, const Scriptable::MusicData& musicData);
    // Every slot gives its item back, every channel loses its clip, goes to volume 1 and
    // stops; the loop clock runs on.
    void ResetMusic();
    // The chapter's background.
    void OnShow() override;
    // Back to the lobby, after the "QuitGame" interstitial (the back button).
    void GoBack();
    // On to chapter 2 after the "Chapter2" rewarded ad; on the last chapter, a toast (the next
    // button).
    void NextLevel();

private:
    // The switch to chapter 2 in place, without a transition.
    void ChangeLv();
    // The background of chapter `chapter`, when there is one.
    void ShowBackground(int chapter);
};

}  // namespace Game::UI::InGameUI
