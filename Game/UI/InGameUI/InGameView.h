// The stage screen's companion, enabled exactly while the stage is visible: it reports each
// whole minute spent on the stage, fills the progress bar over every five seconds of the loop
// clock, and keeps the banners right for the stage (the collapsible one hidden, the standard
// one shown a second after the stage opens when "banner_enabled" is on, hidden when it closes).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"

namespace Game::UI::InGameUI {

class InGameView : public Engine::Behaviour {
    ENGINE_TYPE(InGameView, Engine::Behaviour, "Game::UI::InGameUI::InGameView")

public:
    // The bar fills once over this many seconds of the loop clock, then starts again.
    static constexpr double kBarCycleSeconds = 5;
    static constexpr double kSecondsPerMinute = 60;
    // How long after the stage opens the standard banner is shown (scaled seconds).
    static constexpr float kBannerDelaySeconds = 1;

    // Authored: the progress bar, shown through its fill amount.
    Engine::Ref<Engine::Image> timePlayImg;
    // Scaled game time at which the view was enabled (double, as the clock it is compared to).
    double timer = 0;
    // The number of the next whole minute to report.
    int minMultiply = 1;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Game::UI::InGameUI
