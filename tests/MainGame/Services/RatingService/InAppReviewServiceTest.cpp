/*
 * Runs the in-app review service on a simulated device and judges it by the device's journal, the
 * review sheet on screen and a count of fallback calls. Creating the service sends one request to
 * the store; once the answer has been taken, one call can launch the sheet, and that uses the
 * request up. Calls before the answer or after the launch run the fallback instead. Tests
 * therefore choose the outcome by whether they call Prepare before Rate, and the device has to be
 * stepped for the service to notice an answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "Platform/DeviceFixture.h"

namespace Testing {
namespace {

using Engine::GameObject;
using MainGame::Services::RatingService::IAppReviewService;
using MainGame::Services::RatingService::InAppReviewService;

// The review service on a device whose store answers as the profile says.
struct ReviewWorld {
    // The request is already in the journal when the constructor ends, without a step. Anything in
    // the profile that should affect it must be set beforehand.
    explicit ReviewWorld(Platform::DeviceProfile profile = {}) : device(std::move(profile)) {
        GameObject::Create("InAppReviewService").AddComponent<InAppReviewService>();
    }
    IAppReviewService& service() { return *InAppReviewService::instance; }
    // Asks for the review with a fallback that counts its calls.
    void Rate() {
        // The callback captures this, so the world must stay in place while a call may still use
        // it. The step after it gives the device a frame to show a launched sheet.
        service().RateAndReview([this] { ++fallbacks; });
        device.Step();
    }
    // Zero means that no sheet is on screen.
    int sheet() const { return device.ItemOf(Platform::ItemKind::ReviewSheet); }
    size_t launches() { return device->journal().Count("review.ReviewClient.LaunchFlow"); }
    // Lets the preparation's answer arrive, and the service's routine, which looks once a frame,
    // take it.
    void Prepare() {
        // A refused request is journalled as completed too, so this wait also serves the failure
        // tests. The ASSERT leaves only this helper when it fails, and the calling test goes on.
        ASSERT_TRUE(device.RunUntil([&] { return device->journal().Contains("review.ReviewClient.RequestFlowCompleted"); }, 5));
        device.Step();
    }

    DeviceWorld device;
    int fallbacks = 0;
};

TEST(InAppReviewService, PreparesOneRequestAtItsCreationAndOnlyOncePerRun) {
    ReviewWorld w;
    ASSERT_TRUE(InAppReviewService::instance);
    EXPECT_EQ(w.device->journal().Count("review.ReviewClient.RequestFlow"), 1u);
    // A second copy, as when the start-up scene is loaded again, prepares nothing.
    GameObject::Create("InAppReviewService").AddComponent<InAppReviewService>();
    w.Prepare();
    // Sixty more frames give a late second request from either copy time to appear before the
    // counts are taken.
    w.device.Step(60);
    EXPECT_EQ(w.device->journal().Count("review.ReviewClient.RequestFlow"), 1u);
    EXPECT_EQ(w.device->journal().Count("review.CreateClient"), 1u);
}

TEST(InAppReviewService, BeforeThePreparationHasAnsweredRunsTheFallback) {
    ReviewWorld w;
    // The request has been sent but not answered. This early call must not use it up, which the
    // later launch confirms.
    w.Rate();
    EXPECT_EQ(w.fallbacks, 1);
    EXPECT_EQ(w.launches(), 0u);
    // Once prepared, the sheet comes.
    w.Prepare();
    w.Rate();
    // Still 1 from the early call: a launch and the fallback exclude each other.
    EXPECT_EQ(w.fallbacks, 1);
    EXPECT_NE(w.sheet(), 0);
}

TEST(InAppReviewService, LaunchesTheSheetOnceThenEveryLaterRequestRunsTheFallback) {
    ReviewWorld w;
    w.Prepare();
    w.Rate();
    EXPECT_EQ(w.fallbacks, 0);
    EXPECT_EQ(w.launches(), 1u);
    ASSERT_NE(w.sheet(), 0);
    // Waiting for the flow to end shows that the later calls get the fallback because the request
    // is spent, not because a sheet is in the way.
    ASSERT_TRUE(w.device.RunUntil([&] { return w.device->journal().Contains("review.ReviewClient.LaunchFlowCompleted"); }, 5));
    w.Rate();
    w.Rate();
    EXPECT_EQ(w.fallbacks, 2);
    EXPECT_EQ(w.launches(), 1u);
}

// The prepared request is taken when the sheet is launched, so a request while it is still up
// gets the fallback rather than a second launch the store refuses without a word.
TEST(InAppReviewService, ARequestWhileTheSheetIsUpRunsTheFallback) {
    ReviewWorld w;
    w.Prepare();
    w.Rate();
    ASSERT_NE(w.sheet(), 0);
    w.Rate();
    EXPECT_EQ(w.fallbacks, 1);
    EXPECT_EQ(w.launches(), 1u);
    // A second launch with the spent request would complete as InvalidRequest, so its absence
    // shows that the service did not try.
    EXPECT_FALSE(w.device->journal().Contains("review.ReviewClient.LaunchFlowCompleted", "InvalidRequest"));
}

struct FailedCase {
    const char* name;
    // A plain function pointer is enough because the cases are lambdas without captures.
    void (*setUp)(Platform::DeviceProfile&);
};

class FailedPreparation : public ::testing::TestWithParam<FailedCase> {};

TEST_P(FailedPreparation, LeavesEveryRequestToTheFallbackAndLogsNothing) {
    Platform::DeviceProfile profile;
    // Has to run before the world is built, since the service sends its request during
    // construction.
    GetParam().setUp(profile);
    ReviewWorld w(profile);
    w.Prepare();
    w.Rate();
    w.Rate();
    EXPECT_EQ(w.fallbacks, 2);
    EXPECT_EQ(w.launches(), 0u);
    EXPECT_EQ(w.device->journal().Count("review.ReviewClient.RequestFlow"), 1u) << "not retried";
    EXPECT_TRUE(w.device.world.Errors().empty());
}

// A failing request, a missing network and a missing store must all look the same to the game:
// fallback, no retry, no error line.
INSTANTIATE_TEST_SUITE_P(InAppReviewService, FailedPreparation,
                         ::testing::Values(FailedCase{"RequestFails", [](Platform::DeviceProfile& p) { p.review.requestFails = true; }},
                                           FailedCase{"Offline", [](Platform::DeviceProfile& p) { p.reachability = "none"; }},
                                           FailedCase{"StoreAbsent", [](Platform::DeviceProfile& p) { p.review.present = false; }}),
                         ByName{});

TEST(InAppReviewService, WithoutAFallbackAndNoPreparedRequestDoesNothing) {
    ReviewWorld w;
    // The empty braces pass no usable callback, and without a prepared request the service is on
    // its fallback path, so it has to check the callback before calling it.
    EXPECT_NO_THROW(w.service().RateAndReview({}));
    w.device.Step();
    EXPECT_EQ(w.launches(), 0u);
    EXPECT_EQ(w.sheet(), 0);
}

TEST(InAppReviewService, ASheetTheStoreKeepsToItselfStillUsesTheRequest) {
    Platform::DeviceProfile profile;
    // The store accepts the launch but displays nothing. The request is spent all the same, so the
    // first call runs no fallback and the second one does.
    profile.review.showsSheet = false;
    ReviewWorld w(profile);
    w.Prepare();
    w.Rate();
    EXPECT_EQ(w.sheet(), 0);
    EXPECT_EQ(w.fallbacks, 0) << "the game never learns that the store showed nothing";
    w.device.Step(5);
    w.Rate();
    EXPECT_EQ(w.fallbacks, 1);
}

struct LinkCase {
    const char* name;
    const char* package;
    const char* link;
};

class StoreLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreLink, OpensTheStorePageOfThePackageWithNothingButIdBeforeIt) {
    ReviewWorld w;
    // Set after the service was created, so the link can only be right if the identifier is read
    // when the page is opened.
    w.device.world.runtime.app().identifier = GetParam().package;
    w.service().OpenStoreReview();
    ASSERT_FALSE(w.device.world.runtime.app().openedUrls.empty());
    EXPECT_EQ(w.device.world.runtime.app().openedUrls.back(), GetParam().link);
    // The opened address is checked straight after the call, but the journal entry only after the
    // device has had a frame.
    w.device.Step();
    EXPECT_TRUE(w.device->journal().Contains("device.OpenURL", std::string("\"store\":true"))) << w.device.JournalText();
}

INSTANTIATE_TEST_SUITE_P(InAppReviewService, StoreLink,
                         ::testing::Values(LinkCase{"TheGame", "com.mixstage.game", "market://details?id=com.mixstage.game"},
                                           LinkCase{"AnotherPackage", "org.example.app", "market://details?id=org.example.app"}),
                         ByName{});

}  // namespace
}  // namespace Testing
