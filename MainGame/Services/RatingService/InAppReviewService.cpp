#include "MainGame/Services/RatingService/InAppReviewService.h"

#include <string>
#include <utility>

#include "Engine/Core/Application.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"
#include "Platform/Store/StorePage.h"

namespace MainGame::Services::RatingService {

void InAppReviewService::Initial() {
    instance = this;
    StartCoroutine(InitReview());
}

void InAppReviewService::RateAndReview(std::function<void()> notShowRate) { StartCoroutine(LaunchReview(std::move(notShowRate))); }

void InAppReviewService::OpenStoreReview() { Engine::Application::OpenURL(Platform::StorePageUrl(Engine::Application::identifier())); }

Engine::Routine InAppReviewService::InitReview() {
    if (!_reviewManager) {
        Platform::Device* device = Platform::Device::CurrentOrNull();
        if (!device) {
            Utils::GameLogger::LogError("InAppReviewService: no store to prepare a review with");
            co_return;
        }
        _reviewManager = device->review().CreateClient();
    }
    auto request = _reviewManager->RequestFlow();
    co_await request;
    // A failed preparation only means no sheet this run: callers get their fallback.
    if (request.IsCompletedSuccessfully()) _storeReviewInfo = request.Result();
}

Engine::Routine InAppReviewService::LaunchReview(std::function<void()> notShowRate) {
    if (!_storeReviewInfo || !_reviewManager) {
        if (notShowRate) notShowRate();
        co_return;
    }
    // Taken before the launch: a request made while the sheet is up gets the fallback instead
    // of a second launch that the store would refuse without a word.
    const Platform::Review::PreparedReview info = *std::exchange(_storeReviewInfo, std::nullopt);
    auto launch = _reviewManager->LaunchFlow(info);
    // Whether the store showed the sheet, or failed, is not the game's to know.
    co_await launch;
}

}  // namespace MainGame::Services::RatingService
