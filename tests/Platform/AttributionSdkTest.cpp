/*
 * Checks when the simulated attribution SDK becomes initialised and what it accepts before and
 * after that. Each test calls Init and Start, moves the manual clock and then reads
 * IsInitialized(), the lists of sent events and revenues, or the journal. Initialisation depends
 * on the key, the connection, the profile's delay and the SDK being present.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
using namespace Platform::Attribution;

constexpr const char* kDevKey = "abcdefghij0123456789AB";

TEST(Attribution, BecomesInitialisedTheProfilesDelayAfterTheStart) {
    DeviceProfile p;
    p.attribution.initDelay = 3;
    DeviceWorld device(p);
    auto& sdk = device->attribution();
    sdk.Init(kDevKey, "");
    sdk.Start();
    // 2.9 s is just short of the 3 s delay; the next 0.2 s brings the total to 3.1 s and past it.
    device.Advance(2.9);
    EXPECT_FALSE(sdk.IsInitialized());
    device.Advance(0.2);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(device.JournalText().find(kDevKey), std::string::npos) << "the key stays out of the journal";
}

TEST(Attribution, WaitsForAConnectionToInitialise) {
    DeviceWorld device;
    device.SetOnline(false);
    auto& sdk = device->attribution();
    sdk.Init(kDevKey, "");
    sdk.Start();
    device.Advance(5);
    EXPECT_FALSE(sdk.IsInitialized());
    device.SetOnline(true);
    device.Advance(1.1);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST(Attribution, DropsEventsAndRevenueUntilReadyAndKeepsThemAfterwards) {
    DeviceWorld device;
    auto& sdk = device->attribution();
    sdk.Init(kDevKey, "");
    // Sent before Start, this event is dropped for good: it does not turn up in sentEvents() once
    // the SDK is ready.
    sdk.SendEvent("af_inters_api_called", {});
    sdk.Start();
    ASSERT_TRUE(device.RunUntil([&] { return sdk.IsInitialized(); }));
    // Being initialised is not enough for revenue: this entry is refused because the revenue
    // connector has not been started.
    sdk.LogRevenue("TestNetwork", MediationKind::Mediation, 0.01, "USD", {});
    sdk.StartRevenueConnector();
    sdk.SendEvent("af_inters_displayed", {{"count", "1"}});
    sdk.LogRevenue("TestNetwork", MediationKind::Mediation, 0.01, "USD", {});
    // 7 stands for a value outside the known kinds, cast in to show that it is refused. With the
    // early entry above that makes two refusals and one accepted revenue.
    sdk.LogRevenue("TestNetwork", static_cast<MediationKind>(7), 0.01, "USD", {});

    ASSERT_EQ(sdk.sentEvents().size(), 1u);
    EXPECT_EQ(sdk.sentEvents()[0].name, "af_inters_displayed");
    EXPECT_EQ(sdk.sentEvents()[0].values.at("count"), "1");
    ASSERT_EQ(sdk.revenues().size(), 1u);
    EXPECT_EQ(sdk.revenues()[0].mediation, MediationKind::Mediation);
    auto sends = device->journal().Find("attribution.SendEvent");
    // The journal keeps refused calls too, so it has two sends where sentEvents() has one.
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].args["accepted"], false);
    EXPECT_EQ(sends[1].args["accepted"], true);
    EXPECT_EQ(device->journal().Count("attribution.LogRevenue", "\"accepted\":false"), 2u);
}

TEST(Attribution, ABadDeveloperKeyNeverInitialises) {
    DeviceWorld device;
    device->attribution().Init("short", "");
    device->attribution().Start();
    device.Advance(5);
    EXPECT_FALSE(device->attribution().IsInitialized());
    EXPECT_EQ(device.world.Errors().size(), 2u);
}

TEST(Attribution, TheAbsentSdkNeverInitialises) {
    DeviceProfile p;
    p.attribution.present = false;
    DeviceWorld device(p);
    device->attribution().Init(kDevKey, "");
    device->attribution().Start();
    device->attribution().StartRevenueConnector();
    device.Advance(5);
    EXPECT_FALSE(device->attribution().IsInitialized());
    device->attribution().SendEvent("x", {});
    EXPECT_TRUE(device->attribution().sentEvents().empty());
}

}  // namespace
}  // namespace Testing
