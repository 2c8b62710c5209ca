/*
 * Drives the simulated store's review flow, update flow and store page on devices whose profiles
 * set availability, durations and failures. Both flows take two asynchronous steps: a client's
 * request yields a result, and that result is handed to a second call which starts the flow. Await
 * steps frames between them, since nothing completes unless the device's time moves. Opening a
 * store page has no such result; it shows as a pause and later a resume of the application. The
 * tests read outcomes from results, screen items, the paused flag and the journal.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "Engine/Core/Trace.h"
#include "Platform/Store/StorePage.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Review;
using namespace Platform::Update;

// Steps frames until the result completes, polling the caller's own object by reference.
// ASSERT_TRUE returns from this helper only, not from the test, so callers check success or
// failure themselves afterwards.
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
    // Even a request that will succeed is not complete on return; it needs frames to run.
    EXPECT_FALSE(request.IsCompleted());
    Await(device, request);
    ASSERT_TRUE(request.IsCompletedSuccessfully());

    auto launch = client->LaunchFlow(request.Result());
    device.Step();
    EXPECT_NE(device.ItemOf(ItemKind::ReviewSheet), 0);
    // The 1.4 seconds and the one frame stepped before stay under the sheet's 1.5, so the launch
    // is still open. Await then carries it past the end.
    device.Advance(1.4);
    EXPECT_FALSE(launch.IsCompleted());
    Await(device, launch);
    EXPECT_TRUE(launch.IsCompletedSuccessfully());
    EXPECT_EQ(device.ItemOf(ItemKind::ReviewSheet), 0);

    // A prepared flow is used up by its launch. Handing in the same one again faults with
    // InvalidRequest, so each launch needs a new request.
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
    // The launch succeeds whether or not a sheet was shown, so only the journal reveals the
    // difference.
    EXPECT_FALSE(device->journal().Contains("review.ReviewClient.ReviewSheetShown"));
}

struct ReviewFailure {
    const char* name;
    // Called twice per case: first with a null device, to set up the profile before the device is
    // built from it, then with the built device for state that is not in the profile. A case that
    // uses the pointer must test it for null, as "Offline" does.
    std::function<void(DeviceProfile&, DeviceWorld*)> arrange;
    ReviewErrorCode code;
    friend void PrintTo(const ReviewFailure& c, std::ostream* os) { *os << c.name; }
};

class ReviewFailures : public ::testing::TestWithParam<ReviewFailure> {};

TEST_P(ReviewFailures, LeaveTheGameWithoutAPreparedFlow) {
    DeviceProfile p;
    GetParam().arrange(p, nullptr);
    DeviceWorld device(p);
    // For the cases that only touch the profile, this second call just assigns the same value
    // again.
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
    // The profile holds the availability as text; the client reports it as an enum value,
    // "available" becoming Available.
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
    // The immediate flow pauses the game for as long as it covers the screen, and the pause has to
    // be lifted once the flow completes. The flexible flow below leaves the game running.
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
    // With -1 the flow does not finish by itself: it is still open after 10 seconds, and the
    // cancel action is what ends it.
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
    // A cancel by the player is an ordinary result with its own status, not a fault, so it is read
    // through Result().
    EXPECT_EQ(flow.Result(), UpdateStatus::Canceled);
}

TEST(Update, NoUpdateToStartIsAnError) {
    DeviceWorld device;
    auto client = device->update().CreateClient();
    auto info = client->GetUpdateInfo();
    Await(device, info);
    // Having no update is a successful answer to the query. The error comes only when the game
    // tries to start an update from that information.
    EXPECT_EQ(info.Result().availability, UpdateAvailability::NotAvailable);
    auto flow = client->StartUpdate(info.Result(), UpdateOptions::Flexible(true));
    Await(device, flow);
    ASSERT_TRUE(flow.IsFaulted());
    EXPECT_EQ(flow.Error(), UpdateErrorCode::UpdateNotAvailable);
}

struct QueryFailure {
    const char* name;
    std::function<void(DeviceProfile&)> profile;
    // Kept apart from the profile function because the connection is switched on the built device,
    // whereas the profile has to be ready before the device is constructed.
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

// "ProfileError" gives the error as text, which must come back as the enum value of the same name.
// An absent store reports ApiNotAvailable, while a present one without a connection reports
// NoNetwork.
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

// --- the store page ---------------------------------------------------------------------------------

namespace Testing {
namespace {

using namespace Platform;

struct StoreLink {
    const char* name;
    // Written as "sdk.Name"; the test splits it at the first dot to compare with trace lines,
    // which hold the two parts separately.
    std::string call;  // the journal entry of the request
    std::function<void(Device&)> open;
    friend void PrintTo(const StoreLink& c, std::ostream* os) { *os << c.name; }
};

class StoreLinks : public ::testing::TestWithParam<StoreLink> {};

// However the game sends the player to the store, they leave the game and come back after the
// profile's time away; the journal, and so the trace as kind "sdk", holds the request, the
// pause and the resume.
TEST_P(StoreLinks, TakeThePlayerAwayAndBackAfterTheProfilesTimeAway) {
    std::vector<nlohmann::json> traced;
    // The writer keeps a reference to `traced`, so it is taken out again below, before the list is
    // read and goes out of scope.
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        if (kind == "sdk") traced.push_back(std::move(fields));
    });
    {
        // The device lives in an inner block so that it is gone before the writer is removed;
        // whatever it traces while being destroyed is still collected.
        DeviceProfile p;
        p.awayAfterClick = 2;
        p.clickLeavesApplication = false;  // a store page leaves the game whatever ad clicks do
        DeviceWorld device(p);
        device.world.runtime.app().identifier = "com.example.mix";
        // Asked from a frame step, as the game's buttons and services ask.
        device.world.runtime.scheduler().NextFrame([&] { GetParam().open(*device); });
        // This step runs the queued request. The next one brings the pause, so the player is not
        // taken away in the middle of the frame that asked.
        device.Step();
        EXPECT_FALSE(device.world.runtime.app().isPaused) << "the pause comes at the next step";
        device.Step();
        EXPECT_TRUE(device.world.runtime.app().isPaused) << device.JournalText();
        auto request = device->journal().Find(GetParam().call);
        ASSERT_EQ(request.size(), 1u) << device.JournalText();
        EXPECT_EQ(request[0].args["url"], "market://details?id=com.example.mix");
        // The entry is a call made by the game, not a callback from the device.
        EXPECT_FALSE(request[0].callback);
        EXPECT_TRUE(device->journal().Contains("device.OnApplicationPause", "\"paused\":true"));
        // With 2 seconds away, 1.9 leaves the player in the store and another 0.2 makes 2.1, which
        // is past the return.
        device.Advance(1.9);
        EXPECT_TRUE(device.world.runtime.app().isPaused) << "still in the store";
        device.Advance(0.2);
        EXPECT_FALSE(device.world.runtime.app().isPaused);
        EXPECT_TRUE(device->journal().Contains("device.OnApplicationPause", "\"paused\":false"));
    }
    Engine::Trace::SetWriter(nullptr);
    std::vector<std::string> sequence;
    for (const auto& line : traced) {
        // A trace line carries its name under "call" or under "callback", depending on the
        // direction, so both keys have to be considered.
        std::string name = line.contains("call") ? line["call"].get<std::string>() : line["callback"].get<std::string>();
        // Other traced entries are dropped. The paused value is appended to the name, so pause and
        // resume become different strings, "device.OnApplicationPausetrue" and
        // "device.OnApplicationPausefalse", and their order can be compared.
        if (name == "OpenStorePage" || name == "OpenURL" || name == "OnApplicationPause")
            sequence.push_back(line["sdk"].get<std::string>() + "." + name +
                               (line["args"].contains("paused") ? line["args"]["paused"].dump() : ""));
    }
    // For "review.OpenStorePage" this gives "review" here and "OpenStorePage" below.
    std::string sdk = GetParam().call.substr(0, GetParam().call.find('.'));
    std::string name = GetParam().call.substr(GetParam().call.find('.') + 1);
    EXPECT_EQ(sequence, (std::vector<std::string>{sdk + "." + name, "device.OnApplicationPausetrue",
                                                  "device.OnApplicationPausefalse"}));
}

// The first two cases go through the device's own services and also expect them to report success.
// The third goes through the engine's application call, so it leaves its device parameter unused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLinks,
    ::testing::Values(StoreLink{"ReviewOpensTheStorePage", "review.OpenStorePage",
                                [](Device& d) { EXPECT_TRUE(d.review().OpenStorePage()); }},
                      StoreLink{"UpdateOpensTheStorePage", "update.OpenStorePage",
                                [](Device& d) { EXPECT_TRUE(d.update().OpenStorePage()); }},
                      StoreLink{"TheGameOpensAStoreAddress", "device.OpenURL",
                                [](Device&) { Engine::Application::OpenURL("market://details?id=com.example.mix"); }}),
    ByName());

TEST(StorePage, AnotherAddressIsJournaledButKeepsThePlayerInTheGame) {
    DeviceWorld device;
    Engine::Application::OpenURL("https://example.org/privacy");
    // Two steps, because a store address would pause the game at the second one; after a single
    // step the checks below could not tell the two kinds of address apart.
    device.Step(2);
    EXPECT_TRUE(device->journal().Contains("device.OpenURL", "\"store\":false"));
    EXPECT_FALSE(device.world.runtime.app().isPaused);
    EXPECT_FALSE(device->journal().Contains("device.OnApplicationPause"));
}

TEST(StorePage, AnAbsentStoreOpensNothing) {
    DeviceProfile p;
    p.review.present = false;
    p.update.present = false;
    DeviceWorld device(p);
    EXPECT_FALSE(device->review().OpenStorePage());
    EXPECT_FALSE(device->update().OpenStorePage());
    device.Step(2);
    // The refused requests are still journaled, one from each service, and carry the absent mark.
    // The name is given without a service prefix so that it matches both.
    EXPECT_EQ(device->journal().Count("OpenStorePage"), 2u);
    for (const auto& e : device->journal().Find("OpenStorePage")) EXPECT_TRUE(e.absent);
    EXPECT_FALSE(device.world.runtime.app().isPaused);
}

TEST(StorePage, StoreAddressesAreThoseOfTheStoresScheme) {
    const std::pair<std::string, bool> cases[] = {
        {"market://details?id=com.example.mix", true}, {"MARKET://details?id=x", true}, {"market:search?q=mix", true},
        {"market:", false}, {"", false}, {"https://example.org/market://", false}, {"supermarket://x", false},
    };
    for (const auto& [url, store] : cases) EXPECT_EQ(IsStoreAddress(url), store) << url;
}

}  // namespace
}  // namespace Testing
