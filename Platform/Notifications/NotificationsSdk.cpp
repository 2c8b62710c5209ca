/*
 * Keeps the channels, the permission answer and the posted notifications, and turns a schedule
 * into a heads-up card on the device's display. A permission request goes to the derived class
 * through DoRequestPermission and waits in waiting_ until Answer settles the whole queue. Schedule
 * needs a registered channel and sets a timer that ends in Fire, which reads the permission at
 * that moment and either marks the entry blocked or shows its card. Timers and card callbacks
 * carry ids and look the entry up again, so one removed in the meantime is not found and nothing
 * happens.
 */
#include "Platform/Notifications/NotificationsSdk.h"

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Platform::Notifications {
namespace {

// The one table behind ToString, ParsePermissionAnswer and PermissionAnswerNames, so a row added
// here reaches all three.
constexpr struct {
    PermissionStatus status;
    std::string_view name;   // for the journal
    std::string_view answer; // for the profile and the scenario; empty: not an answer
} kStatuses[] = {
    {PermissionStatus::NotRequested, "NotRequested", "notRequested"},
    {PermissionStatus::RequestPending, "RequestPending", ""},
    {PermissionStatus::Allowed, "Allowed", "allowed"},
    {PermissionStatus::Denied, "Denied", "denied"},
    {PermissionStatus::DeniedDontAskAgain, "DeniedDontAskAgain", "deniedDontAskAgain"},
    {PermissionStatus::NotificationsBlockedForApp, "NotificationsBlockedForApp", "blocked"},
};

}  // namespace

std::string_view ToString(PermissionStatus status) {
    for (const auto& s : kStatuses)
        if (s.status == status) return s.name;
    return "NotRequested";
}

// Matches the answer column, not the journal name: "denied" gives Denied, "Denied" gives nullopt.
// "ask" is in no row either, so a caller has to handle it before parsing. Rows without an answer
// are skipped, which also makes an empty name nullopt.
std::optional<PermissionStatus> ParsePermissionAnswer(std::string_view name) {
    for (const auto& s : kStatuses)
        if (!s.answer.empty() && s.answer == name) return s.status;
    return std::nullopt;
}

std::vector<std::string_view> PermissionAnswerNames() {
    std::vector<std::string_view> names;
    for (const auto& s : kStatuses)
        if (!s.answer.empty()) names.push_back(s.answer);
    return names;
}

std::string_view ToString(Importance importance) {
    switch (importance) {
    case Importance::None: return "None";
    case Importance::Low: return "Low";
    case Importance::Default: return "Default";
    case Importance::High: return "High";
    }
    return "Default";
}

std::string_view ToString(LockScreenVisibility visibility) {
    switch (visibility) {
    case LockScreenVisibility::Secret: return "Secret";
    case LockScreenVisibility::Private: return "Private";
    case LockScreenVisibility::Public: return "Public";
    }
    return "Public";
}

nlohmann::json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"group", c.group},
            {"importance", ToString(c.importance)},
            {"bypassesDoNotDisturb", c.bypassesDoNotDisturb},
            {"showsBadge", c.showsBadge},
            {"lights", c.lights},
            {"vibration", c.vibration},
            {"vibrationPattern", c.vibrationPattern},
            {"lockScreenVisibility", ToString(c.lockScreenVisibility)}};
}

// fireTime is written as given, in local seconds. Schedule adds channelId and id to this object
// before it records the call.
nlohmann::json ToJson(const Notification& n) {
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime},
            {"cancelWhenTapped", n.cancelWhenTapped}};
}

// The returned request and the waiting queue share one State, so Answer can still set its status
// long after this call has returned.
PermissionRequest NotificationsSdk::RequestPermission() {
    Record("RequestPermission");
    auto state = std::make_shared<PermissionRequest::State>();
    DoRequestPermission(state);
    return PermissionRequest(state);
}

void NotificationsSdk::Answer(PermissionStatus status) {
    permission_ = status;
    // The queue is emptied before Notify runs, so a request made during the notification joins a
    // new queue instead of the one being settled. The local copy also keeps the count for the
    // event.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& s : waiting) s->status = status;
    Notify("PermissionAnswered", {{"status", ToString(status)}, {"requests", waiting.size()}});
}

void NotificationsSdk::RegisterChannel(const NotificationChannel& channel) {
    Record("RegisterChannel", ToJson(channel));
    if (channel.id.empty()) {
        Engine::Log::Error("Notifications: a channel needs an id; the channel is not registered");
        return;
    }
    for (auto& c : channels_)
        if (c.id == channel.id) {
            // Replaced in place, so the channel keeps its position in the list and entries that
            // name its id stay valid.
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

// The pointer leads into channels_: use it at once, because registering another channel can move
// the elements.
const NotificationChannel* NotificationsSdk::FindChannel(const std::string& id) const {
    for (const auto& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

double NotificationsSdk::LocalNow() const {
    // The offset is in minutes, the clock in seconds: an offset of 120 adds 7200.
    return context_.runtime().clock().UnixTimeSeconds() + context_.profile().notifications.utcOffsetMinutes * 60.0;
}

int NotificationsSdk::Schedule(const Notification& notification, const std::string& channelId) {
    nlohmann::json args = ToJson(notification);
    args["channelId"] = channelId;
    if (!FindChannel(channelId)) {
        args["id"] = -1;
        Record("Schedule", args);
        Engine::Log::Error(fmt::format("Notifications: no channel '{}' is registered; the notification is dropped", channelId));
        return -1;
    }
    // Ids start at 1 and are not reused, not even after CancelAll, so a leftover timer cannot hit
    // a newer notification.
    int id = nextId_++;
    args["id"] = id;
    Record("Schedule", args);
    // Added before the timer is set, because Fire finds the entry by its id.
    notifications_.push_back({id, channelId, notification, false, false});
    // Fire times are wall-clock times; the wall clock moves with real time.
    context_.After(notification.fireTime - LocalNow(), [this, id] { Fire(id); });
    return id;
}

void NotificationsSdk::Fire(int id) {
    for (auto& n : notifications_)
        if (n.id == id && !n.shown) {
            n.shown = true;
            // A blocked notification also counts as shown: it cannot fire again when the
            // permission changes later, and it stays in the list until CancelAll.
            n.blocked = permission_ != PermissionStatus::Allowed;
            Notify(n.blocked ? "NotificationBlocked" : "NotificationShown", {{"id", id}, {"title", n.notification.title}});
            if (!n.blocked) ShowHeadsUp(n);
            return;
        }
}

void NotificationsSdk::ShowHeadsUp(PostedNotification& posted) {
    ScreenItem item;
    item.kind = ItemKind::Notification;
    item.sdk = sdkName();
    item.title = posted.notification.title;
    item.text = posted.notification.text;
    item.top = true;
    item.actions = {"open", "dismiss"};
    // The callbacks copy the id instead of keeping `posted`, a reference into a vector that can
    // grow or shrink before they run.
    const int id = posted.id;
    item.act = [this, id](std::string_view action) { EndHeadsUp(id, action); };
    posted.screenItem = context_.display().Add(std::move(item));
    // The timer compares this item with the entry's current one. If the player acted first, the
    // entry is erased or its screenItem is 0, and the timer leaves the display alone.
    const int shown = posted.screenItem;
    // The heads-up folds away by itself, on the device's clock, whatever the game does.
    context_.AfterOnDevice(kHeadsUpSeconds, [this, id, shown] {
        for (auto& n : notifications_)
            if (n.id == id && n.screenItem == shown) {
                context_.display().Remove(shown);
                n.screenItem = 0;
            }
    });
}

void NotificationsSdk::EndHeadsUp(int id, std::string_view action) {
    for (auto it = notifications_.begin(); it != notifications_.end(); ++it) {
        if (it->id != id) continue;
        context_.display().Remove(it->screenItem);
        it->screenItem = 0;
        // Any action other than "open" counts as a dismissal and erases the entry. An opened one
        // stays posted, without a card, unless cancelWhenTapped is set.
        const bool opened = action == "open";
        Notify(opened ? "NotificationOpened" : "NotificationDismissed", {{"id", id}});
        if (!opened || it->notification.cancelWhenTapped) notifications_.erase(it);
        return;
    }
}

// Counts and clears shown, blocked and pending entries alike. Timers already set still run, but
// Fire then finds no entry.
void NotificationsSdk::CancelAll() {
    Record("CancelAll", {{"cancelled", notifications_.size()}});
    for (const auto& n : notifications_)
        if (n.screenItem != 0) context_.display().Remove(n.screenItem);
    notifications_.clear();
}

}  // namespace Platform::Notifications
