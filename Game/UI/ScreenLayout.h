// The pieces the lobby and the side screens are laid out with, in canvas units of the
// 1080 × 1920 portrait canvas (origin bottom left): placed and stretched elements, flat
// pictures, labels, buttons that click audibly, and the card of an overlay (a dimmed backdrop
// that takes every touch, a panel with a coloured header and its title). One look for all of
// them, in the colours of the stage.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextAnchor.h"

namespace Game::UI {

class ScreenLayout {
public:
    ScreenLayout() = delete;

    static constexpr Engine::Color kInk{0.17f, 0.12f, 0.32f, 0.86f};
    static constexpr Engine::Color kPaper{1, 1, 1, 1};
    static constexpr Engine::Color kAccent{1, 0.76f, 0.18f, 1};
    static constexpr Engine::Color kAccentInk{0.16f, 0.09f, 0.02f, 1};
    static constexpr Engine::Color kCard{0.13f, 0.09f, 0.26f, 0.98f};
    static constexpr Engine::Color kCardInset{0.21f, 0.15f, 0.4f, 1};
    static constexpr Engine::Color kGo{0.18f, 0.784f, 0.4f, 1};
    static constexpr Engine::Color kStop{0.93f, 0.28f, 0.34f, 1};
    static constexpr Engine::Color kSoftWhite{0.93f, 0.92f, 1.0f, 1};
    static constexpr Engine::Color kSeeThrough{1, 1, 1, 0};
    // Kept free at the bottom of the screen for the banner.
    static constexpr float kBannerRoom = 150;
    // Kept free at the bottom for the medium rectangle ad (300 × 250 dp on the phone), with a
    // margin: the overlays that show it keep their cards above it.
    static constexpr float kMRecRoom = 700;

    static Engine::RectTransform& Rt(Engine::GameObject& object);
    static Engine::GameObject& Element(const std::string& name, Engine::GameObject& parent);
    // Anchored and pivoted at `anchor` of its parent (0..1 on each axis), moved by `position`.
    static Engine::GameObject& Placed(const std::string& name, Engine::GameObject& parent, Engine::Vec2 anchor,
                                      Engine::Vec2 position, Engine::Vec2 size);
    // The same with a pivot of its own.
    static Engine::GameObject& Placed(const std::string& name, Engine::GameObject& parent, Engine::Vec2 anchor,
                                      Engine::Vec2 pivot, Engine::Vec2 position, Engine::Vec2 size);
    static Engine::GameObject& Stretched(const std::string& name, Engine::GameObject& parent);

    static Engine::Image& Paint(Engine::GameObject& object, Engine::Color color, bool takesHits,
                                std::shared_ptr<Engine::Sprite> sprite = nullptr);
    // A text on the object itself.
    static Engine::Text& Write(Engine::GameObject& object, const std::string& text, int size, Engine::Color color,
                               Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, bool bold = true);
    // A child "Text" covering the object, with the text on it.
    static Engine::Text& Label(Engine::GameObject& parent, const std::string& text, int size, Engine::Color color,
                               Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, bool bold = true);

    // A button on the object: its face ("Face") in `color` with its caption ("Face/Text"), a
    // darker lip under it, and the interface's click sound.
    static Engine::Button& MakeButton(Engine::GameObject& object, Engine::Color color, const std::string& caption,
                                      int captionSize, Engine::Color captionColor);

    // The full-screen dimmed backdrop of an overlay, named "Backdrop": it takes every touch, so
    // nothing under the overlay is pressed while it is up.
    static Engine::GameObject& Backdrop(Engine::GameObject& root);
    // The overlay's card, named "Panel", with its header strip and title at the top; `centre`
    // from the middle of the screen.
    static Engine::GameObject& Card(Engine::GameObject& root, Engine::Vec2 centre, Engine::Vec2 size, const std::string& title);

    static Engine::Color Darker(Engine::Color c, float keep);
};

}  // namespace Game::UI
