#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Review;
using namespace Platform::Update;

template <class R>
void Await(DeviceWorld& device, const R& result) {
    ASSERT_TRUE(device.RunUntil([&] { return result.IsCompleted(); }));
}

// --- review ---------------------------------------------------------------------------------------

TEST(Review, APreparedFlowLaunchesOnceAndItsSheetClosesByItself) {
    DeviceProfile p;
    p.review.sheetDuration = 1.5;
    DeviceWorld device(p);
    auto client = device->review().CreateClient();
    auto request = client->RequestFlow();
    EXPECT_FALSE(request.IsCompleted());
    Await(device, request);
    ASSERT_TRUE(request.IsCompletedSuccessfully());

    auto launch = client->LaunchFlow(request.Result());
    device.Step();
    EXPECT_NE(device.ItemOf(ItemKind::ReviewSheet), 0);
    device.Advance(1.4);
    EXPECT_FALSE(launch.IsCompleted());
    Await(device, launch);
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_EQ(device.ItemOf(ItemKind::ReviewSheet), 0);

    auto again = client->LaunchFlow(request.Result());
    Await(device, again);
    ASSERT_TRUE(again.IsFaulted());
    EXPECT_EQ(again.Error(), ReviewErrorCode::InvalidRequest);
}

TEST(Review, TheStoreMayKeepItsSheetToItself) {
    DeviceProfile p;
    p.review.showsSheet = false;
    DeviceWorld device(p);
    auto client = device->review().CreateClient();
    auto request = client->RequestFlow();
    Await(device, request);
    auto launch = client->LaunchFlow(request.Result());
    Await(device, launch);
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_FALSE(device->journal().Contains("review.ReviewClient.ReviewSheetShown"));
}

struct ReviewFailure {
    const char* name;
    std::function<void(DeviceProfile&, DeviceWorld*)> arrange;
    ReviewErrorCode code;
    friend void PrintTo(const ReviewFailure& c, std::ostream* os) { *os << c.name; }
};

class ReviewFailures : public ::testing::TestWithParam<ReviewFailure> {};

TEST_P(ReviewFailures, LeaveTheGameWithoutAPreparedFlow) {
    DeviceProfile p;
    GetParam().arrange(p, nullptr);
    DeviceWorld device(p);
    GetParam().arrange(p, &device);
    auto request = device->review().CreateClient()->RequestFlow();
    Await(device, request);
    ASSERT_TRUE(request.IsFaulted());
    EXPECT_EQ(request.Error(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewFailures,
    ::testing::Values(ReviewFailure{"RequestFails", [](DeviceProfile& p, DeviceWorld*) { p.review.requestFails = true; },
                                    ReviewErrorCode::RequestFailed},
                      ReviewFailure{"Offline",
                                    [](DeviceProfile&, DeviceWorld* d) {
                                        if (d) d->SetOnline(false);
                                    },
                                    ReviewErrorCode::NoConnection},
                      ReviewFailure{"Absent", [](DeviceProfile& p, DeviceWorld*) { p.review.present = false; },
                                    ReviewErrorCode::NotAvailable}),
    ByName());

// --- update ---------------------------------------------------------------------------------------

TEST(Update, TheInformationCarriesTheProfilesAvailabilityAndPriority) {
    DeviceProfile p;
    p.update.availability = "available";
    p.update.priority = 4;
    DeviceWorld device(p);
    auto info = device->update().CreateClient()->GetUpdateInfo();
    Await(device, info);
    ASSERT_TRUE(info.IsCompletedSuccessfully());
    EXPECT_EQ(info.Result().availability, UpdateAvailability::Available);
    EXPECT_EQ(info.Result().priority, 4);
}

TEST(Update, TheImmediateFlowTakesTheScreenAndInstalls) {
    DeviceProfile p;
    p.update.availability = "available";
    p.update.priority = 5;
    p.update.flowDuration = 2;
    DeviceWorld device(p);
    auto client = device->update().CreateClient();
    auto info = client->GetUpdateInfo();
    Await(device, info);
    auto flow = client->StartUpdate(info.Result(), UpdateOptions::Immediate(true));
    device.Step();
    EXPECT_TRUE(device.world.runtime.app().isPaused);
    const ScreenItem* item = device->display().TopFullScreen();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, ItemKind::UpdateFlow);
    Await(device, flow);
    EXPECT_EQ(flow.Result(), UpdateStatus::Installed);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_TRUE(device->journal().Contains("update.UpdateClient.StartUpdate", "\"allowAssetPackDeletion\":true"));
}

TEST(Update, TheFlexibleFlowDownloadsWhileTheGameGoesOnAndThePlayerMayCancel) {
    DeviceProfile p;
    p.update.availability = "available";
    p.update.flowDuration = -1;
    DeviceWorld device(p);
    auto client = device->update().CreateClient();
    auto info = client->GetUpdateInfo();
    Await(device, info);
    auto flow = client->StartUpdate(info.Result(), UpdateOptions::Flexible(true));
    device.Advance(10);
    EXPECT_FALSE(flow.IsCompleted());
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    device->Act(device.ItemOf(ItemKind::UpdateFlow), "cancel");
    Await(device, flow);
    EXPECT_EQ(flow.Result(), UpdateStatus::Canceled);
}

TEST(Update, NoUpdateToStartIsAnError) {
    DeviceWorld device;
    auto client = device->update().CreateClient();
    auto info = client->GetUpdateInfo();
    Await(device, info);
    EXPECT_EQ(info.Result().availability, UpdateAvailability::NotAvailable);
    auto flow = client->StartUpdate(info.Result(), UpdateOptions::Flexible(true));
    Await(device, flow);
    ASSERT_TRUE(flow.IsFaulted());
    EXPECT_EQ(flow.Error(), UpdateErrorCode::UpdateNotAvailable);
}

struct QueryFailure {
    const char* name;
    std::function<void(DeviceProfile&)> profile;
    bool offline;
    UpdateErrorCode code;
    friend void PrintTo(const QueryFailure& c, std::ostream* os) { *os << c.name; }
};

class UpdateQueryFailures : public ::testing::TestWithParam<QueryFailure> {};

TEST_P(UpdateQueryFailures, AnswerWithTheirErrorCode) {
    DeviceProfile p;
    GetParam().profile(p);
    DeviceWorld device(p);
    device.SetOnline(!GetParam().offline);
    auto info = device->update().CreateClient()->GetUpdateInfo();
    Await(device, info);
    ASSERT_TRUE(info.IsFaulted());
    EXPECT_EQ(info.Error(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateQueryFailures,
    ::testing::Values(QueryFailure{"Offline", [](DeviceProfile&) {}, true, UpdateErrorCode::NoNetwork},
                      QueryFailure{"ProfileError", [](DeviceProfile& p) { p.update.error = "InstallNotAllowed"; }, false,
                                   UpdateErrorCode::InstallNotAllowed},
                      QueryFailure{"Absent", [](DeviceProfile& p) { p.update.present = false; }, false,
                                   UpdateErrorCode::ApiNotAvailable}),
    ByName());

}  // namespace
}  // namespace Testing
