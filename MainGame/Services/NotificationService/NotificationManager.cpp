/*
 * Turns the configured topics into notification channels and push subscriptions, and schedules
 * local reminders. The constructor loads the settings once; CheckRegisterNotificationChannel hands
 * them to a free coroutine that checks the remote flag, then the settings, then the player's
 * permission, and only after that walks the topics. DisplayName both validates a topic and
 * produces its readable channel name, so a malformed topic reaches neither the device nor the
 * analytics service. ScheduleNotification is independent of that routine and uses neither the
 * settings nor the flag.
 */
#include "MainGame/Services/NotificationService/NotificationManager.h"

#include <fmt/format.h>

#include "Engine/Core/Resources.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AnalyticsConfigService/RemoteValues.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::NotificationService {
namespace {

using Platform::Notifications::PermissionStatus;
using Utils::GameLogger;

// The topic stays unchanged as the id, while the words made from it are what the player reads:
// "daily_reward" gives the name "Daily Reward" and the description "Daily Reward notifications".
Platform::Notifications::NotificationChannel ChannelOf(const std::string& id, const std::string& name) {
    Platform::Notifications::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.description = name + " notifications";
    channel.group.clear();
    channel.importance = Platform::Notifications::Importance::Default;
    channel.bypassesDoNotDisturb = false;
    channel.showsBadge = false;
    channel.lights = false;
    channel.vibration = false;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = Platform::Notifications::LockScreenVisibility::Private;
    return channel;
}

// Owns its settings, so that it goes on when the manager that made it is gone.
Engine::Routine RegisterChannels(std::shared_ptr<const Constants::NotificationSetting> setting) {
    // Checked ahead of the permission request, so switching the flag off also keeps the player
    // from being asked. The value is not looked at again later in the routine.
    if (!AnalyticsConfigService::RemoteValues::GetBool(Constants::ConfigConstants::KeyRemindNotificationEnabled)) co_return;
    // No settings, no topics: the player is not asked for a permission nothing would use.
    // The constructor has said why.
    if (!setting) co_return;

    Platform::Notifications::PermissionRequest request = Platform::Device::Current().notifications().RequestPermission();
    while (request.Status() == PermissionStatus::RequestPending) co_await Engine::WaitForNextFrame();
    // Any final status but Allowed ends the routine before a channel or a push topic is
    // registered.
    if (request.Status() != PermissionStatus::Allowed) co_return;

    // Lives outside the loop so that a missing analytics service gives one error line per run, not
    // one per topic.
    bool saidNoAnalytics = false;
    for (const std::string& topic : setting->TopicRegister) {
        const std::optional<std::string> name = NotificationManager::DisplayName(topic);
        // A malformed topic is skipped on its own; the topics after it are still registered.
        if (!name) {
            GameLogger::LogError(fmt::format(
                "NotificationManager: topic \"{}\" in {} has an empty word; its channel and push topic are not registered",
                topic, NotificationManager::kSettingPath));
            continue;
        }
        GameLogger::Log("Register notification channel id " + topic + " and name " + *name);
        Platform::Device::Current().notifications().RegisterChannel(ChannelOf(topic, *name));
        // Read at each use: the service may come up while the routine runs. The subscription
        // finishes in the background, and its outcome is not looked at.
        if (Interfaces::IAnalyticsConfigService* analytics = AnalyticsConfigService::AnalyticsConfigService::instance.get()) {
            analytics->SubscribeTopic(topic);
        } else if (!saidNoAnalytics) {
            saidNoAnalytics = true;
            GameLogger::LogError(
                "NotificationManager: no analytics service is running, so the device joins no push topic; the channels "
                "are registered all the same");
        }
    }
}

}  // namespace

NotificationManager::NotificationManager()
    : _notificationSetting(Engine::Resources::Load<Constants::NotificationSetting>(kSettingPath)) {
    if (!_notificationSetting)
        GameLogger::LogError(fmt::format(
            "NotificationManager: the settings asset \"{}\" cannot be loaded; no notification channel or push topic is registered",
            kSettingPath));
}

// Passes a shared pointer by value into the free coroutine, whose frame then keeps the settings
// alive. Written as a member coroutine, it would depend on this manager outliving every wait.
Engine::Routine NotificationManager::CheckRegisterNotificationChannel() { return RegisterChannels(_notificationSetting); }

void NotificationManager::ScheduleNotification(const std::string& channelId, const std::string& title,
                                               const std::string& body, int64_t minuteRemind, bool cancelOldNotification) {
    Platform::Notifications::NotificationsSdk& notifications = Platform::Device::Current().notifications();
    // Has to come before Schedule, or the new notification would be cancelled together with the
    // old ones.
    if (cancelOldNotification) notifications.CancelAll();
    Platform::Notifications::Notification notification;
    notification.title = title;
    notification.text = body;
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    // Minutes become seconds: 90 gives 5400.0 added to the device's local time. The cast comes
    // before the multiplication, so a large minute count cannot overflow an integer.
    notification.fireTime = notifications.LocalNow() + static_cast<double>(minuteRemind) * 60.0;
    notification.cancelWhenTapped = true;
    // The platform's id of the notification is of no use here.
    notifications.Schedule(notification, channelId);
}

std::string NotificationManager::FirstCharToUpper(const std::string& inputString) {
    if (inputString.empty()) return inputString;
    std::string result = inputString;
    // Read as unsigned so that bytes of multi-byte characters compare as 128 or more and fall
    // outside 'a' to 'z'. For 'd' the shift is 100 - 97 + 65 = 68, which is 'D'.
    const auto first = static_cast<unsigned char>(result[0]);
    if (first >= 'a' && first <= 'z') result[0] = static_cast<char>(first - 'a' + 'A');
    return result;
}

// Walks the underscores by position. For "daily_reward" the first is found at 5, giving "Daily";
// start becomes 6, no further underscore is found, and "Reward" completes the name.
std::optional<std::string> NotificationManager::DisplayName(const std::string& topic) {
    std::string name;
    size_t start = 0;
    while (true) {
        const size_t end = topic.find('_', start);
        const std::string word = topic.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Catches every malformed form in one place. With "daily_" start becomes 6, equal to the
        // length, where substr is still valid and returns an empty word; an empty topic fails the
        // same way on the first pass.
        if (word.empty()) return std::nullopt;
        if (!name.empty()) name += ' ';
        name += FirstCharToUpper(word);
        if (end == std::string::npos) return name;
        start = end + 1;
    }
}

}  // namespace MainGame::Services::NotificationService
