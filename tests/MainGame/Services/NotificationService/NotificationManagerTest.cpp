// The notification registration and scheduling against the device's stand-ins: the remote
// switch, the permission request polled frame by frame, the channels and push topics of the
// settings asset in their order, the settings that cannot be used, and scheduled reminders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/NotificationService/NotificationManager.h"
#include "Platform/DeviceFixture.h"

namespace Testing {
namespace {

using MainGame::Services::NotificationService::NotificationManager;
using Platform::Notifications::Importance;
using Platform::Notifications::LockScreenVisibility;
using Platform::Notifications::NotificationChannel;
using Platform::Notifications::PermissionStatus;

// Stands in for the analytics service, which subscribes topics through the messaging SDK.
class FakeAnalytics : public Engine::Behaviour, public MainGame::Services::Interfaces::IAnalyticsConfigService {
    ENGINE_TYPE(FakeAnalytics, Engine::Behaviour, "Testing::FakeNotificationAnalytics")

public:
    // Topics in the order they were asked for, noted before the messaging SDK is called. A test
    // can thus compare what the service was asked with what the SDK received.
    std::vector<std::string> subscribed;

    void LogEvent(const std::string&, const MainGame::Services::AnalyticsConfigService::EventParams&) override {}
    bool IsAvailable() override { return true; }
    // Passing the call on to the current device puts a messaging.Subscribe entry in the journal,
    // which is what Registration::Subscriptions reads.
    Platform::AsyncResult<> SubscribeTopic(const std::string& topicName) override {
        subscribed.push_back(topicName);
        return Platform::Device::Current().messaging().Subscribe(topicName);
    }
    Platform::AsyncResult<> UnSubscribeTopic(const std::string& topicName) override {
        return Platform::Device::Current().messaging().Unsubscribe(topicName);
    }
};

// What the game manager is to the routine: the behaviour it runs on.
class Host : public Engine::Behaviour {
    ENGINE_TYPE(Host, Engine::Behaviour, "Testing::NotificationHost")
};

std::filesystem::path AuthoredResources() { return std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources"; }

// The setting has three states: without a value the authored asset is used, a text is written out
// as the asset file, and an empty text leaves the resource folder without that file.
struct Options {
    bool remoteSwitch = true;
    bool analytics = true;
    // The settings asset's text; none: the game's own asset (content/Resources).
    std::optional<std::string> setting;
};

Options SwitchedOff() {
    Options o;
    o.remoteSwitch = false;
    return o;
}

Options WithSetting(std::string text) {
    Options o;
    o.setting = std::move(text);
    return o;
}

class Registration {
public:
    // Brings up everything the routine depends on before Start is called: the resource root, the
    // remote switch, the analytics service if wanted, and the host behaviour. The profile goes
    // through Defaults first, since the device is built from it.
    explicit Registration(Platform::DeviceProfile profile = {}, Options options = {}) : device(Defaults(std::move(profile))) {
        if (options.setting) {
            std::filesystem::create_directories(folder.path / "Resources");
            // The stream is a temporary, closed at the end of this statement, so the text is on
            // disk before the folder becomes a resource root.
            if (!options.setting->empty()) std::ofstream(folder.path / "Resources" / "NotificationSetting.json") << *options.setting;
            device.world.runtime.resources().AddRoot(folder.path / "Resources");
        } else {
            device.world.runtime.resources().AddRoot(AuthoredResources());
        }
        auto installed = device->remoteConfig().SetDefaults({{"remind_notification", options.remoteSwitch}});
        // Installing the defaults is asynchronous; without this wait a test could start the
        // routine before the switch has its value.
        EXPECT_TRUE(device.RunUntil([&] { return installed.IsCompleted(); }));
        if (options.analytics) {
            analytics = &Engine::GameObject::Create("AnalyticsConfigService").AddComponent<FakeAnalytics>();
            // The fake is published through the static instance, while the member pointer keeps
            // its concrete type so that tests can read subscribed.
            MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance = analytics;
        }
        host = &Engine::GameObject::Create("GameManager").AddComponent<Host>();
    }

    // As the game manager starts it: a manager made for the purpose, gone before the routine ends.
    Engine::Coroutine Start() {
        // The manager is destroyed when Start returns, while the coroutine may still be waiting
        // for the permission. The routine must therefore not use the manager's own state after its
        // first wait.
        NotificationManager manager;
        return host->StartCoroutine(manager.CheckRegisterNotificationChannel());
    }
    // False means the routine had not ended within RunUntil's limit, so callers assert on the
    // result.
    bool RunToTheEnd(const Engine::Coroutine& routine) { return device.RunUntil([&] { return routine.IsDone(); }); }

    std::vector<std::string> Channels() {
        std::vector<std::string> ids;
        for (const auto& c : device->notifications().channels()) ids.push_back(c.id);
        return ids;
    }
    // Read from the journal and not from the fake, so it also works where the analytics service is
    // left out and the pointer is null.
    std::vector<std::string> Subscriptions() {
        std::vector<std::string> topics;
        for (const auto& e : device->journal().Find("messaging.Subscribe")) topics.push_back(e.args.value("topic", ""));
        return topics;
    }

    // Static because it runs in the constructor's initialiser list, before the members exist. It
    // overwrites pendingFrames in whatever profile is passed, so a test cannot choose its own
    // value through the constructor.
    static Platform::DeviceProfile Defaults(Platform::DeviceProfile p) {
        p.notifications.pendingFrames = 3;
        return p;
    }

    // Declared before the device and so destroyed after it: the folder outlives the world that
    // reads from it.
    TempFolder folder;
    DeviceWorld device;
    // Null when the options leave the analytics service out, so only tests that keep it may follow
    // this pointer.
    FakeAnalytics* analytics = nullptr;
    Host* host = nullptr;
};

Platform::DeviceProfile Answering(const std::string& answer) {
    Platform::DeviceProfile p;
    p.notifications.answer = answer;
    return p;
}

TEST(NotificationManager, WithTheRemoteSwitchOffNothingIsAskedOrRegistered) {
    Registration r({}, SwitchedOff());
    auto routine = r.Start();
    EXPECT_TRUE(routine.IsDone()) << "it ends at once";
    // Ten frames are more than the three a request stays pending, so a request made late would
    // show up too.
    r.device.Step(10);
    EXPECT_FALSE(r.device->journal().Contains("notifications.RequestPermission"));
    EXPECT_EQ(r.device.ItemOf(Platform::ItemKind::PermissionPrompt), 0);
    EXPECT_TRUE(r.Channels().empty());
    EXPECT_TRUE(r.Subscriptions().empty());
}

// The prompt does not hold the game here, so the routine runs while the request is pending: it
// looks at the status every frame and goes on in the frame after the answer, not later.
TEST(NotificationManager, APendingPermissionIsLookedAtOnceAFrameUntilItIsAnswered) {
    Platform::DeviceProfile p;
    p.pausesApplication = false;
    p.notifications.answer = "ask";
    Registration r(p);
    auto routine = r.Start();
    // Thirty frames are ten times the pendingFrames set in Defaults, so the wait ends with the
    // player's answer and not by running out of frames.
    for (int frame = 0; frame < 30; ++frame) {
        r.device.Step();
        ASSERT_FALSE(routine.IsDone()) << "frame " << frame;
        ASSERT_TRUE(r.Channels().empty());
    }
    EXPECT_EQ(r.device->journal().Count("notifications.RequestPermission"), 1u) << "asked once, then only looked at";
    ASSERT_TRUE(r.device->Act(r.device.ItemOf(Platform::ItemKind::PermissionPrompt), "allow"));
    r.device.Step();
    EXPECT_EQ(r.Channels(), std::vector<std::string>{"general"});
    EXPECT_TRUE(routine.IsDone());
}

// With the prompt in front of the game (as on a phone), the game's frames stop; the first frame
// back finds the answer.
TEST(NotificationManager, ThePromptThatHoldsTheGameIsAnsweredBeforeTheRoutineGoesOn) {
    Registration r;
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    EXPECT_EQ(r.Channels(), std::vector<std::string>{"general"});
    EXPECT_EQ(r.Subscriptions(), std::vector<std::string>{"general"});
    // The resume entry proves that the prompt really paused the game, so this test took the other
    // path than the one above.
    EXPECT_TRUE(r.device->journal().Contains("device.OnApplicationPause", "\"paused\":false"));
}

class Refusals : public ::testing::TestWithParam<std::string> {};

TEST_P(Refusals, RegisterNothingAndSayNothing) {
    Registration r(Answering(GetParam()));
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    // The parameter serves twice, as the device's answer and as the expected status. The parsed
    // result is dereferenced unchecked, so each value in the list below has to be one that
    // ParsePermissionAnswer knows.
    EXPECT_EQ(r.device->notifications().permission(), *Platform::Notifications::ParsePermissionAnswer(GetParam()));
    EXPECT_TRUE(r.Channels().empty());
    EXPECT_FALSE(r.device->journal().Contains("notifications.RegisterChannel"));
    EXPECT_TRUE(r.Subscriptions().empty());
    // A refusal is an ordinary outcome, so it leaves no error line.
    EXPECT_TRUE(r.device.world.Errors().empty());
    r.device.Step(30);
    EXPECT_EQ(r.device->journal().Count("notifications.RequestPermission"), 1u) << "not asked again in this run";
}

// The answers double as test names, and GoogleTest accepts only letters, digits and underscores in
// those.
INSTANTIATE_TEST_SUITE_P(All, Refusals, ::testing::Values("denied", "deniedDontAskAgain", "blocked", "notRequested"),
                         [](const auto& p) { return p.param; });

TEST(NotificationManager, TheDefaultSettingsRegisterTheGeneralChannelAndTopic) {
    // Without a setting in the options the game's own asset is loaded, so a topic added there has
    // to be added to these expectations.
    Registration r;
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    ASSERT_EQ(r.device->notifications().channels().size(), 1u);
    const NotificationChannel& c = r.device->notifications().channels()[0];
    EXPECT_EQ(c.id, "general");
    EXPECT_EQ(c.name, "General");
    EXPECT_EQ(c.description, "General notifications");
    EXPECT_EQ(c.group, "");
    EXPECT_EQ(c.importance, Importance::Default);
    EXPECT_FALSE(c.bypassesDoNotDisturb);
    EXPECT_FALSE(c.showsBadge);
    EXPECT_FALSE(c.lights);
    EXPECT_FALSE(c.vibration);
    EXPECT_TRUE(c.vibrationPattern.empty());
    EXPECT_EQ(c.lockScreenVisibility, LockScreenVisibility::Private);
    EXPECT_EQ(r.Subscriptions(), std::vector<std::string>{"general"});
    EXPECT_EQ(r.analytics->subscribed, std::vector<std::string>{"general"});
    EXPECT_TRUE(r.device.world.Errors().empty());
}

struct Topics {
    const char* name;
    std::string setting;
    std::vector<std::string> channels;  // also the push topics, in the same order
    std::vector<std::string> names;
    std::vector<std::string> errorsAbout;  // one error line each, naming the topic
};

class TopicLists : public ::testing::TestWithParam<Topics> {};

TEST_P(TopicLists, RegisterTheUsableTopicsInTheirOrder) {
    const Topics& t = GetParam();
    Registration r({}, WithSetting(t.setting));
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    // The permission is requested even when the list is empty, unlike with an asset that cannot be
    // loaded, where UnusableSettings expects no request.
    EXPECT_TRUE(r.device->journal().Contains("notifications.RequestPermission"));
    EXPECT_EQ(r.Channels(), t.channels);
    std::vector<std::string> names;
    for (const auto& c : r.device->notifications().channels()) names.push_back(c.name);
    EXPECT_EQ(names, t.names);
    EXPECT_EQ(r.Subscriptions(), t.channels);
    const auto errors = r.device.world.Errors();
    // Asserted, not expected, because the loop indexes both lists. The comparison by position also
    // fixes the order of the error lines to that of the topics.
    ASSERT_EQ(errors.size(), t.errorsAbout.size());
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find("topic \"" + t.errorsAbout[i] + "\" in NotificationSetting has an empty word"), std::string::npos)
            << errors[i];
}

// An explicit empty list means no topics, while a file without the field falls back on "general".
// In EmptyWords, "bad_" ends in an empty word, "_lead" starts with one, "a__b" has one in the
// middle and "" is nothing else. That makes four error lines, and "general" and "news" are still
// registered around them.
INSTANTIATE_TEST_SUITE_P(
    Settings, TopicLists,
    ::testing::Values(
        Topics{"Empty", R"({"TopicRegister": []})", {}, {}, {}},
        Topics{"ThreeInOrder", R"({"TopicRegister": ["general", "daily_reward", "events_and_news"]})",
               {"general", "daily_reward", "events_and_news"}, {"General", "Daily Reward", "Events And News"}, {}},
        Topics{"FieldLeftOut", R"({})", {"general"}, {"General"}, {}},
        Topics{"EmptyWords", R"({"TopicRegister": ["bad_", "general", "_lead", "a__b", "", "news"]})",
               {"general", "news"}, {"General", "News"}, {"bad_", "_lead", "a__b", ""}}),
    ByName());

struct Unusable {
    const char* name;
    std::string setting;  // empty: no file
};

class UnusableSettings : public ::testing::TestWithParam<Unusable> {};

// Without settings there is no topic to register: the player is not asked for a permission
// nothing would use, and one line of the service says why.
TEST_P(UnusableSettings, RegisterNothingWithOneErrorOfTheService) {
    Registration r({}, WithSetting(GetParam().setting));
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    r.device.Step(10);
    EXPECT_FALSE(r.device->journal().Contains("notifications.RequestPermission"));
    EXPECT_TRUE(r.Channels().empty());
    EXPECT_TRUE(r.Subscriptions().empty());
    // Only the service's own line is counted, so other error lines, such as one about the file's
    // text, neither help nor fail the test.
    int own = 0;
    for (const auto& e : r.device.world.Errors())
        if (e.find("the settings asset \"NotificationSetting\" cannot be loaded") != std::string::npos) ++own;
    EXPECT_EQ(own, 1);
}

// Three ways to fail, no file, valid JSON with a string where the list belongs, and text that is
// not JSON, all have to end in the same single line.
INSTANTIATE_TEST_SUITE_P(Settings, UnusableSettings,
                         ::testing::Values(Unusable{"Missing", ""}, Unusable{"NotAList", R"({"TopicRegister": "general"})"},
                                           Unusable{"NotJson", "TopicRegister: general"}),
                         ByName());

TEST(NotificationManager, WithoutTheAnalyticsServiceTheChannelsComeWithoutTopicsAndOneLineSaysSo) {
    Options options = WithSetting(R"({"TopicRegister": ["general", "daily_reward"]})");
    options.analytics = false;
    Registration r({}, options);
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    EXPECT_EQ(r.Channels(), (std::vector<std::string>{"general", "daily_reward"}));
    EXPECT_TRUE(r.Subscriptions().empty());
    const auto errors = r.device.world.Errors();
    // Two topics but one line: the missing service is reported once for the run, not once per
    // topic.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no analytics service is running"), std::string::npos) << errors[0];
}

TEST(NotificationManager, TheRoutineStopsWithItsBehaviour) {
    Platform::DeviceProfile p;
    p.pausesApplication = false;
    p.notifications.answer = "ask";
    Registration r(p);
    auto routine = r.Start();
    r.device.Step(3);
    Engine::Destroy(&r.host->gameObject());
    // A frame passes between the destruction and the answer, so the routine has stopped by the
    // time the permission is granted.
    r.device.Step();
    ASSERT_TRUE(r.device->Act(r.device.ItemOf(Platform::ItemKind::PermissionPrompt), "allow"));
    // A routine still alive would register its channel in the frame after the answer, so five
    // frames are enough to expose it.
    r.device.Step(5);
    EXPECT_TRUE(r.Channels().empty());
}

struct Schedule {
    const char* name;
    bool cancelOld;
    int64_t minutes;
};

class Scheduling : public ::testing::TestWithParam<Schedule> {};

TEST_P(Scheduling, PostsOneNotificationAtItsMinuteAndCancelsTheOldOnesOnlyWhenAsked) {
    const Schedule& c = GetParam();
    Registration r;
    auto routine = r.Start();
    ASSERT_TRUE(r.RunToTheEnd(routine));
    auto& sdk = r.device->notifications();
    // A fresh manager, not the one Start used: scheduling relies on the channel registered with
    // the SDK and not on anything the first manager kept.
    NotificationManager manager;
    // With a delay of 0 this one is shown after a single frame, while the 60-minute one stays
    // pending, so cancelling meets one notification of each kind.
    manager.ScheduleNotification("general", "Earlier", "shown already", 0, false);
    manager.ScheduleNotification("general", "Pending", "still to come", 60, false);
    r.device.Step();
    ASSERT_EQ(sdk.notifications().size(), 2u);
    ASSERT_TRUE(sdk.notifications()[0].shown);

    // Read just before the call, with no frame in between, so the fire time can be compared
    // exactly: five minutes give now + 300 s.
    const double now = sdk.LocalNow();
    manager.ScheduleNotification("general", "Come back", "Your stage misses you", c.minutes, c.cancelOld);
    // The two earlier notifications and the new one make three; with cancelOld only the new one is
    // left. Cancelling must therefore come before posting, or it would take the new one away as
    // well.
    ASSERT_EQ(sdk.notifications().size(), c.cancelOld ? 1u : 3u);
    const auto& posted = sdk.notifications().back();
    EXPECT_EQ(posted.channelId, "general");
    EXPECT_EQ(posted.notification.title, "Come back");
    EXPECT_EQ(posted.notification.text, "Your stage misses you");
    EXPECT_EQ(posted.notification.smallIcon, "icon_notification_small");
    EXPECT_EQ(posted.notification.largeIcon, "icon_notification_large");
    EXPECT_TRUE(posted.notification.cancelWhenTapped);
    EXPECT_DOUBLE_EQ(posted.notification.fireTime, now + 60.0 * static_cast<double>(c.minutes));
    EXPECT_EQ(r.device->journal().Contains("notifications.CancelAll"), c.cancelOld);

    // Copied before time moves on, because posted refers into the SDK's list, which may change
    // while the clock advances.
    const int id = posted.id;
    // The extra 0.1 s carries the clock past the fire time: 300.1 s for five minutes, 0.1 s for a
    // notification due at once.
    r.device.Advance(60.0 * static_cast<double>(c.minutes) + 0.1);
    EXPECT_TRUE(r.device->journal().Contains("notifications.NotificationShown", "\"id\":" + std::to_string(id)));
}

INSTANTIATE_TEST_SUITE_P(Cases, Scheduling,
                         ::testing::Values(Schedule{"KeepingTheOldOnes", false, 5}, Schedule{"CancellingTheOldOnes", true, 5},
                                           Schedule{"Now", false, 0}),
                         ByName());

// An input with the results of both functions; display has no value where the topic contains an
// empty word, the same topics that TopicLists expects to be reported.
struct Words {
    std::string input;
    std::string upper;
    std::optional<std::string> display;
};

TEST(NotificationManager, NamesAChannelAfterItsTopicInWords) {
    // FirstCharToUpper touches the first character only, so "daily_reward" keeps its underscore
    // and small r. DisplayName splits at underscores, raises each word and joins them with spaces,
    // giving "Daily Reward"; a digit has no capital, so "9_lives" becomes "9 Lives". The empty
    // topic shows the difference on empty input: one returns an empty text, the other no value.
    const Words cases[] = {
        {"general", "General", "General"},
        {"daily_reward", "Daily_reward", "Daily Reward"},
        {"Already", "Already", "Already"},
        {"9_lives", "9_lives", "9 Lives"},
        {"x", "X", "X"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // not ASCII: kept whole
        {"", "", std::nullopt},
        {"_general", "_general", std::nullopt},
        {"general_", "General_", std::nullopt},
        {"a__b", "A__b", std::nullopt},
    };
    for (const Words& w : cases) {
        EXPECT_EQ(NotificationManager::FirstCharToUpper(w.input), w.upper) << w.input;
        EXPECT_EQ(NotificationManager::DisplayName(w.input), w.display) << w.input;
    }
}

}  // namespace
}  // namespace Testing
