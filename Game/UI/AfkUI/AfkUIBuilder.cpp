#include "Game/UI/AfkUI/AfkUIBuilder.h"

#include "Game/UI/AfkUI/AfkUI.h"
#include "Game/UI/AfkUI/OverlayParts.h"
#include "Game/UI/MasterUIBuilder.h"

namespace Game::UI::AfkUI {

using namespace OverlayParts;

Engine::Template AfkUIBuilder::MakeTemplate() {
    return MasterUIBuilder::ScreenTemplate<AfkUI>("AfkUI", true, [](Engine::GameObject& root, AfkUI& screen) {
        Engine::Image& bg = Paint(Stretched("Bg", root), Engine::Color{kInk.r, kInk.g, kInk.b, AfkUI::kIdleDim}, true);

        auto& card = Placed("Card", root, {0.5f, 0.56f}, {720, 620});
        Paint(card, kCard, false);
        auto& rim = Placed("Rim", card, {0.5f, 1}, {720, 10});
        Paint(rim, kAccent, false);
        Engine::Text& title = Label(Placed("Title", card, {0.5f, 0.85f}, {660, 100}), AfkUI::kIdleTitle, 64, kPaper);
        Engine::Text& count =
            Label(Placed("CountTxt", card, {0.5f, 0.49f}, {400, 300}), std::to_string(static_cast<int>(AfkUI::kIdleSeconds)), 240, kAccent);
        Engine::Text& note = Label(Placed("Note", card, {0.5f, 0.13f}, {640, 90}), AfkUI::kIdleNote, 34, kPaper, false);

        auto& cancel = Placed("CancelButton", root, {0.5f, 0.33f}, {560, 140});
        Engine::Ref<AfkUI> self(&screen);
        SoundButton(cancel, "KEEP PLAYING", kAccent, kAccentInk).onClick.AddListener([self] {
            if (AfkUI* s = self.get()) s->CancelAds();
        });

        screen.bg = &bg;
        screen.countTxt = &count;
        screen.titleTxt = &title;
        screen.noteTxt = &note;
        screen.cancelButton = &cancel;
    });
}

}  // namespace Game::UI::AfkUI
