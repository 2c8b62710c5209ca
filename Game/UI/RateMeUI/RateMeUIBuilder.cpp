/*
 * Builds the rating prompt as a modal screen template: the RateMeUI goes on the root first, then a
 * backdrop, and a card above it with the texts and two buttons. Both buttons reach the screen
 * through a Ref tested at each click, and both end by hiding it.
 */
#include "Game/UI/RateMeUI/RateMeUIBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Game/UI/RateMeUI/RateMeUI.h"
#include "Game/UI/ScreenLayout.h"

namespace Game::UI::RateMeUI {
namespace {

using Engine::GameObject;
using Engine::Vec2;
using L = ScreenLayout;

constexpr Vec2 kCardSize{880, 820};
constexpr Vec2 kButton{360, 128};

}  // namespace

Engine::Template RateMeUIBuilder::MakeTemplate() {
    auto def = std::make_shared<Engine::TemplateDef>();
    def->path = "UI/Screens/RateMeUI";
    def->rootName = "RateMeUI";
    def->makeTransform = [] { return std::make_unique<Engine::RectTransform>(); };
    def->build = [](GameObject& root) {
        L::Rt(root).StretchToParent();
        RateMeUI& screen = root.AddComponent<RateMeUI>();
        screen.IsModal = true;
        Engine::Ref<RateMeUI> self(&screen);

        L::Backdrop(root);
        GameObject& card = L::Card(root, {0, 60}, kCardSize, "ENJOYING MIXSTAGE?");
        // Anchored to the card's top edge but pivoted at its own middle, so -260 with height 150
        // covers 185 to 335 below the top, clear of the header.
        L::Write(L::Placed("Stars", card, {0.5f, 1}, {0.5f, 0.5f}, {0, -260}, {760, 150}), "\u2605\u2605\u2605\u2605\u2605", 120, L::kAccent);
        L::Write(L::Placed("Message", card, {0.5f, 1}, {0.5f, 0.5f}, {0, -440}, {760, 150}),
                 "Having fun on the stage? A rating in the store helps us make more of it.", 38, L::kSoftWhite,
                 Engine::TextAnchor::MiddleCenter, false);
        // The store takes the player away: the prompt has done its job.
        GameObject& rate = L::Placed("RateButton", card, {0.5f, 0}, {0.5f, 0}, {-200, 56}, kButton);
        // RateMe returns normally even when no review service runs, so the prompt still closes.
        L::MakeButton(rate, L::kGo, "RATE NOW", 50, L::kPaper).onClick.AddListener([self] {
            if (RateMeUI* s = self.get()) {
                s->RateMe();
                s->HideScreen();
            }
        });
        // Mirrors the rate button: at 360 wide and centred on -200 and 200, the two leave a gap of
        // 40 between them and 60 to the card's sides.
        GameObject& later = L::Placed("LaterButton", card, {0.5f, 0}, {0.5f, 0}, {200, 56}, kButton);
        L::MakeButton(later, L::kInk, "LATER", 50, L::kPaper).onClick.AddListener([self] {
            if (RateMeUI* s = self.get()) s->HideScreen();
        });
    };
    return def;
}

}  // namespace Game::UI::RateMeUI
