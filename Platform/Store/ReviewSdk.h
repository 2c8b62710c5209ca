// The store's in-app review as the game reaches it: it makes review clients and opens the
// store's page of the game. The device's `review()` is the simulation or, when the profile
// marks it absent, the null variant, whose clients fail every request (NotAvailable) and which
// opens no store page.
#pragma once

#include <memory>

#include "Platform/Device/StandIn.h"
#include "Platform/Store/StorePage.h"
#include "Platform/Store/ReviewClient.h"

namespace Platform::Review {

class ReviewSdk final : public StandIn {
public:
    ReviewSdk(DeviceContext& context, bool absent) : StandIn(context, "review", absent) {}

    std::shared_ptr<ReviewClient> CreateClient() {
        int id = context_.NextObjectId();
        Record("CreateClient", {{"id", id}});
        return std::make_shared<ReviewClient>(context_.weak_from_this(), absent(), id);
    }
    // Sends the player to the store's page of the game (see StorePage.h); false when the store
    // is absent and nothing opens.
    bool OpenStorePage() { return Platform::OpenStorePage(context_, sdkName(), absent()); }
};

}  // namespace Platform::Review
