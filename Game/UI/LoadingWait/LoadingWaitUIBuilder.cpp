#include "Game/UI/LoadingWait/LoadingWaitUIBuilder.h"

#include <utility>

#include "Game/UI/AfkUI/OverlayParts.h"
#include "Game/UI/LoadingWait/LoadingWaitUI.h"
#include "Game/UI/MasterUIBuilder.h"

namespace Game::UI::LoadingWait {

using namespace OverlayParts;

Engine::Template LoadingWaitUIBuilder::MakeTemplate(std::shared_ptr<Engine::Sprite> background) {
    return MasterUIBuilder::ScreenTemplate<LoadingWaitUI>("LoadingWaitUI", true, [background = std::move(background)](Engine::GameObject& root, LoadingWaitUI&) {
        auto& cover = Stretched("Cover", root);
        Paint(cover, background ? Engine::Color{0.45f, 0.42f, 0.55f, 1} : kInk, true, background);
        Paint(Stretched("Shade", cover), Engine::Color{kInk.r, kInk.g, kInk.b, 0.55f}, false);
        Label(Placed("Message", root, {0.5f, 0.55f}, {1000, 160}), LoadingWaitUI::kMessage, 96, kAccent);
        Label(Placed("Note", root, {0.5f, 0.47f}, {1000, 80}), kNote, 44, kPaper, false);
    });
}

}  // namespace Game::UI::LoadingWait
