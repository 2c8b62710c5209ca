// Asks the player for a store rating: the store's own review sheet when a request is prepared,
// or the game's page in the store app. When to ask is the callers' business.
#pragma once

#include <functional>

namespace MainGame::Services::RatingService {

class IAppReviewService {
public:
    virtual ~IAppReviewService() = default;

    // Opens the store's review sheet with the prepared request; without one (still preparing,
    // failed, or already used this run) calls `notShowRate` instead, when given. Returns at once.
    virtual void RateAndReview(std::function<void()> notShowRate) = 0;
    // Takes the player to the game's page in the store app.
    virtual void OpenStoreReview() = 0;
};

}  // namespace MainGame::Services::RatingService
