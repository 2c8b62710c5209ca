// The few parts the overlay screens (countdown, lost connection, loading wait) are laid out
// with: rectangles placed on the 1080 × 1920 portrait canvas, flat pictures, labels and a
// button with the interface's click sound, in the game's colours.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/UI/ButtonSound.h"

namespace Game::UI::OverlayParts {

inline constexpr Engine::Color kInk{0.1f, 0.06f, 0.2f, 1};
inline constexpr Engine::Color kCard{0.17f, 0.12f, 0.32f, 0.97f};
inline constexpr Engine::Color kPaper{0.96f, 0.95f, 1, 1};
inline constexpr Engine::Color kAccent{1, 0.76f, 0.18f, 1};
inline constexpr Engine::Color kAccentInk{0.16f, 0.09f, 0.02f, 1};

inline Engine::RectTransform& Rect(Engine::GameObject& object) { return *object.transformAs<Engine::RectTransform>(); }

// Centred on `anchor` (a fraction of the parent), `size` canvas units.
inline Engine::GameObject& Placed(const std::string& name, Engine::GameObject& parent, Engine::Vec2 anchor, Engine::Vec2 size) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    Rect(object).AnchorAt(anchor, size);
    Rect(object).pivot = {0.5f, 0.5f};
    return object;
}

inline Engine::GameObject& Stretched(const std::string& name, Engine::GameObject& parent) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    Rect(object).StretchToParent();
    return object;
}

inline Engine::Image& Paint(Engine::GameObject& object, Engine::Color color, bool takesHits,
                            std::shared_ptr<Engine::Sprite> sprite = nullptr) {
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    image.raycastTarget = takesHits;
    image.sprite = std::move(sprite);
    return image;
}

inline Engine::Text& Label(Engine::GameObject& object, std::string text, int size, Engine::Color color, bool bold = true) {
    auto& label = object.AddComponent<Engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.fontStyle = bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal;
    label.color = color;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// A flat button with its caption (a child "Text"), clicking with the interface's sound.
inline Engine::Button& SoundButton(Engine::GameObject& object, std::string caption, Engine::Color color, Engine::Color ink) {
    Paint(object, color, true);
    Label(Stretched("Text", object), std::move(caption), 52, ink);
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<ButtonSound>();
    return button;
}

}  // namespace Game::UI::OverlayParts
