// Prepares the device for notifications: asks for the permission to post them and, when it is
// granted, registers one channel per configured topic and subscribes the device to the push
// topic of the same name. Also schedules single local notifications. The whole registration is
// switched by the remote flag "remind_notification", read when the routine starts.
//
//   NotificationManager manager;
//   behaviour.StartCoroutine(manager.CheckRegisterNotificationChannel());
//
// The routine keeps what it needs itself, so the manager may go before the routine ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "MainGame/Services/NotificationService/NotificationSetting.h"

namespace MainGame::Services::NotificationService {

class NotificationManager {
public:
    // The resource path of the settings asset.
    static constexpr const char* kSettingPath = "NotificationSetting";
    static constexpr const char* kSmallIcon = "icon_notification_small";
    static constexpr const char* kLargeIcon = "icon_notification_large";

    // Loads the settings asset; one error line when it cannot be loaded, and then the
    // registration registers nothing.
    NotificationManager();

    // Runs across frames on the caller's behaviour: remote flag, permission request (its status
    // looked at once per frame while it is pending), then each topic's channel and push topic.
    Engine::Routine CheckRegisterNotificationChannel();

    // One notification on `channelId`, `minuteRemind` minutes from the device's local time now;
    // with `cancelOldNotification`, every notification shown or scheduled before goes first.
    void ScheduleNotification(const std::string& channelId, const std::string& title, const std::string& body,
                              int64_t minuteRemind, bool cancelOldNotification);

    // The text with its first character upper-cased and the rest unchanged. Letters outside
    // ASCII are left as they are (topic identifiers are ASCII), and a first character of
    // several bytes is kept whole.
    static std::string FirstCharToUpper(const std::string& inputString);

    // "daily_reward" gives "Daily Reward"; none when the identifier has an empty word (empty,
    // or a leading, trailing or doubled underscore).
    static std::optional<std::string> DisplayName(const std::string& topic);

private:
    std::shared_ptr<const Constants::NotificationSetting> _notificationSetting;
};

}  // namespace MainGame::Services::NotificationService
