// The local notifications simulated from the device profile's "notifications" section: the
// permission prompt shows for pendingFrames frames and then takes the profile's answer, or
// waits for the player when the answer is "ask".
#pragma once

#include "Platform/Notifications/NotificationsSdk.h"

namespace Platform::Notifications {

class SimulatedNotificationsSdk final : public NotificationsSdk {
public:
    explicit SimulatedNotificationsSdk(DeviceContext& context) : NotificationsSdk(context, false) {}

    bool promptShowing() const { return promptItem_ != 0; }
    // Answers the prompt on screen (the player, or a scenario step); false when none shows.
    bool AnswerPrompt(PermissionStatus status);

private:
    void DoRequestPermission(std::shared_ptr<PermissionRequest::State> state) override;
    void ShowPrompt();
    void ClosePrompt(PermissionStatus status);

    int promptItem_ = 0;
    int promptGeneration_ = 0;
};

}  // namespace Platform::Notifications
