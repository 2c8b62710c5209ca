// Offers the rating dialog where its rule says it is due: on the first frame of the screen it
// sits on, once the player has won at least `minimumLevel` games (a player who has not won
// yet is not asked, and does not use up a rest period), when RateMeDialog::IsNeededShowRate
// allows it. The dialog opens through the UI manager, as the other template screens do.
#pragma once

#include "Engine/Core/Component.h"

namespace MainGame::UI::Dialog {

class RateDialogOffer : public Engine::Behaviour {
    ENGINE_TYPE(RateDialogOffer, Engine::Behaviour, "MainGame::UI::Dialog::RateDialogOffer")

public:
    int minimumLevel = 1;

protected:
    void Start() override;
};

}  // namespace MainGame::UI::Dialog
