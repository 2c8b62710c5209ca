#include "Game/UI/InGameUI/InGameUIBuilder.h"

#include <string>
#include <utility>

#include "Engine/Anim/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Game/UI/ButtonSound.h"
#include "Game/UI/InGameUI/CharacterSlot.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/InGameUI/InGameView.h"
#include "Game/UI/InGameUI/MusicItem.h"
#include "Game/UI/InGameUI/MusicSlot.h"
#include "Game/UI/InGameUI/TrayPlaceLayout.h"
#include "Game/UI/InGameUI/VolumeUI.h"
#include "MainGame/Services/Utils/EventTrigger.h"

namespace Game::UI::InGameUI {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vec2;

// --- the layout, in canvas units (origin bottom left) ------------------------------------------

// The top bar.
constexpr Vec2 kTopButtonSize{204, 108};
constexpr float kTopMargin = 28;
constexpr Vec2 kBarSize{540, 34};
// The characters: their feet on the floor of the backgrounds, the front row nearer and larger.
struct Row {
    float feet;
    Vec2 size;  // the pictures' 5 : 6
};
constexpr Row kBackRow{810, InGameUIBuilder::kBackRowCharacter};
constexpr Row kFrontRow{585, InGameUIBuilder::kFrontRowCharacter};
// The tray: two rows of two groups above the banner's room.
constexpr float kTrayHeight = 560;
constexpr Vec2 kGroupSize{508, 178};
constexpr float kGroupColumns[] = {-264, 264};  // from the middle of the screen
constexpr float kGroupRows[] = {453, 257};  // the first row of groups is the upper one
constexpr float kPlaceSize = 150;
constexpr float kPlaceStep = 164;
// The volume panel.
constexpr Vec2 kPanelSize{800, 900};
constexpr Vec2 kPanelCentre{0, 90};  // from the screen's centre
constexpr Vec2 kSliderSize{520, 40};

constexpr Color kInk{0.17f, 0.12f, 0.32f, 0.86f};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kAccent{1, 0.76f, 0.18f, 1};
constexpr Color kSeeThrough{1, 1, 1, 0};

GameObject& Element(const std::string& name, GameObject& parent) { return GameObject::CreateWith<RectTransform>(name, &parent); }

RectTransform& Rt(GameObject& object) { return *object.transformAs<RectTransform>(); }

// Anchored and pivoted at `anchor` of its parent, moved by `position`.
GameObject& Placed(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& object = Element(name, parent);
    RectTransform& rt = Rt(object);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return object;
}

GameObject& Stretched(const std::string& name, GameObject& parent) {
    GameObject& object = Element(name, parent);
    Rt(object).StretchToParent();
    return object;
}

Image& Paint(GameObject& object, Color color, bool takesHits, std::shared_ptr<Engine::Sprite> sprite = nullptr) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesHits;
    image.sprite = std::move(sprite);
    return image;
}

Text& Label(GameObject& parent, const std::string& text, int size, Color color) {
    GameObject& object = Stretched("Text", parent);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.fontStyle = Engine::FontStyle::Bold;
    label.color = color;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// A button with the interface's click sound.
Engine::Button& MakeButton(GameObject& object, Color color, const std::string& text, int textSize, Color textColor) {
    Paint(object, color, true);
    Label(object, text, textSize, textColor);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    object.AddComponent<ButtonSound>();
    return button;
}

Color Darker(Color c, float keep) { return Color{c.r * keep, c.g * keep, c.b * keep, 1}; }

// --- the parts -------------------------------------------------------------------------------

void TopBar(GameObject& root, InGameUI& stage, InGameView& view) {
    Engine::Ref<InGameUI> self(&stage);
    GameObject& back = Placed("BackButton", root, {0, 1}, {0, 1}, {kTopMargin, -kTopMargin}, kTopButtonSize);
    MakeButton(back, kInk, "\u25C0 BACK", 40, kPaper).onClick.AddListener([self] {
        if (InGameUI* s = self.get()) s->GoBack();
    });
    GameObject& next = Placed("NextButton", root, {1, 1}, {1, 1}, {-kTopMargin, -kTopMargin}, kTopButtonSize);
    MakeButton(next, kAccent, "NEXT \u25B6", 40, Color{0.16f, 0.09f, 0.02f, 1}).onClick.AddListener([self] {
        if (InGameUI* s = self.get()) s->NextLevel();
    });

    // The bar between them, on the loop clock.
    GameObject& track = Placed("TimePlayBar", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -kTopMargin - kTopButtonSize.y / 2}, kBarSize);
    Paint(track, kInk, false);
    GameObject& fill = Stretched("TimePlayImg", track);
    Rt(fill).sizeDelta = {-10, -10};
    Image& bar = Paint(fill, kAccent, false);
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillOrigin = Image::FillOrigin::Left;
    bar.fillAmount = 0;
    view.timePlayImg = &bar;
}

// One character: the slot takes the pointer over its whole place (a picture that dances would
// move its own target about); the picture and the mute icon are its children.
void Character(GameObject& parent, const StageArt& art, int index) {
    const bool back = index < InGameUIBuilder::kBackRowSlots;
    const Row& row = back ? kBackRow : kFrontRow;
    const int column = back ? index : index - InGameUIBuilder::kBackRowSlots;
    // From the middle of the screen, so that a wider one keeps the row centred.
    const float x = back ? -405.0f + 270.0f * static_cast<float>(column) : -270.0f + 270.0f * static_cast<float>(column);

    GameObject& object = Placed("CharacterSlot" + std::to_string(index), parent, {0.5f, 0}, {0.5f, 0}, {x, row.feet}, row.size);
    Paint(object, kSeeThrough, true);
    // The dances move the picture about its feet; the animator writes its local position,
    // turn and scale and its sprite, so they are left to it.
    GameObject& picture = Placed("Image", object, {0.5f, 0}, {0.5f, 0}, {0, 0}, row.size);
    Image& image = Paint(picture, kPaper, false);
    Engine::Animator& animator = picture.AddComponent<Engine::Animator>();
    GameObject& mute = Placed("MuteIcon", object, {0.82f, 0.86f}, {0.5f, 0.5f}, {0, 0}, InGameUIBuilder::kMuteIcon);
    Paint(mute, kPaper, false, art.muteIcon);
    mute.SetActive(false);

    CharacterSlot& slot = object.AddComponent<CharacterSlot>();
    slot.index = index;
    slot.image = &image;
    slot.animator = &animator;
    slot.muteIcon = &mute;
    if (static_cast<size_t>(index) < art.idle.size()) slot.animatorDefault = art.idle[static_cast<size_t>(index)];
    // The tap: a press released on the character that did not turn into a drag. A swipe that
    // ends on the character is a swipe, not also a mute.
    auto& tap = object.AddComponent<MainGame::Services::Utils::EventTrigger>();
    Engine::Ref<CharacterSlot> slotRef(&slot);
    tap.triggers.push_back({MainGame::Services::Utils::EventTriggerType::PointerClick, [slotRef](Engine::PointerEventData& e) {
                                if (CharacterSlot* s = slotRef.get(); s && !e.dragging) s->OnClick();
                            }});
}

void Tray(GameObject& root, const StageArt& art) {
    GameObject& tray = Placed("Tray", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, kTrayHeight});
    Rt(tray).anchorMin = {0, 0};
    Rt(tray).anchorMax = {1, 0};
    Paint(tray, Color{0.06f, 0.04f, 0.12f, 0.9f}, false);
    GameObject& edge = Placed("Edge", tray, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 8});
    Rt(edge).anchorMin = {0, 1};
    Rt(edge).anchorMax = {1, 1};
    Paint(edge, Color{1, 1, 1, 0.16f}, false);

    for (int g = 0; g < InGameUIBuilder::kGroups; ++g) {
        const Vec2 centre{kGroupColumns[g % 2], kGroupRows[g / 2]};
        GameObject& group = Placed("Group" + std::to_string(g), tray, {0.5f, 0}, {0.5f, 0.5f}, centre, kGroupSize);
        const Color color = InGameUIBuilder::GroupColor(g);
        Paint(group, Darker(color, 0.42f), false);
        GameObject& rim = Placed("Rim", group, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 6});
        Rt(rim).anchorMin = {0, 1};
        Rt(rim).anchorMax = {1, 1};
        Paint(rim, color, false);
        for (int k = 0; k < InGameUIBuilder::kGroupSize; ++k) {
            const int i = g * InGameUIBuilder::kGroupSize + k;
            GameObject& place = Placed("MusicSlot" + std::to_string(i), group, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {kPlaceStep * static_cast<float>(k - 1), -2}, {kPlaceSize, kPlaceSize});
            Paint(place, Color{0, 0, 0, 0.32f}, true);  // the drop target of the place
            place.AddComponent<MusicSlot>();
            place.AddComponent<TrayPlaceLayout>();
            GameObject& object = Placed("MusicItem" + std::to_string(i), place, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, InGameUIBuilder::kTrayItem);
            std::shared_ptr<Engine::Sprite> icon = static_cast<size_t>(i) < art.trayIcons.size() ? art.trayIcons[static_cast<size_t>(i)] : nullptr;
            Image& picture = Paint(object, icon ? kPaper : color, true, icon);
            MusicItem& item = object.AddComponent<MusicItem>();
            item.image = &picture;
        }
    }
}

// At a point of the card (0..1 on each axis), moved by `position`: the panel's parts are the
// overlay's own children, so that they are found as VolumeUI/Slider, VolumeUI/Close.
GameObject& OnCard(const std::string& name, GameObject& overlay, Vec2 point, Vec2 position, Vec2 size) {
    const Vec2 onCard{kPanelCentre.x + (point.x - 0.5f) * kPanelSize.x, kPanelCentre.y + (point.y - 0.5f) * kPanelSize.y};
    return Placed(name, overlay, {0.5f, 0.5f}, {0.5f, 0.5f}, onCard + position, size);
}

void VolumePanel(GameObject& root, InGameUI& stage) {
    GameObject& overlay = Stretched("VolumeUI", root);
    VolumeUI& panel = overlay.AddComponent<VolumeUI>();
    Engine::Ref<GameObject> overlayRef(&overlay);
    auto close = [overlayRef] {
        if (GameObject* o = overlayRef.get()) o->SetActive(false);
    };

    // The backdrop covers the stage, so the release of the long press that opened the panel
    // lands on the panel, not on the character, and is no tap on it; a tap on it closes.
    GameObject& backdrop = Stretched("Backdrop", overlay);
    Paint(backdrop, Color{0.02f, 0.01f, 0.06f, 0.72f}, true);
    auto& dim = backdrop.AddComponent<Engine::Button>();
    dim.colors.pressedColor = Color::White();
    dim.onClick.AddListener(close);

    // The card takes the taps on it (nothing above it handles them), so they close nothing.
    GameObject& card = OnCard("Panel", overlay, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    Paint(card, Color{0.13f, 0.09f, 0.26f, 0.98f}, true);
    GameObject& header = Placed("Header", card, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 116});
    Rt(header).anchorMin = {0, 1};
    Rt(header).anchorMax = {1, 1};
    Paint(header, kAccent, false);
    Label(header, "VOLUME", 54, Color{0.16f, 0.09f, 0.02f, 1});

    GameObject& picture = OnCard("Image", overlay, {0.5f, 1}, {0, -340}, InGameUIBuilder::kPanelCharacter);
    panel.image = &Paint(picture, kPaper, false);

    GameObject& track = OnCard("Slider", overlay, {0.5f, 0}, {0, 170}, kSliderSize);
    Paint(track, Color{1, 1, 1, 0.16f}, true);
    GameObject& fill = Stretched("Fill", track);
    Paint(fill, kAccent, false);
    GameObject& handle = Placed("Handle", track, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
    Paint(handle, kPaper, true);
    auto& slider = track.AddComponent<Engine::Slider>();
    slider.fillRect = &Rt(fill);
    slider.handleRect = &Rt(handle);
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.SetValueWithoutNotify(1);
    Engine::Ref<VolumeUI> panelRef(&panel);
    slider.onValueChanged.AddListener([panelRef](float v) {
        if (VolumeUI* p = panelRef.get()) p->OnValueChanged(v);
    });
    panel.slider = &slider;
    Label(OnCard("Quiet", overlay, {0, 0}, {70, 170}, {80, 80}), "\u2212", 60, kPaper);
    Label(OnCard("Loud", overlay, {1, 0}, {-70, 170}, {80, 80}), "+", 60, kPaper);

    GameObject& closeButton = OnCard("Close", overlay, {1, 1}, {-58, -58}, {100, 100});
    MakeButton(closeButton, Color{0.93f, 0.28f, 0.34f, 1}, "\u2715", 54, kPaper).onClick.AddListener(close);

    stage.volumeUI = &panel;
    overlay.SetActive(false);
}

}  // namespace

Engine::Color InGameUIBuilder::GroupColor(int group) {
    switch (group) {
    case 0: return Color{1.0f, 0.353f, 0.306f, 1};    // #ff5a4e
    case 1: return Color{0.482f, 0.361f, 1.0f, 1};    // #7b5cff
    case 2: return Color{0.18f, 0.784f, 0.4f, 1};     // #2ec866
    default: return Color{1.0f, 0.757f, 0.18f, 1};    // #ffc12e
    }
}

Engine::Template InGameUIBuilder::MakeTemplate(StageArt art) {
    auto def = std::make_shared<Engine::TemplateDef>();
    def->path = "UI/Screens/InGameUI";
    def->rootName = "InGameUI";
    def->makeTransform = [] { return std::make_unique<RectTransform>(); };
    def->build = [art = std::move(art)](GameObject& root) {
        Rt(root).StretchToParent();
        InGameUI& stage = root.AddComponent<InGameUI>();
        stage.IsModal = false;
        InGameView& view = root.AddComponent<InGameView>();
        stage.themeDataSO = art.themes;
        stage.bgSpr = art.backgrounds;

        GameObject& background = Stretched("Bg", root);
        stage.bg = &Paint(background, kPaper, false, art.backgrounds.empty() ? nullptr : art.backgrounds.front());

        // Back row first: later siblings draw over earlier ones, so the front row stands before it.
        GameObject& characters = Stretched("Characters", root);
        for (int i = 0; i < kSlots; ++i) Character(characters, art, i);
        Tray(root, art);
        TopBar(root, stage, view);
        VolumePanel(root, stage);
        stage.CollectItems();
    };
    return def;
}

}  // namespace Game::UI::InGameUI
