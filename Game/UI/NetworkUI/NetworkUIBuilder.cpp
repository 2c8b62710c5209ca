#include "Game/UI/NetworkUI/NetworkUIBuilder.h"

#include <utility>

#include "Game/UI/AfkUI/OverlayParts.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/NetworkUI/NetworkUI.h"

namespace Game::UI::NetworkUI {

using namespace OverlayParts;

Engine::Template NetworkUIBuilder::MakeTemplate(std::shared_ptr<Engine::Sprite> picture) {
    return MasterUIBuilder::ScreenTemplate<NetworkUI>("NetworkUI", true, [picture = std::move(picture)](Engine::GameObject& root, NetworkUI& screen) {
        // Game time stands while this shows: nothing under it may be touched.
        Paint(Stretched("Bg", root), Engine::Color{kInk.r, kInk.g, kInk.b, 0.88f}, true);

        auto& card = Placed("Card", root, {0.5f, 0.52f}, {860, 980});
        Paint(card, kCard, true);
        Paint(Placed("Rim", card, {0.5f, 1}, {860, 10}), Engine::Color{1, 0.42f, 0.36f, 1}, false);
        if (picture) Paint(Placed("Picture", card, {0.5f, 0.72f}, kPictureSize), Engine::Color::White(), false, picture);
        Label(Placed("Title", card, {0.5f, 0.45f}, {800, 110}), NetworkUI::kTitle, 76, kPaper);
        Label(Placed("Message", card, {0.5f, 0.31f}, {720, 130}), NetworkUI::kMessage, 40, kPaper, false);

        auto& retry = Placed("RetryButton", card, {0.5f, 0.12f}, {520, 140});
        Engine::Ref<NetworkUI> self(&screen);
        SoundButton(retry, "RETRY", kAccent, kAccentInk).onClick.AddListener([self] {
            if (NetworkUI* s = self.get()) s->ReloadGame();
        });
    });
}

}  // namespace Game::UI::NetworkUI
