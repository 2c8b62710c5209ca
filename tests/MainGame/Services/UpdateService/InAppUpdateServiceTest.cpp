// The in-app update check when its scene starts: what the store answers decides between no
// update, the background download and the blocking flow; a failing query is one error line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "MainGame/Services/UpdateService/InAppUpdateService.h"
#include "Platform/DeviceFixture.h"

namespace Testing {
namespace {

using MainGame::Services::UpdateService::InAppUpdateService;

// Builds the profile shared by these tests: an Android device whose store gives the stated answer.
// Tests change single fields before handing it to Scene, because the service is created there.
Platform::DeviceProfile Phone(const std::string& availability, int priority = 0) {
    Platform::DeviceProfile p;
    p.platform = "Android";
    p.update.availability = availability;
    p.update.priority = priority;
    p.update.flowDuration = -1;  // the flow waits for the player
    return p;
}

// The message of a GameLogger line, after its "GameLog:" prefix.
std::string Message(const std::string& line) {
    // Cuts after the first closing colour tag and its space, nine characters in all: a tag found
    // at position 1 makes the message start at 10. A line without the tag comes back whole.
    const std::string prefix = "</color> ";
    const size_t at = line.find(prefix);
    return at == std::string::npos ? line : line.substr(at + prefix.size());
}

struct Scene {
    // The device is declared first and so is running before the component is added, which is when
    // the service makes its client.
    explicit Scene(Platform::DeviceProfile profile) : device(std::move(profile)) {
        service = &Engine::GameObject::Create("UpdateCheck").AddComponent<InAppUpdateService>();
    }
    // Long enough for the query and for a flow to show.
    void Settle() { device.Advance(3); }

    DeviceWorld device;
    // Borrowed: the component belongs to its game object, so the pointer must not be deleted here
    // or used once the device is gone.
    InAppUpdateService* service = nullptr;
};

struct NoUpdate {
    const char* name;
    std::string availability;
};

class NoUpdateAnswers : public ::testing::TestWithParam<NoUpdate> {};

TEST_P(NoUpdateAnswers, StartNoFlow) {
    // Priority 5 would bring the blocking flow if an update were available, so the absence of a
    // flow comes from the availability answer alone.
    Scene scene(Phone(GetParam().availability, 5));
    scene.Settle();
    EXPECT_EQ(scene.device->journal().Count("update.UpdateClient.GetUpdateInfo"), 1u);
    EXPECT_FALSE(scene.device->journal().Contains("StartUpdate"));
    EXPECT_EQ(scene.device.ItemOf(Platform::ItemKind::UpdateFlow), 0);
    EXPECT_TRUE(scene.device.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Availability, NoUpdateAnswers,
                         ::testing::Values(NoUpdate{"NotAvailable", "notAvailable"}, NoUpdate{"InProgress", "inProgress"},
                                           NoUpdate{"Unknown", "unknown"}),
                         ByName());

struct Priority {
    int priority;
    bool immediate;
};

class Priorities : public ::testing::TestWithParam<Priority> {};

TEST_P(Priorities, ChooseTheBlockingFlowFromFourOnAndTheDownloadBelow) {
    const Priority& c = GetParam();
    Scene scene(Phone("available", c.priority));
    scene.Settle();
    const auto starts = scene.device->journal().Find("update.UpdateClient.StartUpdate");
    // Stops the test before starts[0] is read from an empty list, and rules out a second flow.
    ASSERT_EQ(starts.size(), 1u) << scene.device.JournalText();
    // The fallbacks given to value() make a missing argument fail the comparison instead of
    // throwing.
    EXPECT_EQ(starts[0].args.value("type", ""), c.immediate ? "Immediate" : "Flexible");
    EXPECT_TRUE(starts[0].args.value("allowAssetPackDeletion", false));
    const Platform::ScreenItem* flow = scene.device->display().FirstVisible(Platform::ItemKind::UpdateFlow);
    ASSERT_NE(flow, nullptr);
    // The blocking flow covers the screen and holds the game paused, while the download does
    // neither. Both properties follow the same flag of the case.
    EXPECT_EQ(flow->fullScreen, c.immediate);
    EXPECT_EQ(scene.device->holdsApplicationPaused(), c.immediate) << "only the blocking flow holds the game";
    EXPECT_TRUE(scene.device.world.Errors().empty());

    // The player's answer ends the flow; nothing more is asked of the store.
    ASSERT_TRUE(scene.device->Act(flow->id, "update"));
    scene.Settle();
    EXPECT_TRUE(scene.device->journal().Contains("update.UpdateClient.StartUpdateCompleted"));
    // Still one of each after the answer: finishing a flow starts neither another query nor
    // another flow.
    EXPECT_EQ(scene.device->journal().Count("update.UpdateClient.StartUpdate"), 1u);
    EXPECT_EQ(scene.device->journal().Count("update.UpdateClient.GetUpdateInfo"), 1u);
}

// 3 and 4 sit on either side of the threshold, giving Flexible and Immediate, with 0 and 5 further
// out. These cases have no name field, so the lambda builds one, such as Priority3.
INSTANTIATE_TEST_SUITE_P(Store, Priorities,
                         ::testing::Values(Priority{0, false}, Priority{3, false}, Priority{4, true}, Priority{5, true}),
                         [](const auto& p) { return "Priority" + std::to_string(p.param.priority); });

struct Failure {
    const char* name;
    std::string error;  // the profile's error; empty: the device is offline
    bool present = true;
    std::string expected;
};

class FailingQueries : public ::testing::TestWithParam<Failure> {};

TEST_P(FailingQueries, WriteOneErrorLineNamingTheCode) {
    const Failure& c = GetParam();
    // An available update of priority 5 would start a flow if the query succeeded, so finding no
    // StartUpdate shows that the error ended the check.
    Platform::DeviceProfile p = Phone("available", 5);
    p.update.error = c.error;
    p.update.present = c.present;
    // Only the Offline case meets both conditions. StoreAbsent has no error text either, but its
    // present is false, so it keeps its network and fails for the missing store alone.
    if (c.error.empty() && c.present) p.reachability = "none";
    Scene scene(p);
    scene.Settle();
    const auto errors = scene.device.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // For the Offline case the whole message is "Check update error NoNetwork"; the code's name is
    // the only part that varies.
    EXPECT_EQ(Message(errors[0]), "Check update error " + c.expected);
    EXPECT_FALSE(scene.device->journal().Contains("StartUpdate"));
}

INSTANTIATE_TEST_SUITE_P(Store, FailingQueries,
                         ::testing::Values(Failure{"Offline", "", true, "NoNetwork"},
                                           Failure{"NotAllowed", "InstallNotAllowed", true, "InstallNotAllowed"},
                                           Failure{"StoreAbsent", "", false, "ApiNotAvailable"}),
                         ByName());

TEST(InAppUpdateService, OffAndroidItMakesNoClientAndAsksNothing) {
    Platform::DeviceProfile p = Phone("available", 5);
    // Everything else matches a device that would get the blocking flow, so the platform alone
    // keeps the client from being made.
    p.platform = "Desktop";
    Scene scene(p);
    scene.Settle();
    EXPECT_EQ(scene.service->appUpdateManager, nullptr);
    EXPECT_FALSE(scene.device->journal().Contains("update.CreateClient"));
    EXPECT_FALSE(scene.device->journal().Contains("update.UpdateClient.GetUpdateInfo"));
}

TEST(InAppUpdateService, ChecksOnceWhileItsSceneLives) {
    Scene scene(Phone("available", 2));
    // Checked before any time passes, so the client has to come from the component's creation and
    // not from a later frame.
    EXPECT_NE(scene.service->appUpdateManager, nullptr) << "made when it wakes";
    // Priority 2 opens a download flow that nobody answers. Ten times the usual settling time
    // passes with it open, and the service must not ask again.
    scene.device.Advance(30);
    EXPECT_EQ(scene.device->journal().Count("update.CreateClient"), 1u);
    EXPECT_EQ(scene.device->journal().Count("update.UpdateClient.GetUpdateInfo"), 1u);
}

}  // namespace
}  // namespace Testing
