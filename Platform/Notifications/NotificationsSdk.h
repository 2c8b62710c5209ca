// The local-notifications interface as the game calls it: a permission request whose status
// stays pending for some frames (the profile's pendingFrames, or until the player answers when
// the profile says "ask") and then becomes allowed or one of the refusals; channels; scheduled
// notifications with a fire time in the device's local time; cancelling all of them, shown and
// scheduled. A refusal "for good" (denied, don't ask again; blocked) answers later requests
// without a prompt. The device's `notifications()` is the simulation or the null variant, on
// which notifications are blocked for the app.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Device/StandIn.h"
#include "Platform/Notifications/NotificationTypes.h"

namespace Platform::Notifications {

class NotificationsSdk : public StandIn {
public:
    // How long a posted notification shows heads-up at the top of the screen, in real seconds,
    // unless the player opens or dismisses it first; it stays posted afterwards.
    static constexpr double kHeadsUpSeconds = 6.0;

    PermissionRequest RequestPermission();
    // Registers the channel, or replaces the one with its id.
    void RegisterChannel(const NotificationChannel& channel);
    // Schedules `notification` on `channelId` and returns its id; -1 (and an error line) for
    // an unknown channel.
    int Schedule(const Notification& notification, const std::string& channelId);
    void CancelAll();
    // The device's local time, in seconds since 1970: the wall clock plus the profile's UTC offset.
    double LocalNow() const;

    // --- state, for tests ---
    PermissionStatus permission() const { return permission_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const NotificationChannel* FindChannel(const std::string& id) const;
    const std::vector<PostedNotification>& notifications() const { return notifications_; }

protected:
    NotificationsSdk(DeviceContext& context, bool absent) : StandIn(context, "notifications", absent) {}

    virtual void DoRequestPermission(std::shared_ptr<PermissionRequest::State> state) = 0;
    // Sets every waiting request's status and the device's permission.
    void Answer(PermissionStatus status);

    PermissionStatus permission_ = PermissionStatus::NotRequested;
    std::vector<std::shared_ptr<PermissionRequest::State>> waiting_;

private:
    void Fire(int id);
    // Shows the posted notification heads-up; the player can open it ("open": it goes when
    // it is cancelled on tap) or swipe it away ("dismiss").
    void ShowHeadsUp(PostedNotification& posted);
    void EndHeadsUp(int id, std::string_view action);

    std::vector<NotificationChannel> channels_;
    std::vector<PostedNotification> notifications_;
    int nextId_ = 1;
};

}  // namespace Platform::Notifications
