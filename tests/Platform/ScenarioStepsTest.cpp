/*
 * Feeds scenario lines to a simulated device and checks what they change, answer or report. A line
 * is split into words and read into a command with its arguments; a test then either stops there
 * or runs the command. Reading fails by exception and running fails by returning a message, and
 * the helper folds both into an optional string where no value means success. The fixture ties one
 * set of commands to one device, so later lines in a test see the profile, ads and prompts that
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DeviceFixture.h"
#include "Platform/Device/ScenarioSteps.h"

namespace Testing {
namespace {

using namespace Platform;

// Reads a line with the scenario language's own words and registry, as the headless runner
// does: a two-word verb first, then a one-word one, the arguments checked.
struct Steps {
    explicit Steps(Device& device) { RegisterScenarioCommands(commands, device); }

    // Stops after reading: the call that Read returns is dropped, so the command's run is not
    // invoked and only errors in the wording or arguments can show up.
    std::optional<std::string> Check(const std::string& line) const {
        try {
            commands.Read(Engine::SplitWords(line));
        } catch (const Engine::ScenarioError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }
    // Reports errors of both stages. A line refused while reading gets the "check: " prefix; a
    // message from running comes back as the command gave it, so a failed test tells which stage
    // refused.
    std::optional<std::string> Run(const std::string& line) const {
        // Declared outside the try block because it is used after it. A ScenarioError thrown by
        // run itself is therefore not turned into a "check: " message.
        Engine::ScenarioCall call;
        try {
            call = commands.Read(Engine::SplitWords(line));
        } catch (const Engine::ScenarioError& e) {
            return "check: " + std::string(e.what());
        }
        return call.command->run(call.args);
    }

    Engine::ScenarioCommands commands;
};

struct Fixture : ::testing::Test {
    DeviceWorld device;
    // Must stay below `device`: members are built in declaration order, and this one needs the
    // finished device.
    Steps steps{*device};
    void Ok(const std::string& line) {
        auto e = steps.Run(line);
        EXPECT_FALSE(e.has_value()) << line << ": " << e.value_or("");
    }
};

class RejectedLines : public ::testing::TestWithParam<const char*> {};

TEST_P(RejectedLines, AreRefusedWhenTheScenarioIsRead) {
    DeviceWorld device;
    Steps steps(*device);
    // Uses Check, not Run: a line that is only refused when it runs would count as accepted and
    // fail the case.
    auto error = steps.Check(GetParam());
    ASSERT_TRUE(error.has_value()) << GetParam();
    EXPECT_FALSE(error->empty());
}

// The lines cover missing words ("ad fill interstitial"), extra words ("expect sdk a b c"),
// unknown choices ("ad click poster") and numbers out of range. Priority 9 is refused where 5
// passes in the next test, and "permission frames 0" is refused although a fill of 0 is valid.
INSTANTIATE_TEST_SUITE_P(Cases, RejectedLines,
                         ::testing::Values("ad", "ad dance", "ad fill", "ad fill interstitial", "ad fill popup 0",
                                           "ad fill interstitial 2", "ad fill interstitial lots", "ad latency banner -1",
                                           "ad show-fails rewarded maybe", "ad click poster", "ad close now",
                                           "reward after-close", "reward after-close soon", "reward sometimes",
                                           "consent required perhaps", "consent form later", "permission answer sure",
                                           "permission frames 0", "remote value KEY", "remote fetch maybe",
                                           "analytics status Broken", "attribution delay -3", "update available yes",
                                           "update available yes 9", "update available maybe", "update fails Oops",
                                           "review fails sometimes", "expect sdk", "expect sdk a b c"));

TEST_F(Fixture, SettingStepsChangeTheProfileForTheNextRequests) {
    Ok("ad fill interstitial 0");
    // The "network-" prefix sends the setting to adNetwork.banner, while plain "interstitial" and
    // "rewarded" go to mediation. "app-open" lands in adNetwork without a prefix.
    Ok("ad latency network-banner 2.5");
    Ok("ad show-fails rewarded yes");
    Ok("ad auto-close app-open 3");
    Ok("reward after-close 1.5");
    Ok("consent required yes");
    Ok("consent form decline");
    Ok("permission answer denied");
    Ok("permission frames 12");
    Ok("remote value ads_interval 45");
    Ok("remote fetch fails");
    Ok("analytics status Disabled");
    Ok("attribution delay 3");
    Ok("update available yes 5");
    Ok("update fails NoNetwork");
    Ok("review sheet no");
    // A reference to the live profile, so the checks after the second group of steps see the new
    // values through it.
    const DeviceProfile& p = device->profile();
    EXPECT_EQ(p.mediation.interstitial.fill, 0);
    EXPECT_EQ(p.adNetwork.banner.latency, 2.5);
    EXPECT_TRUE(p.mediation.rewarded.showFails);
    EXPECT_EQ(p.adNetwork.appOpen.autoClose, 3);
    EXPECT_EQ(p.mediation.reward.timing, "afterClose");
    EXPECT_EQ(p.mediation.reward.delay, 1.5);
    EXPECT_TRUE(p.consent.required);
    EXPECT_EQ(p.consent.form, "decline");
    EXPECT_EQ(p.notifications.answer, "denied");
    EXPECT_EQ(p.notifications.pendingFrames, 12);
    EXPECT_EQ(p.remoteConfig.values.at("ads_interval"), "45");
    EXPECT_TRUE(p.remoteConfig.fetchFails);
    EXPECT_EQ(p.analytics.status, "Disabled");
    EXPECT_EQ(p.attribution.initDelay, 3);
    EXPECT_EQ(p.update.availability, "available");
    EXPECT_EQ(p.update.priority, 5);
    EXPECT_EQ(p.update.error, "NoNetwork");
    EXPECT_FALSE(p.review.showsSheet);
    EXPECT_NO_THROW(p.Validate("after the steps"));

    Ok("update available no");
    // Here "no" clears the stored error instead of being kept as an error name.
    Ok("update fails no");
    Ok("reward never");
    EXPECT_EQ(p.update.availability, "notAvailable");
    EXPECT_TRUE(p.update.error.empty());
    EXPECT_EQ(p.mediation.reward.timing, "never");
}

TEST_F(Fixture, AdStepsActOnTheAdOnScreen) {
    EXPECT_TRUE(steps.Run("ad close").has_value()) << "nothing to close";
    auto& sdk = device->mediation();
    sdk.SetManualRewardedLoading(true);
    sdk.Init("abcdef012");
    sdk.LoadRewarded();
    ASSERT_TRUE(device.RunUntil([&] { return sdk.IsRewardedAvailable(); }));
    std::vector<std::string> seen;
    sdk.onRewardGranted.Add([&](const Mediation::Placement&, const Mediation::AdInfo&) { seen.push_back("rewarded"); });
    sdk.onRewardedClosed.Add([&](const Mediation::AdInfo&) { seen.push_back("closed"); });
    sdk.ShowRewarded("SkipGame");
    device.Step();
    // Naming a kind demands that this kind is showing, and only the rewarded ad is. The bare "ad
    // click" below takes whatever ad is on screen.
    EXPECT_TRUE(steps.Run("ad click banner").has_value()) << "no banner shows";
    Ok("ad click");
    // The video is finished while the click still keeps the player away, so the reward and the
    // close are held back and arrive, in that order, once awayAfterClick has passed.
    Ok("ad watch");
    device.Step(2);
    EXPECT_TRUE(seen.empty()) << "the click took the player away";
    device.Advance(device->profile().awayAfterClick + 0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_TRUE(device->journal().Contains("device.Act", "\"action\":\"watch\""));
    EXPECT_TRUE(steps.Run("ad watch").has_value()) << "no video any more";
}

TEST_F(Fixture, PromptStepsAnswerWhatIsWaitingOnScreen) {
    Ok("permission answer ask");
    auto request = device->notifications().RequestPermission();
    device.Step(10);
    ASSERT_EQ(request.Status(), Notifications::PermissionStatus::RequestPending);
    // Earlier this kind of step only set the profile's answer; with a request pending it also
    // settles that request at once, with no frame stepped in between.
    Ok("permission answer deniedDontAskAgain");
    EXPECT_EQ(request.Status(), Notifications::PermissionStatus::DeniedDontAskAgain);

    Ok("consent required yes");
    Ok("consent form ask");
    EXPECT_TRUE(steps.Run("consent answer consent").has_value()) << "no form yet";
    bool done = false;
    // The form is asked for inside the update's callback, so it is requested only after the
    // consent information has come in. Until then there is nothing on screen to answer.
    device->consent().RequestInfoUpdate({}, [&](std::optional<Consent::ConsentError>) {
        device->consent().LoadAndShowFormIfRequired([&](std::optional<Consent::ConsentError>) { done = true; });
    });
    ASSERT_TRUE(device.RunUntil([&] { return device.ItemOf(ItemKind::ConsentForm) != 0; }));
    Ok("consent answer consent");
    device.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(device->consent().choice(), true);
}

TEST_F(Fixture, ExpectSdkPassesOnAJournalEntryAndFailsWithTheLastEntries) {
    device->mediation().ShowInterstitial("QuitGame");
    Ok("expect sdk \"mediation.ShowInterstitial\"");
    Ok("expect sdk ShowInterstitial \"QuitGame\"");
    // The failure message has to list what the journal does hold, so the entry made above must
    // appear in it.
    auto missing = steps.Run("expect sdk \"mediation.ShowRewarded\"");
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("mediation.ShowInterstitial"), std::string::npos) << *missing;
    auto wrongArgs = steps.Run("expect sdk ShowInterstitial \"PlayGame\"");
    EXPECT_TRUE(wrongArgs.has_value());

    Ok("expect no-sdk \"mediation.ShowRewarded\"");
    auto present = steps.Run("expect no-sdk ShowInterstitial");
    ASSERT_TRUE(present.has_value());
    EXPECT_NE(present->find("QuitGame"), std::string::npos) << *present;
}

TEST_F(Fixture, RemoteValueStepsReachTheNextFetch) {
    Ok("remote value show_native true");
    auto fetched = device->remoteConfig().FetchAndActivate();
    ASSERT_TRUE(device.RunUntil([&] { return fetched.IsCompleted(); }));
    EXPECT_TRUE(device->remoteConfig().GetValue("show_native").AsBool());
    Ok("remote remove show_native");
    // Removing the value needs a fetch of its own: the key loses its value only when the new
    // result is activated.
    fetched = device->remoteConfig().FetchAndActivate();
    ASSERT_TRUE(device.RunUntil([&] { return fetched.IsCompleted(); }));
    EXPECT_FALSE(device->remoteConfig().GetValue("show_native").HasValue());
}

}  // namespace
}  // namespace Testing
