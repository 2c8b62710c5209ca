// The win screen: on its first frame it pays a random reward into the cash and raises the
// stored level; the player goes on to the next game (behind an interstitial) or doubles the
// reward with a rewarded video. Either way the scene is loaded again.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace MainGame::UI {

class GameWinScreen : public ScreenMgr::BaseScreen {
    ENGINE_TYPE(GameWinScreen, ScreenMgr::BaseScreen, "MainGame::UI::GameWinScreen")

public:
    // The reward, inclusive at both ends.
    static constexpr int kMinReward = 150;
    static constexpr int kMaxReward = 299;
    // Between the last change of the cash on screen and the reload, in seconds of game time.
    static constexpr float kReloadDelaySeconds = 0.3f;

    // Authored: this win's reward, and the cash.
    Engine::Ref<Engine::Text> cashBonus;
    Engine::Ref<Engine::Text> cashTotal;
    int currentReward = 0;

    // Buttons.
    void NextGame(Engine::Button& button);
    void DoubleRewarded(Engine::Button& button);

protected:
    void Start() override;

private:
    void ShowCash();
    Engine::Routine NextGameAfterDelay();
    Engine::Routine ReloadAfterDelay();
};

}  // namespace MainGame::UI
