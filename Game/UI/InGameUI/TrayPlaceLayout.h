// The layout of a tray place: it brings the items under it to its centre (side by side when an
// item was dropped into a place that holds one already), gliding, so that an item let go of
// anywhere flies home. An item being dragged is under the drag layer, not here.
#pragma once

#include "Engine/Core/Component.h"

namespace Game::UI::InGameUI {

class TrayPlaceLayout : public Engine::Behaviour {
    ENGINE_TYPE(TrayPlaceLayout, Engine::Behaviour, "Game::UI::InGameUI::TrayPlaceLayout")

public:
    // The glide: the part of the way left that is covered per second, as a rate (about 0.15 s
    // to arrive), and how close counts as there, in canvas units.
    static constexpr float kGlideRate = 22;
    static constexpr float kArrived = 0.5f;
    // Between the centres of items sharing a place, in canvas units.
    float spacing = 60;

protected:
    void Update() override;
};

}  // namespace Game::UI::InGameUI
