#include "MainGame/UI/Dialog/RateDialogOffer.h"

#include "MainGame/Controllers/UIManager.h"
#include "MainGame/GameService/Preference/GamePreference.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/UI/Dialog/RateMeDialog.h"

namespace MainGame::UI::Dialog {

void RateDialogOffer::Start() {
    if (Scripts::GameService::Preference::GamePreference::Instance()->GetLevel() < minimumLevel) return;
    Controllers::Interfaces::IUIManager* ui = Controllers::UIManager::Instance.get();
    if (!ui) {
        // Asked before the rule, so that a dialog nobody can show keeps its rest period.
        Services::Utils::GameLogger::LogError("RateDialogOffer: no UI manager to offer the rating dialog");
        return;
    }
    if (RateMeDialog::IsNeededShowRate()) ui->OpenRateDialog();
}

}  // namespace MainGame::UI::Dialog
