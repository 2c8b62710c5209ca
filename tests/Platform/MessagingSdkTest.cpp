/*
 * Checks how a simulated device's messaging SDK hands its push token to handlers and how topic
 * subscriptions complete or fail. A token arrives after the profile's delay and needs a
 * connection; handlers added later still get it, in a later step. Subscribe returns a result
 * object that the test polls while it steps the device. The token's text may reach the game's
 * handlers but not the journal, the trace or the log.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "Engine/Core/Trace.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Messaging;

TEST(Messaging, TheTokenReachesHandlersAddedBeforeAndAfterItCame) {
    DeviceProfile p;
    p.messaging.tokenDelay = 2;
    p.messaging.token = "token-42";
    DeviceWorld device(p);
    std::vector<std::string> early, late;
    device->messaging().AddTokenReceivedHandler([&](const PushToken& a) { early.push_back(a.token); });
    // The delay is 2: nothing may come at 1.9, and the token must be there at 1.9 + 0.2 = 2.1.
    device.Advance(1.9);
    EXPECT_TRUE(early.empty());
    device.Advance(0.2);
    EXPECT_EQ(early, std::vector<std::string>{"token-42"});

    int id = device->messaging().AddTokenReceivedHandler([&](const PushToken& a) { late.push_back(a.token); });
    EXPECT_TRUE(late.empty()) << "never inside the call";
    device.Step();
    EXPECT_EQ(late, std::vector<std::string>{"token-42"});
    EXPECT_EQ(early.size(), 1u) << "the earlier handler hears it once";

    bool removed = false;
    int gone = device->messaging().AddTokenReceivedHandler([&](const PushToken&) { removed = true; });
    // Removed before the step that would have delivered the known token, so the pending delivery
    // has to be dropped along with the handler.
    device->messaging().RemoveTokenReceivedHandler(gone);
    device.Step();
    EXPECT_FALSE(removed);
    (void)id;
}

// The token identifies the player's device: the game gets it whole, the journal, the trace and
// the log never see its text, whether the handler was there first or came later.
TEST(Messaging, TheTokenReachesTheGameButStaysOutOfTheJournalTheTraceAndTheLog) {
    const std::string token = "fcm-7f3a9c1e5b2d4068a1b2c3d4e5f60718";
    std::vector<std::string> traced;
    // Set before the device is built and cleared after it is destroyed, so trace lines from its
    // start and its end are searched too.
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        traced.push_back(std::string(kind) + " " + fields.dump());
    });
    std::vector<std::string> received;
    std::string journal;
    std::vector<std::string> logLines;
    {
        DeviceProfile p;
        p.messaging.token = token;
        DeviceWorld device(p);
        device->messaging().AddTokenReceivedHandler([&](const PushToken& t) { received.push_back(t.token); });
        device.Advance(1.1);
        // The first handler was waiting when the token came and this one is added afterwards; the
        // two take different ways to delivery, and both must redact the text.
        device->messaging().AddTokenReceivedHandler([&](const PushToken& t) { received.push_back(t.token); });
        device.Step();
        // Journal and log are copied out here because the device that owns them ends with this
        // block.
        journal = device.JournalText();
        for (const auto& l : device.world.logSink().Lines()) logLines.push_back(l.text);
        auto deliveries = device->journal().Find("messaging.TokenReceived");
        ASSERT_EQ(deliveries.size(), 2u);
        for (const auto& d : deliveries) {
            EXPECT_EQ(d.args["token"], "<redacted>");
            // The length is kept, so the journal can still show that a token of the right size
            // came.
            EXPECT_EQ(d.args["tokenLength"], token.size());
        }
    }
    Engine::Trace::SetWriter(nullptr);
    EXPECT_EQ(received, (std::vector<std::string>{token, token}));
    EXPECT_EQ(journal.find(token), std::string::npos) << journal;
    // Without this the loop below would pass on an empty trace and prove nothing.
    ASSERT_FALSE(traced.empty());
    for (const auto& line : traced) EXPECT_EQ(line.find(token), std::string::npos) << line;
    for (const auto& line : logLines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(Messaging, TheTokenWaitsForAConnection) {
    DeviceWorld device;
    device.SetOnline(false);
    bool got = false;
    device->messaging().AddTokenReceivedHandler([&](const PushToken&) { got = true; });
    device.Advance(5);
    EXPECT_FALSE(got);
    device.SetOnline(true);
    // The time spent offline does not bring the token by itself; it comes within 1.1 seconds of
    // the connection's return.
    device.Advance(1.1);
    EXPECT_TRUE(got);
}

// One subscription attempt: the topic, what to change on the device first, and the code of the
// failure, if it is to fail.
struct Subscription {
    const char* name;
    std::string topic;
    std::function<void(DeviceWorld&)> arrange;
    std::optional<int> code;  // none: it succeeds
    friend void PrintTo(const Subscription& c, std::ostream* os) { *os << c.name; }
};

class Subscriptions : public ::testing::TestWithParam<Subscription> {};

TEST_P(Subscriptions, CompleteInALaterStepOrFailWithTheirCode) {
    DeviceWorld device;
    GetParam().arrange(device);
    auto result = device->messaging().Subscribe(GetParam().topic);
    // Holds for the failing cases too: even a topic that is refused outright is not answered
    // inside the call.
    EXPECT_FALSE(result.IsCompleted());
    ASSERT_TRUE(device.RunUntil([&] { return result.IsCompleted(); }));
    if (GetParam().code) {
        ASSERT_TRUE(result.IsFaulted());
        EXPECT_EQ(result.Error().code, *GetParam().code);
        // A failed subscription must leave no trace in the topics the device keeps.
        EXPECT_TRUE(device->messaging().topics().empty());
    } else {
        EXPECT_TRUE(result.IsCompletedSuccessfully());
        EXPECT_EQ(device->messaging().topics().count(GetParam().topic), 1u);
    }
}

// The two invalid topics, one with a space and one empty, are tried online with a default profile,
// so only the topic itself can be the reason for the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, Subscriptions,
    ::testing::Values(Subscription{"General", "general", [](DeviceWorld&) {}, std::nullopt},
                      Subscription{"Offline", "general", [](DeviceWorld& d) { d.SetOnline(false); }, ErrorCode::kNoConnection},
                      Subscription{"ProfileSaysItFails", "general",
                                   [](DeviceWorld& d) { d->profile().messaging.subscribeFails = true; }, ErrorCode::kSubscribeFailed},
                      Subscription{"InvalidTopic", "daily reminder", [](DeviceWorld&) {}, ErrorCode::kInvalidTopic},
                      Subscription{"EmptyTopic", "", [](DeviceWorld&) {}, ErrorCode::kInvalidTopic}),
    ByName());

TEST(Messaging, UnsubscribingRemovesTheTopic) {
    DeviceWorld device;
    auto sub = device->messaging().Subscribe("general");
    // Lets the subscription finish first, so that there is a topic to remove.
    device.Advance(1);
    auto unsub = device->messaging().Unsubscribe("general");
    device.Advance(1);
    EXPECT_TRUE(unsub.IsCompletedSuccessfully());
    EXPECT_TRUE(device->messaging().topics().empty());
}

TEST(Messaging, TheAbsentPlatformNeverGivesATokenAndFailsSubscriptions) {
    DeviceProfile p;
    p.messaging.present = false;
    DeviceWorld device(p);
    bool got = false;
    device->messaging().AddTokenReceivedHandler([&](const PushToken&) { got = true; });
    auto result = device->messaging().Subscribe("general");
    // The failure also comes through the result, after stepping; the same five seconds show that
    // no token turns up.
    device.Advance(5);
    EXPECT_FALSE(got);
    ASSERT_TRUE(result.IsFaulted());
    EXPECT_EQ(result.Error().code, ErrorCode::kNotAvailable);
}

}  // namespace
}  // namespace Testing
