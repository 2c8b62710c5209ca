/*
 * Both buttons set answered_ first and store the never-show flag before hiding, and
 * IsNeededShowRate reads that flag before it looks at the clock.
 */
#include "MainGame/UI/Dialog/RateMeDialog.h"

#include "MainGame/Services/Preference/PreferenceService.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "MainGame/Services/Utils/ToolUtils.h"

namespace MainGame::UI::Dialog {

void RateMeDialog::NeveShowRate() {
    if (answered_) return;
    answered_ = true;
    Services::PreferenceService::Instance()->SetNeverShowRate(true);
    HideScreen();
}

void RateMeDialog::RateNow() {
    if (answered_) return;
    answered_ = true;
    Services::PreferenceService::Instance()->SetNeverShowRate(true);
    if (auto* review = Services::RatingService::InAppReviewService::instance.get()) review->OpenStoreReview();
    else Services::Utils::GameLogger::LogError("RateMeDialog: no review service to open the store page");
    HideScreen();
}

// A true answer also stores the current time, so asking is not free: call it only where the dialog
// will then open. With a last time of 1000, a call at 260200 still gets false and one at 260201
// gets true.
bool RateMeDialog::IsNeededShowRate() {
    auto preference = Services::PreferenceService::Instance();
    if (preference->IsNeverShowRate()) return false;
    const int64_t now = Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds();
    if (now - preference->GetLastTimeShowRate() <= RatePeriod) return false;
    preference->SetLastTimeShowRate(now);
    return true;
}

}  // namespace MainGame::UI::Dialog
