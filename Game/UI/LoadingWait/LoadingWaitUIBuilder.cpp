/*
 * Describes the cover as a template whose build callback stacks a picture, a shade and two lines
 * of text.
 */
#include "Game/UI/LoadingWait/LoadingWaitUIBuilder.h"

#include <utility>

#include "Game/UI/LoadingWait/LoadingWaitUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/ScreenLayout.h"

namespace Game::UI::LoadingWait {

using L = ScreenLayout;
using Engine::Color;
using Engine::GameObject;

Engine::Template LoadingWaitUIBuilder::MakeTemplate(std::shared_ptr<Engine::Sprite> background) {
    // The callback owns the sprite, which keeps it alive for as long as the template can still
    // build a screen.
    return MasterUIBuilder::ScreenTemplate<LoadingWaitUI>("LoadingWaitUI", true, [background = std::move(background)](GameObject& root, LoadingWaitUI&) {
        GameObject& cover = L::Stretched("Cover", root);
        // A picture is tinted darker here and again by Shade; without one the card colour stands
        // in.
        L::Paint(cover, background ? Color{0.45f, 0.42f, 0.55f, 1} : L::kCard, true, background);
        L::Paint(L::Stretched("Shade", cover), Color{0.02f, 0.01f, 0.06f, 0.55f}, false);
        L::Write(L::Placed("Message", root, {0.5f, 0.5f}, {0, 96}, {1000, 160}), LoadingWaitUI::kMessage, 96, L::kAccent);
        L::Write(L::Placed("Note", root, {0.5f, 0.5f}, {0, -58}, {1000, 80}), kNote, 44, L::kPaper, Engine::TextAnchor::MiddleCenter, false);
    });
}

}  // namespace Game::UI::LoadingWait
