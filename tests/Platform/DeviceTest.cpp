/*
 * Drives a simulated Device frame by frame and checks what holds for it as a whole: one published
 * instance at a time, profile facts applied at construction, null SDK variants, journal entries
 * copied to the trace, and answers that arrive in a later step than the request. A typical case
 * makes a request whose callback sets a local flag, steps some frames, then reads the flag or the
 * journal. The current device and the trace writer are reached through static functions, so a
 * device must be destroyed and a writer cleared before the next test relies on them.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "Engine/Core/Trace.h"
#include "Platform/Analytics/AnalyticsSdk.h"

#include <set>

namespace Testing {
namespace {

using namespace Platform;

TEST(Device, IsPublishedWhileItLivesAndThereIsOneAtATime) {
    TestWorld world;
    // With no device alive the two lookups differ: CurrentOrNull gives null, while Current throws
    // std::logic_error.
    EXPECT_EQ(Device::CurrentOrNull(), nullptr);
    EXPECT_THROW(Device::Current(), std::logic_error);
    {
        // The inner scope ends the device's life while the world lives on, so that its withdrawal
        // can be seen afterwards.
        Device device(world.runtime);
        EXPECT_EQ(&Device::Current(), &device);
        // The refused constructor must leave the first device published. Had it registered itself
        // or cleared the pointer before throwing, the lookup after it would give the wrong device
        // or throw.
        EXPECT_THROW(Device second(world.runtime), std::logic_error);
        EXPECT_EQ(&Device::Current(), &device);
    }
    EXPECT_EQ(Device::CurrentOrNull(), nullptr);
}

TEST(Device, TheProfileSetsThePlatformAndTheReachabilityItNames) {
    TestWorld world;
    // Desktop is set first, so the Android found later can only have come from the profile.
    world.runtime.app().platform = Engine::RuntimePlatform::Desktop;
    DeviceProfile p;
    p.platform = "Android";
    p.reachability = "carrier";
    Device device(world.runtime, p);
    EXPECT_EQ(world.runtime.app().platform, Engine::RuntimePlatform::Android);
    EXPECT_EQ(world.runtime.app().internetReachability, Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(Device, LeavesTheFactsAsTheHostSetThemWhenTheProfileIsSilent) {
    TestWorld world;
    // Set by hand before the device is built: a device that wrote a reachability of its own would
    // overwrite it.
    world.runtime.app().internetReachability = Engine::NetworkReachability::NotReachable;
    Device device(world.runtime);
    EXPECT_EQ(world.runtime.app().internetReachability, Engine::NetworkReachability::NotReachable);
}

TEST(Device, SaysWhichSdksAreAbsentAndUsesTheirNullVariants) {
    DeviceProfile p;
    p.name = "bare";
    // Only two sections are switched off, so the consent check below shows that absence is decided
    // for each SDK separately.
    p.mediation.present = false;
    p.android.present = false;
    DeviceWorld device(p);
    EXPECT_TRUE(device->mediation().absent());
    EXPECT_TRUE(device->android().absent());
    EXPECT_FALSE(device->consent().absent());
    EXPECT_TRUE(device.world.logSink().Contains("Platform: mediation is absent on device 'bare'"));
    EXPECT_TRUE(device.world.logSink().Contains("Platform: android is absent on device 'bare'"));
}

// The editor's device (the program's --editor): whatever the profile says, every SDK is its
// null variant, every request is answered as on a device without it, and the journal and the
// trace mark each of those entries absent.
TEST(Device, InTheEditorEverySdkIsAbsentAndEveryRequestAnswersSo) {
    std::vector<nlohmann::json> traced;
    // The writer holds a reference to the vector, so it has to be cleared before the vector leaves
    // scope. The fields arrive by value, which is what allows the move.
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) {
        if (kind == "sdk") traced.push_back(std::move(fields));
    });
    // A name is added only when the answer carries the expected code, so a wrong code shows up as
    // a missing name in the final comparison. The set is declared outside the inner scope because
    // the device's callbacks write to it.
    std::set<std::string> answered;
    {
        TestWorld world;
        world.runtime.app().platform = Engine::RuntimePlatform::Editor;
        DeviceProfile p;
        // Android and a required consent are put in so that there is something to override: the
        // platform must stay Editor, and consent must still answer that it is not available.
        p.platform = "Android";
        p.consent.required = true;
        Device device(world.runtime, DeviceProfile::InEditor(p));
        EXPECT_EQ(world.runtime.app().platform, Engine::RuntimePlatform::Editor) << "the host's platform stays";
        // StandIn is the common base that offers absent() and sdkName(). The list holds eleven
        // SDKs, the number of names the journal has to show below.
        for (StandIn* sdk : std::initializer_list<StandIn*>{&device.consent(), &device.mediation(), &device.adNetwork(),
                                                             &device.attribution(), &device.analytics(), &device.remoteConfig(),
                                                             &device.messaging(), &device.notifications(), &device.review(),
                                                             &device.update(), &device.android()})
            EXPECT_TRUE(sdk->absent()) << sdk->sdkName();

        device.consent().RequestInfoUpdate({}, [&](std::optional<Consent::ConsentError> e) {
            if (e && e->code == Consent::ErrorCode::kNotAvailable) answered.insert("consent");
        });
        // The listener is added before Init and the load, so it is in place whenever the failure
        // is raised.
        device.mediation().onInterstitialLoadFailed.Add([&](const Mediation::AdError& e) {
            if (e.code == Mediation::ErrorCode::kNotAvailable) answered.insert("mediation");
        });
        device.mediation().Init("abcdef012");
        device.mediation().LoadInterstitial();
        device.adNetwork().LoadAppOpenAd("0000000000000000/0000000000", {},
                                         [&](std::shared_ptr<AdNetwork::AppOpenAd>, std::optional<AdNetwork::AdError> e) {
                                             if (e && e->code == AdNetwork::ErrorCode::kNotAvailable) answered.insert("adNetwork");
                                         });
        device.attribution().Init("ScenarioDriverDevKey01", "");
        device.attribution().Start();
        // Analytics reports absence as an ordinary result with the value Missing, not as a fault,
        // so Result() is read here without asking IsFaulted() first, unlike the asynchronous
        // results that follow.
        device.analytics().CheckAndFixDependencies().ContinueWith([&](const auto& r) {
            if (r.Result() == Analytics::DependencyStatus::Missing) answered.insert("analytics");
        });
        device.remoteConfig().FetchAndActivate().ContinueWith([&](const auto& r) {
            if (r.IsFaulted() && r.Error().code == RemoteConfig::ErrorCode::kNotAvailable) answered.insert("remoteConfig");
        });
        device.messaging().Subscribe("general").ContinueWith([&](const auto& r) {
            if (r.IsFaulted() && r.Error().code == Messaging::ErrorCode::kNotAvailable) answered.insert("messaging");
        });
        // This request takes no callback; the returned handle is kept and its status is read once
        // the frames have run.
        auto permission = device.notifications().RequestPermission();
        auto review = device.review().CreateClient();
        review->RequestFlow().ContinueWith([&](const auto& r) {
            if (r.IsFaulted() && r.Error() == Review::ReviewErrorCode::NotAvailable) answered.insert("review");
        });
        auto update = device.update().CreateClient();
        update->GetUpdateInfo().ContinueWith([&](const auto& r) {
            if (r.IsFaulted() && r.Error() == Update::UpdateErrorCode::ApiNotAvailable) answered.insert("update");
        });
        // A class lookup answers at once by throwing, so it needs no frame and adds nothing to the
        // set.
        EXPECT_THROW(device.android().FindClass("android.os.Build$VERSION"), Android::JavaException);
        // Answers are delivered as frames pass, so the loop has to come before the checks. 300
        // steps is a fixed margin, not a wait for a condition.
        for (int i = 0; i < 300; ++i) world.Step();
        if (permission.Status() == Notifications::PermissionStatus::NotificationsBlockedForApp) answered.insert("notifications");
        EXPECT_FALSE(device.attribution().IsInitialized());
        EXPECT_EQ(device.display().items().size(), 0u) << "nothing shows";

        std::set<std::string> journaled;
        for (const auto& e : device.journal().entries()) {
            // The device writes entries under its own name as well; those belong to no SDK and
            // need not be marked absent.
            if (e.sdk == "device") continue;
            journaled.insert(e.sdk);
            EXPECT_TRUE(e.absent) << e.Text();
        }
        // The set holds distinct names, so the count shows that attribution and android left
        // entries too, although neither has a name in the set of answers.
        EXPECT_EQ(journaled.size(), 11u);
    }
    // Cleared only after the device is gone, so a line written during its teardown would be
    // checked as well.
    Engine::Trace::SetWriter(nullptr);
    EXPECT_EQ(answered, (std::set<std::string>{"consent", "mediation", "adNetwork", "analytics", "remoteConfig", "messaging",
                                               "notifications", "review", "update"}));
    for (const auto& line : traced) {
        if (line["sdk"] == "device") continue;
        // value() falls back to false when the field is missing, so an unmarked line fails the
        // check instead of throwing.
        EXPECT_EQ(line.value("absent", false), true) << line.dump();
    }
}

TEST(Device, RefusesAProfileWithValuesOutOfRange) {
    TestWorld world;
    DeviceProfile p;
    // Ranges are checked when a device is built from a struct filled in code, not just when JSON
    // is read: 2 is refused here as 1.5 is in a file.
    p.mediation.interstitial.fill = 2;
    EXPECT_THROW(Device(world.runtime, p), Engine::AssetError);
    // A device left published by the failed constructor would make every later one throw.
    EXPECT_EQ(Device::CurrentOrNull(), nullptr);
}

TEST(Device, WritesEveryJournalEntryToTheTraceAsKindSdk) {
    std::vector<std::pair<std::string, nlohmann::json>> lines;
    // The kind is copied into a std::string because a string_view need not stay valid after the
    // call.
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) { lines.emplace_back(kind, fields); });
    {
        DeviceWorld device;
        device->mediation().SetConsent(true);
        device->consent().RequestInfoUpdate({}, [](std::optional<Consent::ConsentError>) {});
        // The callback's line is written when the answer is delivered, so time has to pass before
        // the device is destroyed.
        device.Advance(1);
    }
    Engine::Trace::SetWriter(nullptr);
    // Gives the first sdk line whose field has this value, or null. The pointer reaches into the
    // vector, which no longer grows because the writer is already cleared.
    auto find = [&](const char* field, const char* name) -> const nlohmann::json* {
        // The contains() test has to come before the subscript: operator[] on a const json object
        // with a missing key is undefined behaviour.
        for (const auto& [kind, fields] : lines)
            if (kind == "sdk" && fields.contains(field) && fields[field] == name) return &fields;
        return nullptr;
    };
    const nlohmann::json* call = find("call", "SetConsent");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ((*call)["sdk"], "mediation");
    EXPECT_EQ((*call)["args"]["consent"], true);
    const nlohmann::json* callback = find("callback", "InfoUpdateCompleted");
    ASSERT_NE(callback, nullptr);
    EXPECT_EQ((*callback)["sdk"], "consent");
}

TEST(Journal, MatchesByFullNameOrByNameAndByArgumentText) {
    TestWorld world;
    Journal journal(world.runtime.time());
    // One step moves the clock to frame 1, the number the entries are stamped with and that is
    // checked below.
    world.Step();
    journal.Call("mediation", "ShowInterstitial", {{"placement", "QuitGame"}});
    journal.Callback("mediation", "InterstitialClosed");
    EXPECT_TRUE(journal.Contains("mediation.ShowInterstitial"));
    EXPECT_TRUE(journal.Contains("ShowInterstitial"));
    EXPECT_FALSE(journal.Contains("consent.ShowInterstitial"));
    // Names are compared whole, so a prefix finds nothing, just as a wrong SDK in front spoils the
    // match above.
    EXPECT_FALSE(journal.Contains("mediation.Show"));
    EXPECT_TRUE(journal.Contains("ShowInterstitial", "QuitGame"));
    EXPECT_FALSE(journal.Contains("ShowInterstitial", "PlayGame"));
    EXPECT_EQ(journal.Count("InterstitialClosed"), 1u);
    auto found = journal.Find("InterstitialClosed");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].callback);
    EXPECT_EQ(found[0].frame, 1);
    // A line is the SDK, a dot and the name, followed by the arguments as compact JSON. Index 0 is
    // the oldest entry.
    EXPECT_EQ(journal.Lines()[0], "mediation.ShowInterstitial {\"placement\":\"QuitGame\"}");
}

// --- callbacks are never delivered inside the requesting call ------------------------------------

struct Request {
    const char* name;
    // Makes one request whose answer sets `answered`.
    std::function<void(Device&, bool& answered)> make;
    friend void PrintTo(const Request& c, std::ostream* os) { *os << c.name; }
};

class Requests : public ::testing::TestWithParam<Request> {};

// Makes the same request twice on one device. Between frames, the flag must stay false until the
// next step; from inside a continuation, the answer's frame must be greater than the asking frame.
// Delivery inside the call would re-enter a caller before it had stored the returned result.
TEST_P(Requests, AreAnsweredInALaterFrameStepEvenWhenAskedFromAFrameStep) {
    DeviceProfile p;
    // The latencies are zeroed so that the only delay left is the delivery rule itself. With a
    // larger latency, an answer that could arrive too early would go unnoticed.
    p.mediation.initLatency = 0;
    p.consent.latency = 0;
    p.analytics.checkLatency = 0;
    p.remoteConfig.fetchLatency = 0;
    p.remoteConfig.defaultsLatency = 0;
    p.messaging.subscribeLatency = 0;
    p.review.requestLatency = 0;
    p.update.latency = 0;
    p.adNetwork.initLatency = 0;
    p.adNetwork.appOpen.latency = 0;
    p.mediation.banner.latency = 0;
    DeviceWorld device(p);
    // Init gets its step here, so the mediation rows measure their own answer and not the end of
    // initialization.
    device->mediation().Init("abcdef012");
    device.Step();

    // Asked between frames.
    bool answered = false;
    GetParam().make(*device, answered);
    EXPECT_FALSE(answered);
    device.Step();
    EXPECT_TRUE(answered) << "a zero latency answers at the next step";

    // Asked from inside a frame's continuation step: answered in the next frame, not later in this one.
    bool again = false;
    // -1 stands for "not yet" in both variables.
    int64_t askedIn = -1, answeredIn = -1;
    device.world.runtime.scheduler().NextFrame([&] {
        askedIn = device.frame();
        GetParam().make(*device, again);
    });
    // The predicate doubles as a probe: it notes the frame in which it first sees the flag set,
    // and the test for a negative value keeps later calls from moving that number.
    device.RunUntil([&] {
        if (again && answeredIn < 0) answeredIn = device.frame();
        return again;
    }, 1);
    // A value still at -1 means the continuation never ran. An answer that never came leaves the
    // other variable at -1, so the last check fails as well.
    ASSERT_GE(askedIn, 0);
    EXPECT_GT(answeredIn, askedIn);
}

// Turns an asynchronous result into a flag. The outcome is ignored, so a fault counts as an answer
// too; only the timing matters. The flag is captured by reference and must outlive the
// continuation.
template <class R>
void When(const R& result, bool& answered) {
    result.ContinueWith([&answered](const R&) { answered = true; });
}

INSTANTIATE_TEST_SUITE_P(
    All, Requests,
    ::testing::Values(
        Request{"ConsentUpdate",
                [](Device& d, bool& a) { d.consent().RequestInfoUpdate({}, [&a](std::optional<Consent::ConsentError>) { a = true; }); }},
        Request{"MediationBannerLoad",
                [](Device& d, bool& a) {
                    // Each row runs twice on one device, so the listener of the first run is
                    // dropped; otherwise it would set the earlier flag again.
                    d.mediation().onBannerLoaded.Clear();
                    d.mediation().onBannerLoaded.Add([&a](const Mediation::AdInfo&) { a = true; });
                    d.mediation().LoadBanner(Mediation::BannerSize::Banner(), Mediation::BannerPosition::Bottom);
                }},
        Request{"MediationShowWithoutAnAd",
                [](Device& d, bool& a) {
                    d.mediation().onInterstitialShowFailed.Clear();
                    d.mediation().onInterstitialShowFailed.Add([&a](const Mediation::AdError&, const Mediation::AdInfo&) { a = true; });
                    // No interstitial has been loaded, so the show fails. Even a failure that
                    // could be known at once has to wait for a later step.
                    d.mediation().ShowInterstitial("PlayGame");
                }},
        Request{"NetworkInitialize",
                [](Device& d, bool& a) { d.adNetwork().Initialize([&a](const AdNetwork::InitializationStatus&) { a = true; }); }},
        Request{"AppOpenLoad",
                [](Device& d, bool& a) {
                    d.adNetwork().LoadAppOpenAd("0000000000000000/0000000000", {}, [&a](std::shared_ptr<AdNetwork::AppOpenAd>,
                                                                 std::optional<AdNetwork::AdError>) { a = true; });
                }},
        Request{"DependencyCheck", [](Device& d, bool& a) { When(d.analytics().CheckAndFixDependencies(), a); }},
        Request{"SetDefaults", [](Device& d, bool& a) { When(d.remoteConfig().SetDefaults({{"k", true}}), a); }},
        Request{"FetchAndActivate", [](Device& d, bool& a) { When(d.remoteConfig().FetchAndActivate(), a); }},
        Request{"Subscribe", [](Device& d, bool& a) { When(d.messaging().Subscribe("general"), a); }},
        Request{"ReviewRequest", [](Device& d, bool& a) { When(d.review().CreateClient()->RequestFlow(), a); }},
        Request{"UpdateInfo", [](Device& d, bool& a) { When(d.update().CreateClient()->GetUpdateInfo(), a); }},
        Request{"Permission",
                [](Device& d, bool& a) {
                    // Zero pending frames are refused when a profile is read, so one takes the
                    // place of the zero latency used for the other requests.
                    d.profile().notifications.pendingFrames = 1;
                    // The prompt would take the game away for the steps it shows; the timing of
                    // the answer is what is asked here (the pause has tests of its own).
                    d.profile().pausesApplication = false;
                    auto request = d.notifications().RequestPermission();
                    // The status is polled one frame later, since the request has no callback. The
                    // handle is captured by value because the local is gone by then, while the
                    // flag belongs to the test body and can stay a reference.
                    d.context().AfterFrames(1, [request, &a] { a = request.Status() != Notifications::PermissionStatus::RequestPending; });
                }}),
    ByName());

TEST(AsyncResult, AContinuationOnAFinishedResultRunsAtTheNextStep) {
    DeviceWorld device;
    auto result = device->remoteConfig().SetDefaults({});
    ASSERT_TRUE(device.RunUntil([&] { return result.IsCompleted(); }));
    bool ran = false;
    // The result is already complete, yet the continuation must not run inside ContinueWith.
    // Callers thus see the same order whether or not the result was ready.
    result.ContinueWith([&](const AsyncResult<>&) { ran = true; });
    EXPECT_FALSE(ran);
    device.Step();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Testing
