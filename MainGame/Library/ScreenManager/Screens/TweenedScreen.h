// A screen whose elements pop in one by one: every active UI element beneath it grows from
// nothing over 0.2 to 0.7 s after a delay of up to 0.6 s (each draws its own), while the screen
// counts as shown after a fixed 0.5 s. On the way out the whole screen fades over 0.5 s. All
// in game time; the fade goes through the screen's canvas group.
#pragma once

#include "Engine/Core/Routine.h"
#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace ScreenMgr {

class TweenedScreen : public BaseScreen {
    ENGINE_TYPE(TweenedScreen, BaseScreen, "ScreenMgr::TweenedScreen")

public:
    static constexpr float kShownAfterSeconds = 0.5f;
    static constexpr float kMinGrowSeconds = 0.2f;
    static constexpr float kMaxGrowSeconds = 0.7f;
    static constexpr float kMaxDelaySeconds = 0.6f;
    static constexpr float kFadeOutSeconds = 0.5f;

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;

private:
    Engine::Routine ShownAfterDelay();
};

}  // namespace ScreenMgr
