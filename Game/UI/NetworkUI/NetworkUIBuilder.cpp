/*
 * Lays out the modal lost-connection screen as a template: a backdrop, then a card whose retry
 * button calls back into the NetworkUI on the root. The picture is held by the build function, so
 * it lives as long as the template does.
 */
#include "Game/UI/NetworkUI/NetworkUIBuilder.h"

#include <utility>

#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/NetworkUI/NetworkUI.h"
#include "Game/UI/ScreenLayout.h"

namespace Game::UI::NetworkUI {

using L = ScreenLayout;
using Engine::Color;
using Engine::GameObject;

Engine::Template NetworkUIBuilder::MakeTemplate(std::shared_ptr<Engine::Sprite> picture) {
    return MasterUIBuilder::ScreenTemplate<NetworkUI>("NetworkUI", true, [picture = std::move(picture)](GameObject& root, NetworkUI& screen) {
        // Game time stands while this shows: nothing under it may be touched.
        L::Paint(L::Stretched("Bg", root), Color{0.02f, 0.01f, 0.06f, 0.88f}, true);

        // Children placed at {0.5, 0.5} measure from the card's middle, so its 980 units run from
        // 490 down to -490. The picture spans 366 to 66, the title 6 to -104, the message -121 to
        // -251 and the button -302 to -442.
        GameObject& card = L::Placed("Card", root, {0.5f, 0.5f}, {0, 38}, {860, 980});
        L::Paint(card, L::kCard, true);
        L::Paint(L::Placed("Rim", card, {0.5f, 1}, {0, 0}, {860, 10}), L::kStop, false);
        if (picture) L::Paint(L::Placed("Picture", card, {0.5f, 0.5f}, {0, 216}, kPictureSize), Color::White(), false, picture);
        L::Write(L::Placed("Title", card, {0.5f, 0.5f}, {0, -49}, {800, 110}), NetworkUI::kTitle, 76, L::kPaper);
        L::Write(L::Placed("Message", card, {0.5f, 0.5f}, {0, -186}, {720, 130}), NetworkUI::kMessage, 40, L::kSoftWhite,
                 Engine::TextAnchor::MiddleCenter, false);

        GameObject& retry = L::Placed("RetryButton", card, {0.5f, 0.5f}, {0, -372}, {520, 140});
        Engine::Ref<NetworkUI> self(&screen);
        L::MakeButton(retry, L::kAccent, "RETRY", 52, L::kAccentInk).onClick.AddListener([self] {
            if (NetworkUI* s = self.get()) s->ReloadGame();
        });
    });
}

}  // namespace Game::UI::NetworkUI
