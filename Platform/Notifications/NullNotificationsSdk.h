// The local notifications of a device without the interface: every permission request answers
// NotificationsBlockedForApp at the next step, so scheduled notifications are never posted.
#pragma once

#include "Platform/Notifications/NotificationsSdk.h"

namespace Platform::Notifications {

class NullNotificationsSdk final : public NotificationsSdk {
public:
    explicit NullNotificationsSdk(DeviceContext& context) : NotificationsSdk(context, true) {}

private:
    void DoRequestPermission(std::shared_ptr<PermissionRequest::State> state) override {
        waiting_.push_back(std::move(state));
        context_.AfterFrames(1, [this] {
            if (!waiting_.empty()) Answer(PermissionStatus::NotificationsBlockedForApp);
        });
    }
};

}  // namespace Platform::Notifications
