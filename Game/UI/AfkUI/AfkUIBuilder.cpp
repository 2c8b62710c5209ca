/*
 * Lays out the countdown screen in a callback given to ScreenTemplate, then hands the created
 * parts to the screen's reference fields, through which AfkUI later changes them. Everything
 * starts in the idle mode's look.
 */
#include "Game/UI/AfkUI/AfkUIBuilder.h"

#include <string>

#include "Game/UI/AfkUI/AfkUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/ScreenLayout.h"

namespace Game::UI::AfkUI {

using L = ScreenLayout;
using Engine::Color;
using Engine::GameObject;

Engine::Template AfkUIBuilder::MakeTemplate() {
    return MasterUIBuilder::ScreenTemplate<AfkUI>("AfkUI", true, [](GameObject& root, AfkUI& screen) {
        // Only a starting value: StatusInter rewrites this alpha with the mode, 0.75 for idle or 0
        // for interstitial.
        Engine::Image& bg = L::Paint(L::Stretched("Bg", root), Color{0.02f, 0.01f, 0.06f, AfkUI::kIdleDim}, true);

        // Centred a little above the middle: the digits read at a glance, the button under it.
        GameObject& card = L::Placed("Card", root, {0.5f, 0.5f}, {0, 115}, {720, 620});
        L::Paint(card, L::kCard, false);
        L::Paint(L::Placed("Rim", card, {0.5f, 1}, {0, 0}, {720, 10}), L::kAccent, false);
        Engine::Text& title = L::Write(L::Placed("Title", card, {0.5f, 0.5f}, {0, 217}, {660, 100}), AfkUI::kIdleTitle, 64, L::kPaper);
        Engine::Text& count = L::Write(L::Placed("CountTxt", card, {0.5f, 0.5f}, {0, -6}, {400, 300}),
                                       std::to_string(static_cast<int>(AfkUI::kIdleSeconds)), 240, L::kAccent);
        Engine::Text& note =
            L::Write(L::Placed("Note", card, {0.5f, 0.5f}, {0, -229}, {690, 90}), AfkUI::kIdleNote, 31, L::kSoftWhite, Engine::TextAnchor::MiddleCenter, false);

        GameObject& cancel = L::Placed("CancelButton", root, {0.5f, 0.5f}, {0, -326}, {560, 140});
        // The listener tests this reference at each click, so a click finding no screen does
        // nothing.
        Engine::Ref<AfkUI> self(&screen);
        L::MakeButton(cancel, L::kAccent, "KEEP PLAYING", 52, L::kAccentInk).onClick.AddListener([self] {
            if (AfkUI* s = self.get()) s->CancelAds();
        });

        // AfkUI tests each of these references before use, so a part left unbound would stop
        // following the mode or the count without any error.
        screen.bg = &bg;
        screen.countTxt = &count;
        screen.titleTxt = &title;
        screen.noteTxt = &note;
        screen.cancelButton = &cancel;
    });
}

}  // namespace Game::UI::AfkUI
