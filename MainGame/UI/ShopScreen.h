// The shop: a screen with no behaviour of its own yet, opened and closed by the screen
// manager's show and hide triggers.
#pragma once

#include "MainGame/Library/ScreenManager/BaseScreen.h"

namespace MainGame::UI {

class ShopScreen : public ScreenMgr::BaseScreen {
    ENGINE_TYPE(ShopScreen, ScreenMgr::BaseScreen, "MainGame::UI::ShopScreen")
};

}  // namespace MainGame::UI
