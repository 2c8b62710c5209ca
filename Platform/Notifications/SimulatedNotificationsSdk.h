// The local notifications simulated from the device profile's "notifications" section: on an
// OS level with the permission prompt (the profile's android.apiLevel, 33 and up) the prompt
// shows, pausing the game, for pendingFrames frames and then takes the profile's answer, or
// waits for the player when the answer is "ask"; below it there is no prompt and the request
// answers Allowed (or blocked, when the profile says "blocked") at the next step.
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
    bool promptPaused_ = false;
};

}  // namespace Platform::Notifications
