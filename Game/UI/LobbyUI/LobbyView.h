// The lobby's companion, enabled exactly while the lobby is the main screen: it shows the
// banner while the lobby is up (and hides it when the lobby goes), reports the first launch of
// the installation once, reloads the collapsible banner at the remote interval while the stage
// is not shown, and puts up the rate-me prompt every five minutes unless the idle countdown is
// on screen (then the prompt waits for it to go).
//
// The remote values are read once, at the view's first frame.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/ScreenUI.h"

namespace Game {

class LobbyView : public Engine::Behaviour {
    ENGINE_TYPE(LobbyView, Engine::Behaviour, "Game::LobbyView")

public:
    // The rate-me prompt comes every this many seconds of game time.
    static constexpr double kRateMeSeconds = 300;
    // How long after the first frame the first launch is reported (scaled seconds).
    static constexpr float kFirstOpenDelaySeconds = 0.5f;
    // The class name of the idle countdown screen, which the lobby finds by it (see afkUI).
    static constexpr const char* kIdleCountdownScreen = "AfkUI";

    // Game time (scaled seconds; double, as the clock it is compared to) when the rate-me
    // countdown and the collapsible banner's interval last started.
    double timeRateMe = 0;
    // "rating_popup": the rate-me prompt is on.
    bool isShowRating = false;
    double timeLoadCollap = 0;
    // "collapsible_reload_time", in seconds.
    float collapInterval = 0;
    // "show_collap_ad": the collapsible banner is on.
    bool isShowCollap = false;
    // The idle countdown screen, from the host at the first frame; none when the host has none.
    // Found by its class's name, as a ScreenUI, for the idle guards bring that class: with them
    // in the build this is an Engine::Ref<UI::AfkUI::AfkUI> from Get<UI::AfkUI::AfkUI>().
    Engine::Ref<UI::ScreenUI> afkUI;
    // The stage screen, from the host at the first frame.
    Engine::Ref<UI::InGameUI::InGameUI> inGameUI;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Whether the screen's object is active: none counts as not shown.
    static bool Showing(const UI::ScreenUI* screen);
};

}  // namespace Game
