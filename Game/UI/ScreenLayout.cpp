/*
 * Stateless helpers that create child objects, set their rectangles and add pictures, texts and
 * buttons to them. The larger pieces are composed from the smaller: a button is two painted
 * pictures with a label, and a card is a painted panel with a header and title. Creation order
 * matters to callers, since a later sibling draws on top.
 */
#include "Game/UI/ScreenLayout.h"

#include <utility>

#include "Game/UI/ButtonSound.h"

namespace Game::UI {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

namespace {

constexpr float kHeaderHeight = 130;
constexpr float kLipDepth = 10;

}  // namespace

// The object must carry a RectTransform, as those made by Element do; the result is dereferenced
// unchecked.
RectTransform& ScreenLayout::Rt(GameObject& object) { return *object.transformAs<RectTransform>(); }

GameObject& ScreenLayout::Element(const std::string& name, GameObject& parent) {
    return GameObject::CreateWith<RectTransform>(name, &parent);
}

GameObject& ScreenLayout::Placed(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    // Using the anchor as pivot lines up matching points: {0.5, 1} at position {0, 0} sets the
    // element's top edge flush with its parent's.
    return Placed(name, parent, anchor, anchor, position, size);
}

GameObject& ScreenLayout::Placed(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& object = Element(name, parent);
    RectTransform& rt = Rt(object);
    // Both anchors on one point make sizeDelta the element's actual size, whatever the parent
    // measures.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return object;
}

GameObject& ScreenLayout::Stretched(const std::string& name, GameObject& parent) {
    GameObject& object = Element(name, parent);
    Rt(object).StretchToParent();
    return object;
}

Engine::Image& ScreenLayout::Paint(GameObject& object, Color color, bool takesHits, std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.color = color;
    image.raycastTarget = takesHits;
    image.sprite = std::move(sprite);
    return image;
}

Engine::Text& ScreenLayout::Write(GameObject& object, const std::string& text, int size, Color color, Engine::TextAnchor alignment,
                                  bool bold) {
    Engine::Text& label = object.AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.fontStyle = bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal;
    label.color = color;
    label.alignment = alignment;
    // Text never takes the touch, so a tap on a caption goes to the picture beneath it.
    label.raycastTarget = false;
    return label;
}

Engine::Text& ScreenLayout::Label(GameObject& parent, const std::string& text, int size, Color color, Engine::TextAnchor alignment,
                                  bool bold) {
    return Write(Stretched("Text", parent), text, size, color, alignment, bold);
}

Engine::Button& ScreenLayout::MakeButton(GameObject& object, Color color, const std::string& caption, int captionSize, Color captionColor) {
    // The object's own picture is the lip under the face and takes the touches over the whole
    // button; the face above it shows the pressed look.
    Paint(object, Darker(color, 0.62f), true);
    GameObject& faceObject = Stretched("Face", object);
    // On a stretched object sizeDelta is added to the parent's size. With a centred pivot, a
    // button 140 high gets a face of 130 raised by 5, so its top edges meet and 10 units of lip
    // show below.
    Rt(faceObject).sizeDelta = {0, -kLipDepth};
    Rt(faceObject).anchoredPosition = {0, kLipDepth / 2};
    Engine::Image& face = Paint(faceObject, color, false);
    Label(faceObject, caption, captionSize, captionColor);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    object.AddComponent<ButtonSound>();
    return button;
}

// Call this before adding the card: a backdrop added later would draw over it and take its taps.
GameObject& ScreenLayout::Backdrop(GameObject& root) {
    GameObject& backdrop = Stretched("Backdrop", root);
    Paint(backdrop, Color{0.02f, 0.01f, 0.06f, 0.72f}, true);
    return backdrop;
}

GameObject& ScreenLayout::Card(GameObject& root, Vec2 centre, Vec2 size, const std::string& title) {
    GameObject& card = Placed("Panel", root, {0.5f, 0.5f}, centre, size);
    Paint(card, kCard, true);
    GameObject& header = Placed("Header", card, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});
    // Placed gave both anchors one point, so they are spread along the card's top edge afterwards.
    // The width of 0 then means no difference from the card: one 880 wide gets a strip of 880 by
    // 130.
    Rt(header).anchorMin = {0, 1};
    Rt(header).anchorMax = {1, 1};
    Paint(header, kAccent, false);
    Write(Stretched("Title", header), title, 60, kAccentInk);
    return card;
}

// Scales the colour channels and leaves alpha alone, so a see-through button keeps its opacity in
// the lip. Keeping 0.62 turns a channel of 0.4 into 0.248; nothing is clamped, so keep belongs in
// 0 to 1.
Color ScreenLayout::Darker(Color c, float keep) { return Color{c.r * keep, c.g * keep, c.b * keep, c.a}; }

}  // namespace Game::UI
