// The store's in-app update client: ask for the update information (asynchronous: the
// availability and priority, or an error code), then start the immediate flow (full screen,
// the game paused while it shows) or the flexible flow (a download in the background). Each
// answers when the flow ends: installed, downloaded, or cancelled by the player.
#pragma once

#include <memory>
#include <set>

#include "Platform/Device/AsyncResult.h"
#include "Platform/Device/SdkObject.h"
#include "Platform/Store/UpdateTypes.h"

namespace Platform::Update {

class UpdateClient final : public SdkObject {
public:
    UpdateClient(std::weak_ptr<DeviceContext> context, bool absent, int id) : SdkObject(std::move(context), "update", absent, id, "UpdateClient") {}
    ~UpdateClient() override;

    AsyncResult<UpdateInfo, UpdateErrorCode> GetUpdateInfo();
    AsyncResult<UpdateStatus, UpdateErrorCode> StartUpdate(const UpdateInfo& info, const UpdateOptions& options);

    bool flowShowing() const { return flowItem_ != 0; }

private:
    void EndFlow(std::string_view action);

    int queries_ = 0;
    std::set<int> issued_;
    int flowItem_ = 0;
    UpdateType flowType_ = UpdateType::Flexible;
    bool paused_ = false;
    AsyncResult<UpdateStatus, UpdateErrorCode> pending_;
};

}  // namespace Platform::Update
