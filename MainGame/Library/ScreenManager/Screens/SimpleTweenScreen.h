// A screen that grows in from nothing (0.5 s, ease out-back) and shrinks away (0.3 s, ease
// out-cubic), in game time.
#pragma once

#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace ScreenMgr {

class SimpleTweenScreen : public BaseScreen {
    ENGINE_TYPE(SimpleTweenScreen, BaseScreen, "ScreenMgr::SimpleTweenScreen")

public:
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kOutSeconds = 0.3f;

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;
};

}  // namespace ScreenMgr
