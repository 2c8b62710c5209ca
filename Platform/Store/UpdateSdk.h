// The store's in-app update as the game reaches it: it makes update clients and opens the
// store's page of the game. The device's `update()` is the simulation or, when the profile
// marks it absent, the null variant, whose clients answer every query with ApiNotAvailable and
// which opens no store page.
#pragma once

#include <memory>

#include "Platform/Device/StandIn.h"
#include "Platform/Store/StorePage.h"
#include "Platform/Store/UpdateClient.h"

namespace Platform::Update {

class UpdateSdk final : public StandIn {
public:
    UpdateSdk(DeviceContext& context, bool absent) : StandIn(context, "update", absent) {}

    std::shared_ptr<UpdateClient> CreateClient() {
        int id = context_.NextObjectId();
        Record("CreateClient", {{"id", id}});
        return std::make_shared<UpdateClient>(context_.weak_from_this(), absent(), id);
    }
    // Sends the player to the store's page of the game (see StorePage.h); false when the store
    // is absent and nothing opens.
    bool OpenStorePage() { return Platform::OpenStorePage(context_, sdkName(), absent()); }
};

}  // namespace Platform::Update
