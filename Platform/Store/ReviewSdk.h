// The store's in-app review as the game reaches it: it makes review clients. The device's
// `review()` is the simulation or, when the profile marks it absent, the null variant, whose
// clients fail every request (NotAvailable).
#pragma once

#include <memory>

#include "Platform/Device/StandIn.h"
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
};

}  // namespace Platform::Review
