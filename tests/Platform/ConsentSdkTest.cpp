/*
 * Runs the consent step of the start-up against the simulated consent SDK, with a form that is not
 * needed, answers by itself, waits for the player or fails. ConsentStep chains the two
 * asynchronous calls and keeps their results, while the tests step frames until it is finished.
 * The profile decides what the SDK answers, and the display tells whether a form is on screen. In
 * every failure case the completion must still arrive, since the start-up waits for it.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Consent;

// The start-up's consent step as the loading screen runs it: update, then the form if
// required, then go on whatever happened. Records what each completion carried.
struct ConsentStep {
    explicit ConsentStep(DeviceWorld& d) : device(d) {}

    void Start() {
        // Both completions capture this, so the step has to stay where it is until finished is
        // set.
        device->consent().RequestInfoUpdate(RequestParameters{}, [this](std::optional<ConsentError> error) {
            updateError = error;
            updated = true;
            // A failed update ends the step here and the form is not requested, so formError stays
            // empty. An empty formError therefore means success only when updateError is empty
            // too.
            if (error) {
                finished = true;
                return;
            }
            device->consent().LoadAndShowFormIfRequired([this](std::optional<ConsentError> e) {
                formError = e;
                finished = true;
            });
        });
    }

    DeviceWorld& device;
    bool updated = false;
    bool finished = false;
    std::optional<ConsentError> updateError;
    std::optional<ConsentError> formError;
};

TEST(Consent, WithNoFormRequiredTheFormStepCompletesWithoutAnError) {
    DeviceWorld device;
    ConsentStep step(device);
    step.Start();
    EXPECT_FALSE(step.updated) << "never inside the call";
    ASSERT_TRUE(device.RunUntil([&] { return step.finished; }));
    EXPECT_FALSE(step.updateError);
    EXPECT_FALSE(step.formError);
    EXPECT_EQ(device->consent().status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(device->consent().CanRequestAds());
    EXPECT_EQ(device.ItemOf(ItemKind::ConsentForm), 0);
}

TEST(Consent, ARequiredFormShowsUntilItAnswersByItself) {
    DeviceProfile p;
    p.consent.required = true;
    p.consent.form = "decline";
    p.consent.formDelay = 2;
    DeviceWorld device(p);
    ConsentStep step(device);
    step.Start();
    ASSERT_TRUE(device.RunUntil([&] { return device.ItemOf(ItemKind::ConsentForm) != 0; }));
    device.Advance(1.5);
    EXPECT_FALSE(step.finished);
    // The form answers after 2 s. At 1.5 s it must still be open, and the limit of one more second
    // lets the answer come by about 2.5 s.
    ASSERT_TRUE(device.RunUntil([&] { return step.finished; }, 1));
    EXPECT_FALSE(step.formError);
    // Obtained says that the player has answered, not that the answer was yes; choice() carries
    // the refusal.
    EXPECT_EQ(device->consent().status(), ConsentStatus::Obtained);
    EXPECT_EQ(device->consent().choice(), false);
    EXPECT_EQ(device.ItemOf(ItemKind::ConsentForm), 0);
}

TEST(Consent, AnAskingFormWaitsForThePlayer) {
    DeviceProfile p;
    p.consent.required = true;
    p.consent.form = "ask";
    DeviceWorld device(p);
    ConsentStep step(device);
    step.Start();
    ASSERT_TRUE(device.RunUntil([&] { return device.ItemOf(ItemKind::ConsentForm) != 0; }));
    // Far longer than the form delay used above, to show that an asking form does not answer by
    // itself.
    device.Advance(30);
    EXPECT_FALSE(step.finished);
    EXPECT_TRUE(device->Act(device.ItemOf(ItemKind::ConsentForm), "consent"));
    // Act only gives the answer; the completion is checked after another frame.
    device.Step();
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(device->consent().choice(), true);
}

TEST(Consent, AnUnderAgePlayerGetsNoForm) {
    DeviceProfile p;
    p.consent.required = true;
    DeviceWorld device(p);
    bool done = false;
    // The flag outweighs the profile: a form is required there, yet the status ends as
    // NotRequired.
    device->consent().RequestInfoUpdate(RequestParameters{true}, [&](std::optional<ConsentError>) { done = true; });
    ASSERT_TRUE(device.RunUntil([&] { return done; }));
    EXPECT_EQ(device->consent().status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(device->journal().Contains("consent.RequestInfoUpdate", "\"underAgeOfConsent\":true"));
}

struct Failure {
    const char* name;
    // Runs on the finished device but before the step starts, so the change is in place when the
    // SDK is asked.
    std::function<void(DeviceWorld&)> arrange;
    bool updateFails;  // else the form fails
    int code;
    friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

class ConsentFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(ConsentFailures, ReportTheirErrorAndTheStepGoesOn) {
    DeviceProfile p;
    p.consent.required = true;
    DeviceWorld device(p);
    GetParam().arrange(device);
    ConsentStep step(device);
    step.Start();
    ASSERT_TRUE(device.RunUntil([&] { return step.finished; }));
    // The updateFails flag picks which of the two errors to look at. The code alone could not
    // tell, because a failed update and a failed form both report kInternalError.
    const auto& error = GetParam().updateFails ? step.updateError : step.formError;
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, GetParam().code);
    EXPECT_FALSE(error->message.empty());
    EXPECT_EQ(device.ItemOf(ItemKind::ConsentForm), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentFailures,
    ::testing::Values(Failure{"Offline", [](DeviceWorld& d) { d.SetOnline(false); }, true, ErrorCode::kNoConnection},
                      Failure{"UpdateFails", [](DeviceWorld& d) { d->profile().consent.updateFails = true; }, true,
                              ErrorCode::kInternalError},
                      Failure{"FormFails", [](DeviceWorld& d) { d->profile().consent.formFails = true; }, false,
                              ErrorCode::kInternalError}),
    ByName());

TEST(Consent, TheAbsentSdkAnswersWithAnError) {
    DeviceProfile p;
    p.consent.present = false;
    DeviceWorld device(p);
    ConsentStep step(device);
    step.Start();
    // Even without the SDK a completion has to come, or the loading screen would wait for ever.
    ASSERT_TRUE(device.RunUntil([&] { return step.finished; }));
    ASSERT_TRUE(step.updateError.has_value());
    EXPECT_EQ(step.updateError->code, ErrorCode::kNotAvailable);
}

TEST(Consent, TheFormBeforeAnyUpdateIsAnError) {
    DeviceWorld device;
    std::optional<ConsentError> error;
    bool done = false;
    // A default device needs no form, but without an update first the call is an error and not a
    // quiet success.
    device->consent().LoadAndShowFormIfRequired([&](std::optional<ConsentError> e) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(device.RunUntil([&] { return done; }));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ErrorCode::kInvalidOperation);
}

}  // namespace
}  // namespace Testing
