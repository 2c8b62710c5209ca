// The lose screen: the player plays the game again (behind an interstitial) or skips it with a
// rewarded video, which raises the stored level. Either way the scene is loaded again.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Button.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace MainGame::UI {

class GameLoseScreen : public ScreenMgr::BaseScreen {
    ENGINE_TYPE(GameLoseScreen, ScreenMgr::BaseScreen, "MainGame::UI::GameLoseScreen")

public:
    // Between a completed skip and the reload, in seconds of game time.
    static constexpr float kSkipReloadDelaySeconds = 1.5f;

    // Buttons.
    void RetryGame();
    void SkipGame(Engine::Button& button);

protected:
    void Start() override;

private:
    Engine::Routine ReloadAfterSkip();
};

}  // namespace MainGame::UI
