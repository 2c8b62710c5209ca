// The store review as a process-wide service: prepares one native review request at start-up,
// so that the sheet opens at once when asked for, and opens the store page by its link. The
// sheet can be launched once per run; every later request runs the caller's fallback.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "MainGame/Services/RatingService/IAppReviewService.h"
#include "MainGame/Services/Utils/Singleton.h"
#include "Platform/Store/ReviewClient.h"

namespace MainGame::Services::RatingService {

class InAppReviewService : public Utils::Singleton<InAppReviewService>, public IAppReviewService {
    ENGINE_TYPE(InAppReviewService, Utils::Singleton<InAppReviewService>, "MainGame::Services::RatingService::InAppReviewService")

public:
    // The service as callers reach it; none until the surviving instance is created.
    inline static Engine::Ref<IAppReviewService> instance;

    void RateAndReview(std::function<void()> notShowRate) override;
    void OpenStoreReview() override;

protected:
    // Publishes the service and starts preparing a review request.
    void Initial() override;

private:
    Engine::Routine InitReview();
    Engine::Routine LaunchReview(std::function<void()> notShowRate);

    // The store's review client, made on first use and kept for the run.
    std::shared_ptr<Platform::Review::ReviewClient> _reviewManager;
    // The prepared request; none while preparing, after a failure, and once launched.
    std::optional<Platform::Review::PreparedReview> _storeReviewInfo;
};

}  // namespace MainGame::Services::RatingService
