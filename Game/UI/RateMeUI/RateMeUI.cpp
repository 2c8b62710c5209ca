/*
 * Passes the rate request on to the review service's current instance; when there is none, it logs
 * an error and returns normally, so the caller carries on.
 */
#include "Game/UI/RateMeUI/RateMeUI.h"

#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/Services/Utils/GameLogger.h"

namespace Game::UI::RateMeUI {

void RateMeUI::RateMe() {
    auto* review = MainGame::Services::RatingService::InAppReviewService::instance.get();
    if (!review) {
        MainGame::Services::Utils::GameLogger::LogError("RateMeUI: no review service is running; the store page is not opened");
        return;
    }
    review->OpenStoreReview();
}

}  // namespace Game::UI::RateMeUI
