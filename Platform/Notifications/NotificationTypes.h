// The values of the local-notifications interface: the permission status, channels and
// notifications with every property the platform has (left at their empty values unless set).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::Notifications {

// The OS level (Build.VERSION.SDK_INT) from which posting notifications needs the player's
// permission, asked through a system prompt; below it they are allowed from the install on,
// unless the player turned them off in the settings.
inline constexpr int kPermissionPromptApiLevel = 33;

enum class PermissionStatus {
    NotRequested,
    RequestPending,
    Allowed,
    Denied,
    DeniedDontAskAgain,
    NotificationsBlockedForApp,
};

std::string_view ToString(PermissionStatus status);
// The profile's and the scenario's names of the player's answer: "allowed", "denied",
// "deniedDontAskAgain", "blocked", "notRequested"; none for another name.
std::optional<PermissionStatus> ParsePermissionAnswer(std::string_view name);
std::vector<std::string_view> PermissionAnswerNames();

// The answer of one permission request; RequestPending until the player (or the profile) answers.
class PermissionRequest {
public:
    struct State {
        PermissionStatus status = PermissionStatus::RequestPending;
    };
    explicit PermissionRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    PermissionStatus Status() const { return state_->status; }

private:
    std::shared_ptr<State> state_;
};

enum class Importance { None, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;  // empty: none
    Importance importance = Importance::Default;
    bool bypassesDoNotDisturb = false;
    bool showsBadge = true;
    bool lights = false;
    bool vibration = true;
    std::vector<int64_t> vibrationPattern;  // empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

enum class NotificationStyle { None, BigText };

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  // application resource names
    std::string largeIcon;
    double fireTime = 0;    // the device's local time, in seconds since 1970 (see LocalNow)
    bool cancelWhenTapped = false;  // dismissed when tapped
    NotificationStyle style = NotificationStyle::None;
    int number = -1;
    std::string group;
    std::string sortKey;
    std::string intentData;
    bool showsTimestamp = false;
    std::optional<uint32_t> color;               // RGBA
    std::optional<double> repeatIntervalSeconds; // not repeated by the stand-in; kept as given
    bool silentInForeground = false;
};

struct PostedNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool shown = false;    // its fire time has come
    bool blocked = false;  // it came while notifications were not allowed: nothing was posted
    int screenItem = 0;    // while it shows heads-up on the device's screen
};

std::string_view ToString(Importance importance);
std::string_view ToString(LockScreenVisibility visibility);
nlohmann::json ToJson(const NotificationChannel& channel);
nlohmann::json ToJson(const Notification& notification);

}  // namespace Platform::Notifications
