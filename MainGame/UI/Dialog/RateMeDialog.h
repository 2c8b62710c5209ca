// The rating dialog: the player rates the game in the store, or declines for good; either
// answer means the dialog is never offered again. When it is due is IsNeededShowRate's rule:
// never after an answer, and at most once in a three-day rest period.
#pragma once

#include <cstdint>

#include "MainGame/Library/ScreenManager/Screens/Popup.h"

namespace MainGame::UI::Dialog {

class RateMeDialog : public ScreenMgr::Popup {
    ENGINE_TYPE(RateMeDialog, ScreenMgr::Popup, "MainGame::UI::Dialog::RateMeDialog")

public:
    // Three days, in seconds.
    static constexpr int64_t RatePeriod = 259200;

    // Buttons. The dialog answers once: a second tap while it closes does nothing.
    void NeveShowRate();
    void RateNow();

    // True when the dialog may be offered now, which starts a new rest period; false while the
    // player has answered for good, or for RatePeriod seconds after the last true.
    static bool IsNeededShowRate();

private:
    bool answered_ = false;
};

}  // namespace MainGame::UI::Dialog
