/*
 * Assembles the settings screen as a template whose build function fills the root object it is
 * given. The build adds the SettingUI component and hands it the texts before laying out the card,
 * because the card's buttons call back into that component through a Ref. Rows are placed from the
 * card's top edge and the close button from its bottom edge.
 */
#include "Game/UI/SettingUI/SettingUIBuilder.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Game/UI/ScreenLayout.h"
#include "Game/UI/SettingUI/SettingUI.h"

namespace Game::UI::SettingUI {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using L = ScreenLayout;

// The height also moves the centre: 1880 - 450 - 960 = 470 above the middle of the screen, so the
// card reaches from 20 to 920. A taller card keeps its top and grows downwards.
constexpr Vec2 kCardSize{900, 900};
// Its top where the tutorial's is, above the medium rectangle's room.
constexpr float kCardCentreY = 1880 - kCardSize.y / 2 - 960;
constexpr Vec2 kRowButton{640, 136};
constexpr float kRowsTop = -250;
// The rows sit at -250 and -500. The first button ends at -250 - 68 = -318, its note covers -332
// to -388 and the next button starts at -432, so a smaller step soon makes them overlap.
constexpr float kRowStep = 250;

constexpr Color kShare{0.482f, 0.361f, 1.0f, 1};

// A button across the card with a line under it.
Engine::Button& Row(GameObject& card, const char* name, float y, Color color, const char* caption, Color captionColor, const char* line) {
    GameObject& object = L::Placed(name, card, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, kRowButton);
    Engine::Button& button = L::MakeButton(object, color, caption, 52, captionColor);
    L::Write(L::Placed(std::string(name) + "Note", card, {0.5f, 1}, {0.5f, 0.5f}, {0, y - 110}, {780, 56}), line, 34, L::kSoftWhite,
             Engine::TextAnchor::MiddleCenter, false);
    return button;
}

}  // namespace

Engine::Template SettingUIBuilder::MakeTemplate(SettingTexts texts) {
    auto def = std::make_shared<Engine::TemplateDef>();
    def->path = "UI/Screens/SettingUI";
    def->rootName = "SettingUI";
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    def->build = [texts = std::move(texts)](GameObject& root) {
        L::Rt(root).StretchToParent();
        SettingUI& screen = root.AddComponent<SettingUI>();
        screen.IsModal = true;
        // An empty text leaves the component's own default in place. The texts are copied, not
        // moved, so the same template can build again.
        if (!texts.gameName.empty()) screen.gameName = texts.gameName;
        if (!texts.gameLink.empty()) screen.gameLink = texts.gameLink;
        // The click listeners capture this Ref instead of the local reference and test it on each
        // click, so a click does nothing once the screen is gone.
        Engine::Ref<SettingUI> self(&screen);

        L::Backdrop(root);
        GameObject& card = L::Card(root, {0, kCardCentreY}, kCardSize, "SETTINGS");
        Row(card, "ReviewButton", kRowsTop, L::kAccent, "\u2605 RATE US", L::kAccentInk, "Tell us what you think in the store")
            .onClick.AddListener([self] {
                if (SettingUI* s = self.get()) s->RateMe();
            });
        Row(card, "ShareButton", kRowsTop - kRowStep, kShare, "\u2665 SHARE", L::kPaper, "Send the game to a friend").onClick.AddListener([self] {
            if (SettingUI* s = self.get()) s->Share();
        });
        GameObject& close = L::Placed("CloseButton", card, {0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 120});
        L::MakeButton(close, L::kInk, "CLOSE", 52, L::kPaper).onClick.AddListener([self] {
            if (SettingUI* s = self.get()) s->HideScreen();
        });
    };
    return def;
}

}  // namespace Game::UI::SettingUI
