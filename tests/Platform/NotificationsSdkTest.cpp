/*
 * Checks the notifications SDK of a simulated device: the permission prompt, the channels and the
 * scheduled notifications. A permission request is an object whose status the test polls while
 * stepping; the profile supplies the answer, and the API level decides whether a prompt appears at
 * all. While the prompt is up, the game is paused. Notifications need a registered channel and
 * fire by the device's local time, and without permission they are marked as blocked.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Notifications;

TEST(Notifications, APermissionRequestStaysPendingForTheProfilesFramesThenTakesItsAnswer) {
    DeviceProfile p;
    p.notifications.pendingFrames = 4;
    DeviceWorld device(p);
    PermissionRequest request = device->notifications().RequestPermission();
    int pendingFrames = 0;
    // The limit of 100 turns a request that is never answered into a failed count below instead of
    // a test that hangs.
    while (request.Status() == PermissionStatus::RequestPending && pendingFrames < 100) {
        EXPECT_NE(device.ItemOf(ItemKind::PermissionPrompt), 0) << "the prompt shows while pending";
        device.Step();
        ++pendingFrames;
    }
    EXPECT_EQ(pendingFrames, 4);
    EXPECT_EQ(request.Status(), PermissionStatus::Allowed);
    EXPECT_EQ(device.ItemOf(ItemKind::PermissionPrompt), 0);
}

class PermissionAnswers : public ::testing::TestWithParam<std::string_view> {};

TEST_P(PermissionAnswers, BecomeTheRequestsStatus) {
    DeviceProfile p;
    // The profile keeps a std::string, so the view's text is copied into one.
    p.notifications.answer = std::string(GetParam());
    DeviceWorld device(p);
    auto request = device->notifications().RequestPermission();
    device.Step(p.notifications.pendingFrames);
    // The parser returns an optional; it is dereferenced unchecked because the suite takes its
    // parameters from the list of known answer names.
    EXPECT_EQ(request.Status(), *ParsePermissionAnswer(GetParam()));
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// an answer name has to meet that to be used as it is.
INSTANTIATE_TEST_SUITE_P(All, PermissionAnswers, ::testing::ValuesIn(PermissionAnswerNames()),
                         [](const auto& p) { return std::string(p.param); });

TEST(Notifications, AnAskingPromptWaitsForThePlayer) {
    DeviceProfile p;
    p.notifications.answer = "ask";
    DeviceWorld device(p);
    auto request = device->notifications().RequestPermission();
    // Far more frames than a prompt that answers itself would need, so only the player can end
    // this one.
    device.Step(600);
    EXPECT_EQ(request.Status(), PermissionStatus::RequestPending);
    EXPECT_TRUE(device->Act(device.ItemOf(ItemKind::PermissionPrompt), "deny"));
    // Read without a step in between: the player's choice reaches the request inside Act.
    EXPECT_EQ(request.Status(), PermissionStatus::Denied);
}

TEST(Notifications, ThePromptPausesTheGameUntilItIsAnswered) {
    DeviceProfile p;
    p.notifications.answer = "ask";
    DeviceWorld device(p);
    auto request = device->notifications().RequestPermission();
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused) << "the system's dialog is in front of the game";
    EXPECT_TRUE(device->holdsApplicationPaused());
    EXPECT_TRUE(device->journal().Contains("device.OnApplicationPause", "\"paused\":true"));
    device.Step(30);
    EXPECT_TRUE(device.world.runtime.app().isPaused);
    ASSERT_TRUE(device->Act(device.ItemOf(ItemKind::PermissionPrompt), "allow"));
    // The pause, unlike the status, takes a step to end.
    device.Step();
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_FALSE(device->holdsApplicationPaused());
    EXPECT_TRUE(device->journal().Contains("device.OnApplicationPause", "\"paused\":false"));
    EXPECT_EQ(request.Status(), PermissionStatus::Allowed);
}

struct OsLevel {
    const char* name;
    int apiLevel;
    // What the profile would answer; below level 33 an answer such as "denied" or "ask" has no
    // effect, while "blocked" still counts.
    std::string answer;
    // Stands for the prompt, the pause and the journal entries together, which must all come or
    // all stay away.
    bool prompts;
    PermissionStatus status;
    friend void PrintTo(const OsLevel& c, std::ostream* os) { *os << c.name; }
};

class OsLevels : public ::testing::TestWithParam<OsLevel> {};

// The permission prompt exists from API level 33; below it notifications are allowed from the
// install on, unless the player blocked them in the settings, and nothing shows or pauses.
TEST_P(OsLevels, DecideWhetherThePromptShowsAndPausesTheGame) {
    DeviceProfile p;
    p.android.apiLevel = GetParam().apiLevel;
    p.notifications.answer = GetParam().answer;
    DeviceWorld device(p);
    auto request = device->notifications().RequestPermission();
    device.Step();
    EXPECT_EQ(device.ItemOf(ItemKind::PermissionPrompt) != 0, GetParam().prompts);
    EXPECT_EQ(device.world.runtime.app().isPaused, GetParam().prompts);
    EXPECT_EQ(device->journal().Contains("notifications.PermissionPromptShown"), GetParam().prompts);
    device.Step(p.notifications.pendingFrames);
    EXPECT_EQ(request.Status(), GetParam().status);
    EXPECT_EQ(device->notifications().permission(), GetParam().status);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    // Two entries when there was a prompt, one for the pause and one for the resume. Without a
    // prompt there must be none, not even a pause too short for the checks above.
    EXPECT_EQ(device->journal().Count("device.OnApplicationPause"), GetParam().prompts ? 2u : 0u);
}

// Levels 33 and 32 sit on either side of the boundary. "denied" is kept at 34 but becomes Allowed
// at 32, and "ask" at 29 does not leave the request pending.
INSTANTIATE_TEST_SUITE_P(
    Cases, OsLevels,
    ::testing::Values(OsLevel{"Level34Asks", 34, "denied", true, PermissionStatus::Denied},
                      OsLevel{"Level33Asks", 33, "allowed", true, PermissionStatus::Allowed},
                      OsLevel{"Level32AllowsWithoutAsking", 32, "denied", false, PermissionStatus::Allowed},
                      OsLevel{"Level29WaitsForNoOne", 29, "ask", false, PermissionStatus::Allowed},
                      OsLevel{"Level29BlockedInTheSettings", 29, "blocked", false,
                              PermissionStatus::NotificationsBlockedForApp}),
    ByName());

TEST(Notifications, ARefusalForGoodAnswersLaterRequestsWithoutAPrompt) {
    DeviceProfile p;
    p.notifications.answer = "deniedDontAskAgain";
    DeviceWorld device(p);
    auto first = device->notifications().RequestPermission();
    device.Step(p.notifications.pendingFrames);
    ASSERT_EQ(first.Status(), PermissionStatus::DeniedDontAskAgain);

    // The profile would now allow, so a second refusal can only come from the remembered first
    // answer.
    device->profile().notifications.answer = "allowed";
    auto second = device->notifications().RequestPermission();
    EXPECT_EQ(device.ItemOf(ItemKind::PermissionPrompt), 0);
    // Even a remembered answer is not given inside the call; the request stays pending until the
    // next step.
    EXPECT_EQ(second.Status(), PermissionStatus::RequestPending);
    device.Step();
    EXPECT_EQ(second.Status(), PermissionStatus::DeniedDontAskAgain);
}

TEST(Notifications, ChannelsKeepEveryPropertyAndNotificationsFireAtTheirTime) {
    DeviceProfile p;
    p.notifications.utcOffsetMinutes = 120;
    DeviceWorld device(p);
    auto& sdk = device->notifications();
    // Permission is granted first, or the notification below would fire as blocked.
    auto request = sdk.RequestPermission();
    device.Step(p.notifications.pendingFrames);

    NotificationChannel channel;
    channel.id = "general";
    channel.name = "General";
    channel.description = "General notifications";
    channel.importance = Importance::Default;
    channel.showsBadge = false;
    channel.vibration = false;
    channel.lockScreenVisibility = LockScreenVisibility::Private;
    sdk.RegisterChannel(channel);
    // Null when no channel has that id, hence the fatal check before it is read.
    const NotificationChannel* kept = sdk.FindChannel("general");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->description, "General notifications");
    EXPECT_FALSE(kept->showsBadge);
    EXPECT_FALSE(kept->vibration);
    EXPECT_EQ(kept->lockScreenVisibility, LockScreenVisibility::Private);
    EXPECT_TRUE(device->journal().Contains("notifications.RegisterChannel", "\"lockScreenVisibility\":\"Private\""));

    // An offset of 120 minutes puts local time 120 * 60 = 7200 seconds ahead of the Unix clock.
    EXPECT_DOUBLE_EQ(sdk.LocalNow() - device.world.clock().UnixTimeSeconds(), 7200);
    Notification n;
    n.title = "Come back";
    n.text = "Your stage misses you";
    n.smallIcon = "icon_notification_small";
    n.largeIcon = "icon_notification_large";
    // Given in local time, two minutes ahead. After 119 seconds it must still be waiting; at 119 +
    // 1.1 = 120.1 it is due and shown.
    n.fireTime = sdk.LocalNow() + 2 * 60;
    n.cancelWhenTapped = true;
    int id = sdk.Schedule(n, "general");
    ASSERT_GT(id, 0);
    device.Advance(119);
    EXPECT_FALSE(sdk.notifications()[0].shown);
    device.Advance(1.1);
    EXPECT_TRUE(sdk.notifications()[0].shown);
    EXPECT_FALSE(sdk.notifications()[0].blocked);

    // A failed schedule returns -1, which real ids, being above zero, cannot be confused with. The
    // error count of one also shows that the valid steps before it logged none.
    EXPECT_EQ(sdk.Schedule(n, "no_such_channel"), -1);
    EXPECT_EQ(device.world.Errors().size(), 1u);
}

TEST(Notifications, CancelAllRemovesShownAndScheduledNotifications) {
    DeviceWorld device;
    auto& sdk = device->notifications();
    NotificationChannel general;
    general.id = "general";
    sdk.RegisterChannel(general);
    Notification now;
    now.fireTime = sdk.LocalNow();
    Notification later = now;
    // A copy of the first notification, moved 60 seconds on, so one is due at the next step while
    // the other is still scheduled.
    later.fireTime += 60;
    sdk.Schedule(now, "general");
    sdk.Schedule(later, "general");
    device.Step();
    ASSERT_EQ(sdk.notifications().size(), 2u);
    EXPECT_TRUE(sdk.notifications()[0].shown);
    // Shown and blocked can be true together, so shown alone does not mean that the player saw it.
    EXPECT_TRUE(sdk.notifications()[0].blocked) << "no permission was granted";
    sdk.CancelAll();
    EXPECT_TRUE(sdk.notifications().empty());
    // Passes the second notification's time. Had CancelAll left its schedule alive, it would fire
    // now without permission and journal a blocked entry with id 2.
    device.Advance(61);
    EXPECT_FALSE(device->journal().Contains("notifications.NotificationBlocked", "\"id\":2"));
}

TEST(Notifications, TheAbsentInterfaceBlocksNotificationsForTheApp) {
    DeviceProfile p;
    p.notifications.present = false;
    DeviceWorld device(p);
    auto request = device->notifications().RequestPermission();
    device.Step();
    // The refusal comes from the missing interface, not from the profile's answer, and like other
    // answers it is read after a step.
    EXPECT_EQ(request.Status(), PermissionStatus::NotificationsBlockedForApp);
    EXPECT_EQ(device.ItemOf(ItemKind::PermissionPrompt), 0);
}

}  // namespace
}  // namespace Testing
