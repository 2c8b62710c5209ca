// The countdown screen that ends in an interstitial, in two modes: idle (5 s over a dimmed
// screen, which the player can cancel) and interstitial (3 s, undimmed, not cancellable). The
// watcher (AdsDetect) picks the mode with StatusInter and then shows the screen.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Game/UI/ScreenUI.h"

namespace Game::UI::AfkUI {

class AfkUI : public ScreenUI {
    ENGINE_TYPE(AfkUI, ScreenUI, "Game::UI::AfkUI::AfkUI")

public:
    static constexpr float kIdleSeconds = 5;
    static constexpr float kInterSeconds = 3;
    static constexpr float kIdleDim = 0.75f;
    static constexpr const char* kPlacement = "Afk";
    // What the screen says in each mode, above the digits and below them.
    static constexpr const char* kIdleTitle = "Still there?";
    static constexpr const char* kIdleNote = "An ad plays when the count reaches 0";
    static constexpr const char* kInterTitle = "Ad break";
    static constexpr const char* kInterNote = "The music goes on after the ad";

    // Authored: the full-screen background, whose alpha is the mode's dimming, and the digits.
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Text> countTxt;
    // Seconds of game time since the screen was shown.
    float timer = 0;
    // The mode: true for the 3 s interstitial countdown, false for the idle one.
    bool isInterAds = false;
    // Authored: the lines that say what the countdown is for, and the cancel button, which only
    // the idle mode offers (a button that does nothing would puzzle the player).
    Engine::Ref<Engine::Text> titleTxt;
    Engine::Ref<Engine::Text> noteTxt;
    Engine::Ref<Engine::GameObject> cancelButton;

    void OnShow() override;
    // Chooses the mode before the screen is shown.
    void StatusInter(bool isInter);
    // The cancel button: closes an idle countdown; an interstitial countdown goes on.
    void CancelAds();

    // The length of the current mode's countdown.
    float Limit() const { return isInterAds ? kInterSeconds : kIdleSeconds; }

protected:
    void Update() override;

private:
    void ShowAds();
    // The digits, set only when the whole second changes.
    void ShowCount(int seconds);

    int shownCount_ = -1;
};

}  // namespace Game::UI::AfkUI
