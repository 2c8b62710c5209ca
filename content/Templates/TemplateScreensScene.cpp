/*
 * Builds the template screens in code: small helpers turn reference coordinates into anchored UI
 * elements, and a builder per screen or dialog combines them and wires the result to its screen
 * class. RegisterTemplateScreens hands those builders to the resources and the scene builder to
 * the runtime. BuildScene then sets up the services, the background and the managers, and last
 * instantiates the screen manager with its list of templates. Builders and screen classes meet in
 * two ways: labels and switch pictures are stored in the screen's fields, and button clicks call
 * its methods through Refs tested at each click.
 */
#include "content/Templates/TemplateScreensScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/UI/ButtonSound.h"
#include "MainGame/Controllers/GameManager.h"
#include "MainGame/Controllers/UIManager.h"
#include "MainGame/GameService/Audio/BackgroundMusic.h"
#include "MainGame/Library/CustomUIRoundRect/Scripts/ZoomButton.h"
#include "MainGame/Library/ScreenManager/ScreenTemplates.h"
#include "MainGame/Library/ScreenManager/ShowHideScreensByPrefab.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"
#include "MainGame/Library/ToastUI/ToastUIBuilder.h"
#include "MainGame/Services/Utils/SingletonLoader.h"
#include "MainGame/UI/Dialog/RateDialogOffer.h"
#include "MainGame/UI/Dialog/RateMeDialog.h"
#include "MainGame/UI/Dialog/SettingDialog.h"
#include "MainGame/UI/GameLoseScreen.h"
#include "MainGame/UI/GameWinScreen.h"
#include "MainGame/UI/LobbyScreen.h"
#include "MainGame/UI/ShopScreen.h"
#include "MainGame/UI/TemplateScreens.h"
#include "content/Startup/StartupScene.h"
#include "content/Templates/FrameServicesStart.h"

namespace Content {
namespace {

using namespace Engine;
using ScreenMgr::ScreenTemplates;

// Behind the screen manager's canvas.
constexpr int kBackgroundSortingOrder = -10;

constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Color kInk{0.17f, 0.11f, 0.29f, 1};
// The same ink as kInk at 72% opacity, for captions and notes; change the two together to keep one
// tint.
constexpr Color kSoftInk{0.17f, 0.11f, 0.29f, 0.72f};
constexpr Color kShadow{0.06f, 0.03f, 0.14f, 0.7f};
constexpr Color kDim{0.05f, 0.02f, 0.12f, 0.86f};
constexpr Color kReward{0.86f, 0.5f, 0.0f, 1};

// The screens are laid out in the units of the 1080 × 1920 reference. A box is an element with
// the size it was laid out in, so that its children are placed by their centres in its units;
// anchoring by fractions keeps the layout in proportion on any canvas.
struct Box {
    // Borrowed, not owned: a Box is a short-lived handle for use while the tree is being built.
    GameObject& object;
    // What children's centres are divided by. It is not read back from the RectTransform, so it
    // has to be the size the object was really laid out with, or the children drift.
    Vec2 size;
};

// Centres are measured from the parent's lower left corner, with y growing upwards, and become
// anchor fractions: the lobby's TopBar at {540, 1835} on a 1080 × 1920 screen is anchored at about
// (0.5, 0.956).
Box At(Box parent, const std::string& name, Vec2 centre, Vec2 size) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent.object);
    auto& rect = *object.transformAs<RectTransform>();
    rect.AnchorAt({centre.x / parent.size.x, centre.y / parent.size.y}, size);
    // The centred pivot puts the middle of the element on its anchor point. With another pivot the
    // elements would shift by part of their own size, since the coordinates passed in are centres.
    rect.pivot = {0.5f, 0.5f};
    return {object, size};
}

// Fills the parent, so the box carries the parent's size on and its children can use the same
// coordinates as the parent's own.
Box Stretched(Box parent, const std::string& name) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent.object);
    object.transformAs<RectTransform>()->StretchToParent();
    return {object, parent.size};
}

// Gives the root the reference size whatever canvas it ends up on. Calling it twice for one root,
// as BuildWin and ResultFrame do, yields equal boxes and creates nothing.
Box ScreenBox(GameObject& root) { return {root, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}}; }

// Paths are relative to the "Frame/" folder and have no extension: "Icons/star" loads
// "Frame/Icons/star".
std::shared_ptr<Sprite> Art(const std::string& path) { return Resources::Load<Sprite>("Frame/" + path); }

// Pictures let taps through unless asked otherwise, so that an icon laid over a button's face does
// not catch the tap meant for the button.
Image& Picture(Box box, const std::string& art, bool takesTaps = false) {
    auto& image = box.object.AddComponent<Image>();
    image.sprite = Art(art);
    image.raycastTarget = takesTaps;
    return image;
}

// No sprite is set, so the element is a plain area of colour. It can take taps even at alpha 0,
// which the switches and the "No, thanks" button in the dialogs build on.
Image& Flat(Box box, Color color, bool takesTaps) {
    auto& image = box.object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesTaps;
    return image;
}

Text& Label(Box box, std::string text, int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter,
            FontStyle style = FontStyle::Bold) {
    auto& label = box.object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = style;
    // Labels lie over button faces; the picture below is the tap target, not the text.
    label.raycastTarget = false;
    return label;
}

// A label over a dark copy of itself a little lower, as titles on a busy background have.
Text& Title(Box parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text, int fontSize, Color color) {
    // The shift grows with the font: at size 150 the drop is 9, so the shadow sits 4.5 to the
    // right and 9 lower. The shadow is created first, which makes it the earlier sibling and puts
    // the real label on top.
    const float drop = static_cast<float>(fontSize) * 0.06f;
    Label(At(parent, name + "Shadow", {centre.x + drop * 0.5f, centre.y - drop}, size), text, fontSize, kShadow);
    return Label(At(parent, name, centre, size), text, fontSize, color);
}

// A button drawn by its picture, tinted while pressed, with the click sound. `caption` and
// `icon` are optional: the icon sits at the left and the caption fills the rest.
Button& MakeButton(Box parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& art, const std::string& caption = {},
                   int fontSize = 0, const std::string& icon = {}) {
    Box box = At(parent, name, centre, size);
    Picture(box, art, true);
    auto& button = box.object.AddComponent<Button>();
    box.object.AddComponent<Game::UI::ButtonSound>();
    // Icon and text are sized from the button's height. For a 420 × 130 button with an icon, the
    // icon is 80.6 square, the text starts at 97.5 and is centred at x 258.75 with a width of
    // 302.5. Without an icon textLeft stays 0 and the caption is centred on the whole button.
    const float iconSize = size.y * 0.62f;
    float textLeft = 0;
    if (!icon.empty()) {
        Picture(At(box, "Icon", {size.y * 0.55f, size.y * 0.54f}, {iconSize, iconSize}), icon);
        textLeft = size.y * 0.75f;
    }
    if (!caption.empty()) {
        const Vec2 textCentre{(size.x + textLeft) / 2, size.y * 0.55f};
        const Vec2 textSize{size.x - textLeft - 20, size.y * 0.8f};
        Label(At(box, "Shadow", {textCentre.x, textCentre.y - 4}, textSize), caption, fontSize, kShadow);
        Label(At(box, "Label", textCentre, textSize), caption, fontSize, Color::White());
    }
    return button;
}

// A button whose clicks call `action` on the screen while both live.
template <class Screen>
void Bind(Button& button, Screen& screen, void (Screen::*action)()) {
    // The listener keeps a Ref, not a plain pointer, because the button's listener may outlive the
    // screen. Once the screen is gone get() returns null and the click does nothing.
    const Ref<Screen> target(&screen);
    button.onClick.AddListener([target, action] {
        if (Screen* s = target.get()) (s->*action)();
    });
}

// The same for an action that takes the pressed button.
template <class Screen>
void Bind(Button& button, Screen& screen, void (Screen::*action)(Button&)) {
    // The compiler picks this overload from the method's parameter list. The action takes the
    // button by reference, so both Refs have to resolve before the call.
    const Ref<Screen> target(&screen);
    const Ref<Button> pressed(&button);
    button.onClick.AddListener([target, pressed, action] {
        Screen* s = target.get();
        Button* b = pressed.get();
        if (s && b) (s->*action)(*b);
    });
}

// A tap that shows (or hides) the screens of these templates through the screen manager.
void ShowsOnTap(GameObject& object, std::vector<std::string> show, std::vector<std::string> hide = {}) {
    // Either list may be empty: the lobby's buttons only show a screen, the shop's back button
    // only hides one. Callers pass resource paths; ProjectPath turns them into the form stored in
    // the entries.
    auto& trigger = object.AddComponent<ScreenMgr::ShowHideScreensByPrefab>();
    for (const std::string& path : show) trigger.showScreens.push_back({"", ScreenTemplates::ProjectPath(path), ""});
    for (const std::string& path : hide) trigger.hideScreens.push_back({"", ScreenTemplates::ProjectPath(path), ""});
}

// A read-out: a dark capsule with an icon at its left and a value.
Text& ReadOut(Box parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& pill, const std::string& icon) {
    Box box = At(parent, name, centre, size);
    Picture(box, pill);
    if (!icon.empty()) Picture(At(box, "Icon", {size.y * 0.35f, size.y * 0.5f}, {size.y * 1.15f, size.y * 1.15f}), icon);
    // The icon is larger than the capsule is high and hangs over its left end. At 340 × 96 it is
    // 110.4 square, centred at x 33.6, so it sticks out by 21.6. The value then starts at 86.4 and
    // is 223.6 wide, which leaves 30 free at the right.
    const float left = icon.empty() ? 0 : size.y * 0.9f;
    return Label(At(box, "Value", {(size.x + left) / 2, size.y * 0.5f}, {size.x - left - 30, size.y * 0.8f}), "0", 50, Color::White());
}

// --- the lobby --------------------------------------------------------------------------------

void BuildLobby(GameObject& root, MainGame::UI::LobbyScreen& lobby) {
    Box screen = ScreenBox(root);
    // Across the 1080 units the bar holds Back (30 to 150), Cash (215 to 555), Level (585 to 865)
    // and Settings (925 to 1055). Widening one of them uses up the gap to its neighbour.
    Box bar = At(screen, "TopBar", {540, 1835}, {1080, 170});
    Button& back = MakeButton(bar, "Back", {90, 85}, {120, 120}, "Buttons/back");
    // Back to the game's menu scene, wherever the player came from.
    back.onClick.AddListener([] { SceneManager::LoadScene(kStartupMenuScene); });
    // The lobby's cashValue, levelTxt and numberValue point at labels inside this tree, so they
    // are set while it is built. The texts given here stay on show until something writes to those
    // labels.
    lobby.cashValue = &ReadOut(bar, "Cash", {385, 85}, {340, 96}, "pill_wide", "Icons/coin");
    Box level = At(bar, "Level", {725, 85}, {280, 96});
    Picture(level, "pill");
    lobby.levelTxt = &Label(At(level, "Value", {140, 48}, {250, 80}), "LEVEL 0", 46, kGold);
    Button& settings = MakeButton(bar, "Settings", {990, 85}, {130, 130}, "Buttons/gear");
    ShowsOnTap(settings.gameObject(), {TemplateScreenPaths::kSettings});

    Title(screen, "Title", {540, 1620}, {1000, 200}, "MixStage", 150, kGold);
    Box ribbon = At(screen, "Ribbon", {540, 1470}, {700, 160});
    Picture(ribbon, "Ribbons/title");
    Label(At(ribbon, "Text", {350, 86}, {560, 90}), "TEMPLATE SCREENS", 40, Color::White()).wrap = false;

    Box card = At(screen, "Counter", {540, 1060}, {860, 600});
    Picture(card, "Panels/card");
    Label(At(card, "Caption", {430, 510}, {700, 70}), "DEMO COUNTER", 46, kSoftInk);
    lobby.numberValue = &Label(At(card, "Value", {430, 320}, {380, 260}), "5", 210, kInk);
    Bind(MakeButton(card, "Minus", {140, 320}, {180, 180}, "Buttons/minus"), lobby, &MainGame::UI::LobbyScreen::DecreaseNumber);
    Bind(MakeButton(card, "Plus", {720, 320}, {180, 180}, "Buttons/plus"), lobby, &MainGame::UI::LobbyScreen::IncreaseNumber);
    Label(At(card, "Hint", {430, 110}, {780, 70}), "Reach 10 to win, 0 to lose", 38, kSoftInk, TextAnchor::MiddleCenter,
          FontStyle::Normal);

    // A two by two grid: columns at 260 and 740, rows at 255 and 85. With buttons of 420 × 130
    // that leaves 60 between the columns and 40 between the rows.
    Box actions = At(screen, "Actions", {540, 540}, {1000, 340});
    Button& shop = MakeButton(actions, "Shop", {260, 255}, {420, 130}, "Buttons/blue_420x130", "SHOP", 48, "Icons/bag");
    ShowsOnTap(shop.gameObject(), {TemplateScreenPaths::kShop});
    Bind(MakeButton(actions, "RateDialog", {740, 255}, {420, 130}, "Buttons/orange_420x130", "RATE US", 48, "Icons/star"), lobby,
         &MainGame::UI::LobbyScreen::TestDialogReview);
    Bind(MakeButton(actions, "Popup", {260, 85}, {420, 130}, "Buttons/purple_420x130", "POPUP", 48, "Icons/bubble"), lobby,
         &MainGame::UI::LobbyScreen::TestPopup);
    Bind(MakeButton(actions, "NativeReview", {740, 85}, {420, 130}, "Buttons/teal_420x130", "REVIEW", 48, "Icons/thumb"), lobby,
         &MainGame::UI::LobbyScreen::TestNativeReview);

    // After a win the lobby offers the rating dialog when it is due.
    root.AddComponent<MainGame::UI::Dialog::RateDialogOffer>();
}

// --- the results ------------------------------------------------------------------------------

constexpr Vec2 kResultPanelSize{880, 780};
// With a height of 780 the panel covers y 860 to 1640. The lower buttons of both results, centred
// at 770 and 130 high, end at 835, just under it; moving or growing the panel means moving them
// too.
constexpr Vec2 kResultPanelCentre{540, 1250};

// The dimmed game, the panel and the ribbon over its top edge; returns the panel.
Box ResultFrame(GameObject& root, const std::string& panelArt, const std::string& ribbonArt, const std::string& ribbonText) {
    Box screen = ScreenBox(root);
    // Takes every tap, so the lobby below is out of reach.
    Flat(Stretched(screen, "Backdrop"), kDim, true);
    Box panel = At(screen, "Panel", kResultPanelCentre, kResultPanelSize);
    Picture(panel, panelArt);
    // Derived from the panel, so the ribbon stays centred on its top edge: 1250 + 780 / 2 = 1640.
    Box ribbon = At(screen, "Ribbon", {540, kResultPanelCentre.y + kResultPanelSize.y / 2}, {820, 190});
    Picture(ribbon, ribbonArt);
    Label(At(ribbon, "Shadow", {412, 98}, {600, 110}), ribbonText, 80, kShadow);
    Label(At(ribbon, "Text", {410, 104}, {600, 110}), ribbonText, 80, Color::White());
    return panel;
}

void BuildWin(GameObject& root, MainGame::UI::GameWinScreen& win) {
    Box screen = ScreenBox(root);
    // Behind everything but the backdrop: light and stars over the panel's top.
    Box panel = ResultFrame(root, "Panels/result_win", "Ribbons/win", "YOU WIN!");
    // Centred on the panel's top edge, at the same height as the ribbon. That 1640 is written out
    // here, so it has to follow if the panel moves.
    Box glow = At(screen, "Glow", {540, 1640}, {1000, 1000});
    Picture(glow, "sunburst");
    // ResultFrame has added the backdrop, the panel and the ribbon in that order, and the glow was
    // appended after them. Index 1 moves it between backdrop and panel; this counts on the
    // backdrop being the root's first child. The stars are added later and stay in front of the
    // ribbon.
    glow.object.SetSiblingIndex(1);
    Picture(At(screen, "Star1", {370, 1770}, {130, 130}), "Icons/star");
    Picture(At(screen, "Star3", {710, 1770}, {130, 130}), "Icons/star");
    Picture(At(screen, "Star2", {540, 1810}, {170, 170}), "Icons/star");

    Label(At(panel, "RewardCaption", {440, 620}, {700, 60}), "REWARD", 42, kSoftInk);
    Box reward = At(panel, "Reward", {440, 510}, {600, 150});
    Picture(At(reward, "Coin", {150, 75}, {130, 130}), "Icons/coin");
    // Aligned left, so that the amount starts next to the coin however many digits it has: the
    // coin ends at x 215 and this box begins at 220.
    win.cashBonus = &Label(At(reward, "Value", {390, 75}, {340, 150}), "0", 110, kReward, TextAnchor::MiddleLeft);
    Box total = At(panel, "Total", {440, 375}, {600, 90});
    Label(At(total, "Caption", {150, 45}, {260, 80}), "CASH", 44, kSoftInk, TextAnchor::MiddleRight);
    Picture(At(total, "Coin", {330, 45}, {80, 80}), "Icons/coin");
    win.cashTotal = &Label(At(total, "Value", {480, 45}, {220, 80}), "0", 56, kInk, TextAnchor::MiddleLeft);

    Button& twice = MakeButton(panel, "Double", {440, 200}, {600, 150}, "Buttons/green_600x150", "x2 REWARD", 56, "Icons/video");
    Bind(twice, win, &MainGame::UI::GameWinScreen::DoubleRewarded);
    // The offer breathes, as a real game's does.
    auto& zoom = twice.gameObject().AddComponent<CustomBtn::Scripts::ZoomButton>();
    // The button's own transform is the one animated, so its icon and caption move along with it.
    zoom.btnTransform = &twice.transform();
    zoom.maxSize = 1.06f;
    Bind(MakeButton(screen, "Next", {540, 770}, {440, 130}, "Buttons/blue_440x130", "NEXT", 54), win,
         &MainGame::UI::GameWinScreen::NextGame);
}

void BuildLose(GameObject& root, MainGame::UI::GameLoseScreen& lose) {
    Box screen = ScreenBox(root);
    Box panel = ResultFrame(root, "Panels/result_lose", "Ribbons/lose", "YOU LOSE");
    Picture(At(panel, "Heart", {440, 530}, {230, 230}), "Icons/heart_broken");
    Label(At(panel, "Message", {440, 355}, {780, 80}), "Out of luck this time!", 48, kInk);
    Button& skip = MakeButton(panel, "Skip", {440, 200}, {600, 150}, "Buttons/green_600x150", "SKIP LEVEL", 56, "Icons/video");
    Bind(skip, lose, &MainGame::UI::GameLoseScreen::SkipGame);
    auto& zoom = skip.gameObject().AddComponent<CustomBtn::Scripts::ZoomButton>();
    zoom.btnTransform = &skip.transform();
    zoom.maxSize = 1.06f;
    Bind(MakeButton(screen, "Retry", {540, 770}, {440, 130}, "Buttons/orange_440x130", "RETRY", 54), lose,
         &MainGame::UI::GameLoseScreen::RetryGame);
}

// --- the shop ---------------------------------------------------------------------------------

void BuildShop(GameObject& root, MainGame::UI::ShopScreen&) {
    Box screen = ScreenBox(root);
    // Takes taps so that the screen underneath can't be reached through the gaps between the
    // shop's elements.
    Picture(Stretched(screen, "Background"), "Backgrounds/shop", true);
    Button& back = MakeButton(screen, "Back", {90, 1835}, {120, 120}, "Buttons/back");
    // The shop hides itself by its own template path, so this needs no method on ShopScreen; the
    // builder has nothing to store in the screen, and its parameter stays unnamed.
    ShowsOnTap(back.gameObject(), {}, {TemplateScreenPaths::kShop});
    Box ribbon = At(screen, "Ribbon", {560, 1800}, {700, 160});
    Picture(ribbon, "Ribbons/title");
    Label(At(ribbon, "Text", {350, 86}, {520, 100}), "SHOP", 70, Color::White());
    Label(At(screen, "Note", {540, 1610}, {960, 120}), "New stages and characters are on their way!", 44, Color::White(),
          TextAnchor::MiddleCenter, FontStyle::Normal);
    Box shelf = At(screen, "Shelf", {540, 1040}, {1080, 900});
    for (int i = 0; i < 6; ++i) {
        // Three columns at x 200, 540 and 880, with the first three slots in the upper row. Slot 4
        // gives 4 % 3 = 1, so x is 540 and y is 230. Slots of 300 × 380 leave gaps of 40 across
        // and 60 down.
        const float x = 200.0f + 340.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 670.0f : 230.0f;
        Box slot = At(shelf, "Slot" + std::to_string(i), {x, y}, {300, 380});
        Picture(slot, "Panels/shelf");
        Picture(At(slot, "Lock", {150, 240}, {120, 120}), "Icons/lock");
        Label(At(slot, "Label", {150, 75}, {270, 60}), "Coming soon", 36, kSoftInk);
    }
}

// --- the dialogs ------------------------------------------------------------------------------

constexpr Vec2 kRatePanelSize{880, 1000};
constexpr Vec2 kSettingsPanelSize{880, 820};

// Replaces the look of a panel that the popup template has made. The panel must already carry an
// Image, and white lets the new sprite show in its own colours instead of the template's tint.
void DressPanel(GameObject& panel, const std::string& art) {
    auto* image = panel.GetComponent<Image>();
    image->sprite = Art(art);
    image->color = Color::White();
}

void BuildRate(GameObject&, GameObject& panelObject, MainGame::UI::Dialog::RateMeDialog& dialog) {
    DressPanel(panelObject, "Panels/rate");
    // The panel is not created here, so its size has to be stated. It is the same constant that
    // RegisterTemplateScreens gives to the popup template; two different values would put the
    // children out of place.
    Box panel{panelObject, kRatePanelSize};
    // Centred 10 below the panel's top edge at 1000, so the heart rises 90 above the panel.
    Picture(At(panel, "Heart", {440, 990}, {200, 200}), "Icons/heart");
    Label(At(panel, "Title", {440, 830}, {820, 90}), "Enjoying MixStage?", 60, kInk);
    Box stars = At(panel, "Stars", {440, 700}, {700, 130});
    // Centres run from 90 to 610 in steps of 130. With stars 116 wide the row covers 32 to 668,
    // which is centred in the 700 wide box.
    for (int i = 0; i < 5; ++i) Picture(At(stars, "Star" + std::to_string(i + 1), {90.0f + 130.0f * static_cast<float>(i), 65}, {116, 116}), "Icons/star");
    auto& message = Label(At(panel, "Message", {440, 555}, {760, 130}), "Give us five stars in the store: it helps us make more stages!", 40,
                          kSoftInk, TextAnchor::MiddleCenter, FontStyle::Normal);
    message.wrap = true;
    Bind(MakeButton(panel, "RateNow", {440, 385}, {560, 140}, "Buttons/green_560x140", "RATE NOW", 56), dialog,
         &MainGame::UI::Dialog::RateMeDialog::RateNow);
    // Later closes the dialog; the rest period keeps it away for three days.
    const Ref<MainGame::UI::Dialog::RateMeDialog> target(&dialog);
    MakeButton(panel, "Later", {440, 235}, {560, 110}, "Buttons/grey_560x110", "LATER", 46).onClick.AddListener([target] {
        if (auto* d = target.get()) d->HideScreen();
    });
    Box never = At(panel, "NoThanks", {440, 110}, {420, 80});
    // An invisible face, so that the words take the tap.
    Flat(never, Color{1, 1, 1, 0}, true);
    // Built by hand, since MakeButton always puts a picture on the face and this button has none.
    auto& noThanks = never.object.AddComponent<Button>();
    never.object.AddComponent<Game::UI::ButtonSound>();
    Label(At(never, "Label", {210, 40}, {420, 70}), "No, thanks", 38, kSoftInk, TextAnchor::MiddleCenter, FontStyle::Normal);
    Bind(noThanks, dialog, &MainGame::UI::Dialog::RateMeDialog::NeveShowRate);
}

void BuildSettings(GameObject&, GameObject& panelObject, MainGame::UI::Dialog::SettingDialog& dialog) {
    DressPanel(panelObject, "Panels/settings");
    Box panel{panelObject, kSettingsPanelSize};
    Box ribbon = At(panel, "Ribbon", {440, 810}, {700, 160});
    Picture(ribbon, "Ribbons/title");
    Label(At(ribbon, "Text", {350, 86}, {520, 100}), "SETTINGS", 62, Color::White());
    const Ref<MainGame::UI::Dialog::SettingDialog> target(&dialog);
    MakeButton(panel, "Close", {820, 740}, {110, 110}, "Buttons/close").onClick.AddListener([target] {
        if (auto* d = target.get()) d->HideScreen();
    });

    // One line of the dialog as data. The member pointers say which method the switch calls and
    // which two fields of the dialog receive its pictures, so one loop can serve all the lines.
    struct Row {
        const char* name;
        const char* caption;
        const char* icon;
        float y;
        void (MainGame::UI::Dialog::SettingDialog::*toggle)();
        Ref<GameObject> MainGame::UI::Dialog::SettingDialog::*on;
        Ref<GameObject> MainGame::UI::Dialog::SettingDialog::*off;
    };
    using MainGame::UI::Dialog::SettingDialog;
    // Lines are 150 apart and 130 high, which leaves 20 between them. Another setting needs an
    // entry here plus a toggle method and two fields in SettingDialog.
    const Row rows[] = {
        {"Music", "Music", "Icons/music", 600, &SettingDialog::ToggleMusic, &SettingDialog::musicActive, &SettingDialog::musicDisable},
        {"Sound", "Sound", "Icons/sound", 450, &SettingDialog::ToggleSound, &SettingDialog::soundActive, &SettingDialog::soundDisable},
        {"Vibrate", "Vibration", "Icons/vibrate", 300, &SettingDialog::ToggleVibrate, &SettingDialog::vibrateActive,
         &SettingDialog::vibrateDisable},
    };
    for (const Row& row : rows) {
        Box line = At(panel, row.name, {440, row.y}, {760, 130});
        Picture(At(line, "Icon", {70, 65}, {110, 110}), row.icon);
        Label(At(line, "Label", {330, 65}, {320, 90}), row.caption, 52, kInk, TextAnchor::MiddleLeft);
        Box toggle = At(line, "Switch", {650, 65}, {200, 96});
        Flat(toggle, Color{1, 1, 1, 0}, true);
        auto& button = toggle.object.AddComponent<Button>();
        toggle.object.AddComponent<Game::UI::ButtonSound>();
        Bind(button, dialog, row.toggle);
        // Both pictures fill the switch and are both created here; nothing in this builder chooses
        // between them. The dialog gets a reference to each, so that it can tell the two states
        // apart.
        Box on = Stretched(toggle, "On");
        Picture(on, "Switch/on");
        Box off = Stretched(toggle, "Off");
        Picture(off, "Switch/off");
        dialog.*row.on = &on.object;
        dialog.*row.off = &off.object;
    }
    Label(At(panel, "Version", {440, 120}, {700, 60}), "MixStage " + Runtime::Current().app().version, 32, kSoftInk,
          TextAnchor::MiddleCenter, FontStyle::Normal);
}

// --- the scene --------------------------------------------------------------------------------

template <class List>
void AddTemplates(std::vector<Template>& out, const List& paths) {
    // A path that yields no template is skipped, so the list never receives a null and the
    // remaining paths are still added in their order.
    for (std::string_view path : paths)
        if (auto t = Resources::Load<const TemplateDef>(path)) out.push_back(std::move(t));
}

void BuildScene(Scene&) {
    // The services, when the game has not brought them: each copy of one that runs already
    // removes itself. Then the ads get going, as the game's menu scene has them.
    auto& services = GameObject::Create("FrameServices");
    auto& loader = services.AddComponent<MainGame::Services::Utils::SingletonLoader>();
    AddTemplates(loader.coreSingleton, kCoreServiceTemplates);
    // kGameServiceTemplates is not used here because it ends with the loading screen, which would
    // lead this scene on into the menu. The audio service is named alone, and the toast, which is
    // not in that list, is added.
    loader.gameSingleton.push_back(Resources::Load<const TemplateDef>(kAudioServiceTemplate));
    loader.gameSingleton.push_back(Resources::Load<const TemplateDef>(TemplateScreenPaths::kToast));
    // The two loads above are pushed without a test; this drops whichever came back null, to match
    // what AddTemplates does for the core list.
    std::erase(loader.gameSingleton, nullptr);
    services.AddComponent<FrameServicesStart>();

    auto& background = GameObject::CreateWith<RectTransform>("TemplateScreens");
    // A canvas of its own, sorted at -10, keeps this picture behind the screens. It takes no taps.
    background.AddComponent<Canvas>().sortingOrder = kBackgroundSortingOrder;
    Picture(Stretched(ScreenBox(background), "Background"), "Backgrounds/lobby");
    background.AddComponent<MainGame::Services::BackgroundMusic>();

    GameObject::Create("GameManager").AddComponent<MainGame::Controllers::GameManager>();
    GameObject::Create("UIManager").AddComponent<MainGame::Controllers::UIManager>();

    using namespace MainGame::UI;
    using namespace MainGame::UI::Dialog;
    // Comes last, so that the game and UI managers are already in the scene when the screens are
    // set up. The name at the end is the last part of kLobby; if that path changes, this string
    // has to change with it.
    Instantiate(ScreenTemplates::ManagerTemplate(
        {
            ScreenTemplates::Entry<LobbyScreen>(TemplateScreenPaths::kLobby),
            ScreenTemplates::Entry<GameWinScreen>(TemplateScreenPaths::kWin),
            ScreenTemplates::Entry<GameLoseScreen>(TemplateScreenPaths::kLose),
            ScreenTemplates::Entry<ShopScreen>(TemplateScreenPaths::kShop),
            ScreenTemplates::Entry<RateMeDialog>(TemplateScreenPaths::kRate),
            ScreenTemplates::Entry<SettingDialog>(TemplateScreenPaths::kSettings),
            ScreenTemplates::Entry<ScreenMgr::SimplePopup>(ScreenTemplates::kSimplePopupPath),
        },
        "LobbyScreen"));
}

// Files a finished template under its own path, so the path given to ScreenTemplate or
// PopupTemplate is the one later loads must use. The template is dereferenced at once and must not
// be null.
void Register(Resources& resources, const Template& t) { resources.RegisterTemplate(t->path, t->build, t->makeTransform); }

}  // namespace

// The builders are passed on as functions and none is called here. The templates have to be
// registered before the scene is entered, because BuildScene loads the toast by path and lists the
// screens by theirs.
void RegisterTemplateScreens(Runtime& runtime) {
    using namespace MainGame::UI;
    using namespace MainGame::UI::Dialog;
    Resources& resources = runtime.resources();
    Register(resources, ScreenTemplates::ScreenTemplate<LobbyScreen>(TemplateScreenPaths::kLobby, BuildLobby));
    Register(resources, ScreenTemplates::ScreenTemplate<GameWinScreen>(TemplateScreenPaths::kWin, BuildWin));
    Register(resources, ScreenTemplates::ScreenTemplate<GameLoseScreen>(TemplateScreenPaths::kLose, BuildLose));
    Register(resources, ScreenTemplates::ScreenTemplate<ShopScreen>(TemplateScreenPaths::kShop, BuildShop));
    Register(resources, ScreenTemplates::PopupTemplate<RateMeDialog>(TemplateScreenPaths::kRate, kRatePanelSize, BuildRate));
    Register(resources, ScreenTemplates::PopupTemplate<SettingDialog>(TemplateScreenPaths::kSettings, kSettingsPanelSize, BuildSettings));
    Register(resources, PalloxLibs::ToastUI::ToastUIBuilder::MakeTemplate());
    runtime.RegisterScene(TemplateScreens::kSceneName, TemplateScreens::kScenePath, BuildScene);
}

}  // namespace Content
