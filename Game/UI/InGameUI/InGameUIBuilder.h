// Builds the stage screen from code, for content and tests: the layout of the 1080 × 1920
// portrait canvas with every object named after the class or field it carries, and every
// binding (the characters' taps, the back and next buttons, the volume slider and the panel's
// closing). The art and the catalogue come in a StageArt; the layout is the same for any.
//
//   Game::UI::MasterUIBuilder hosts;
//   hosts.AddScreen(InGameUIBuilder::MakeTemplate(art));
//
// The layout, from the top: the back button, the progress bar on the loop clock and the next
// button; the chapter's background with seven characters in two rows on its floor (four at the
// back, CharacterSlot0..3, three in front, CharacterSlot4..6), each with its mute icon; the
// tray at the bottom, above room for the banner, with twelve places in four groups of three,
// each group in its own colour (MusicSlot0..11, each holding MusicItem0..11); and above it all
// the volume panel, a full-screen overlay (VolumeUI) that its backdrop, or its Close button,
// closes. docs/objects.md lists the paths.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Color.h"
#include "Game/Scriptable/ThemeDataSO.h"

namespace Game::UI::InGameUI {

struct StageArt {
    // The theme catalogue: chapter N is entry N - 1.
    std::shared_ptr<Scriptable::ThemeDataSO> themes;
    // One background per chapter.
    std::vector<std::shared_ptr<Engine::Sprite>> backgrounds;
    // The idle of each slot's empty character: idle[slot][chapter - 1].
    std::vector<std::vector<std::shared_ptr<Engine::AnimatorController>>> idle;
    // The picture of each tray place's item, in tray order.
    std::vector<std::shared_ptr<Engine::Sprite>> trayIcons;
    std::shared_ptr<Engine::Sprite> muteIcon;
};

class InGameUIBuilder {
public:
    static constexpr int kSlots = 7;
    static constexpr int kBackRowSlots = 4;
    static constexpr int kItems = 12;
    static constexpr int kGroupSize = 3;
    static constexpr int kGroups = kItems / kGroupSize;
    // Kept free at the bottom of the screen for the banner, in canvas units.
    static constexpr float kBannerRoom = 150;
    // The sizes pictures are drawn at, in canvas units (the characters' 5 : 6): a character of
    // the back row, of the front row and on the volume panel; a tray item; the mute icon.
    static constexpr Engine::Vec2 kBackRowCharacter{240, 288};
    static constexpr Engine::Vec2 kFrontRowCharacter{280, 336};
    static constexpr Engine::Vec2 kPanelCharacter{300, 360};
    static constexpr Engine::Vec2 kTrayItem{146, 146};
    static constexpr Engine::Vec2 kMuteIcon{96, 96};

    // The colour of each group of tray places, in tray order: beats, bass and effects, melody,
    // voices (the colours of the places' pictures).
    static Engine::Color GroupColor(int group);

    // The stage screen as a template named "InGameUI" (a non-modal screen of the host).
    static Engine::Template MakeTemplate(StageArt art);
};

}  // namespace Game::UI::InGameUI
