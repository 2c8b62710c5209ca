// What the stand-ins keep in the data folder between runs, as a phone's SDKs keep it: the
// consent status and answer, and the remote configuration's activated (and fetched, not yet
// activated) values. Each case is a first run on a fresh folder, then a second run on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DeviceFixture.h"

namespace Testing {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

// Adds writing to the temporary folder, so that a test can plant a damaged or a blocking file. The
// stream is a temporary, closed at the end of the statement, and an existing file is replaced.
struct Folder : TempFolder {
    void Write(const char* name, const std::string& text) const { std::ofstream(path / name) << text; }
};

// A device on which a consent form is required and answers by itself, and the server has one value.
DeviceProfile Phone() {
    // Both runs of a case start from the same values, so a difference at the second start can only
    // come from the folder.
    DeviceProfile p;
    p.consent.required = true;
    p.consent.formDelay = 0.2;
    p.remoteConfig.values = {{"ads_interval", "45"}};
    return p;
}

// The start-up's consent step: update, then the form if required; true when it has finished.
bool RunConsentStep(DeviceWorld& device) {
    // An error from the update ends the step without a form, and the form's own error is ignored,
    // so true means finished, not consented. False means that RunUntil gave up first.
    bool finished = false;
    device->consent().RequestInfoUpdate({}, [&](std::optional<Consent::ConsentError> error) {
        if (error) {
            finished = true;
            return;
        }
        device->consent().LoadAndShowFormIfRequired([&](std::optional<Consent::ConsentError>) { finished = true; });
    });
    return device.RunUntil([&] { return finished; });
}

// ASSERT_TRUE returns only from this helper: a result that never completes marks the test as
// failed, but the caller carries on.
template <class R>
void Await(DeviceWorld& device, const R& result) {
    ASSERT_TRUE(device.RunUntil([&] { return result.IsCompleted(); }));
}

struct KeptRun {
    const char* name;
    // What the first run does on its device (the folder is there to damage).
    std::function<void(DeviceWorld& first, const Folder& folder)> firstRun;
    // The second run, before it calls anything.
    Consent::ConsentStatus consentAtStart;
    // Three states: nullopt for no answer, true for consent, false for a refusal. The status alone
    // cannot tell the last two apart, since both are Obtained.
    std::optional<bool> choiceAtStart;
    RemoteConfig::ValueSource intervalSource;  // of "ads_interval", with a default of 30
    // 45 when the server's value was kept as active, otherwise the default of 30.
    int64_t interval;
    bool fetchedWaiting;  // values fetched in the first run wait for Activate
    // The second run's consent step shows the form.
    bool formAgain;
    // The order matters: the first error is compared with the first name, and so on.
    std::vector<std::string> damaged;  // files named by an error line of the second run
    friend void PrintTo(const KeptRun& c, std::ostream* os) { *os << c.name; }
};

class KeptRuns : public ::testing::TestWithParam<KeptRun> {};

TEST_P(KeptRuns, StartTheNextRunAsAPhoneWould) {
    Folder folder;
    const KeptRun& c = GetParam();
    {
        // The first device has to be destroyed before the second is built, since only one may
        // exist at a time. The folder is then the link between the runs.
        DeviceWorld first(Phone(), folder.path);
        c.firstRun(first, folder);
    }
    DeviceWorld second(Phone(), folder.path);
    auto errors = second.world.Errors();
    // An assertion that stops the test, because the loop below indexes the errors by the expected
    // names. A row without damaged files also demands that no error is logged.
    ASSERT_EQ(errors.size(), c.damaged.size()) << ::testing::PrintToString(errors);
    for (size_t i = 0; i < c.damaged.size(); ++i) {
        std::string file = (folder.path / c.damaged[i]).string();
        EXPECT_NE(errors[i].find(file), std::string::npos) << errors[i];
        EXPECT_TRUE(fs::exists(file + ".damaged")) << "the damaged file is set aside, not lost";
    }

    // Read before the second run asks for an update, so the status and choice can only be the kept
    // ones.
    auto& consent = second->consent();
    EXPECT_EQ(consent.GetConsentStatus(), c.consentAtStart);
    EXPECT_EQ(consent.choice(), c.choiceAtStart);
    // A refusal also gives Obtained, so ads may be requested after it; the refusal shows only in
    // the choice.
    EXPECT_EQ(consent.CanRequestAds(), c.consentAtStart == Consent::ConsentStatus::Obtained);

    auto& remote = second->remoteConfig();
    // Defaults come first because a key with neither a default nor an active value has the source
    // None. A kept server value wins over the default: 45, not 30.
    Await(second, remote.SetDefaults({{"ads_interval", int64_t{30}}}));
    EXPECT_EQ(remote.GetValue("ads_interval").Source(), c.intervalSource);
    EXPECT_EQ(remote.GetValue("ads_interval").AsLong(), c.interval);
    EXPECT_EQ(remote.fetchedRemote().has_value(), c.fetchedWaiting);
    if (c.fetchedWaiting) {
        // No fetch is made in this run, so the change from 30 to 45 can only come from the values
        // left waiting in the folder.
        auto activated = remote.Activate();
        Await(second, activated);
        EXPECT_TRUE(activated.Result());
        EXPECT_EQ(remote.GetValue("ads_interval").AsLong(), 45) << "the values fetched last run are activated now";
    }

    ASSERT_TRUE(RunConsentStep(second));
    EXPECT_EQ(second->journal().Contains("consent.FormShown"), c.formAgain);
    EXPECT_EQ(consent.status(), Consent::ConsentStatus::Obtained);
}

using Consent::ConsentStatus;
using RemoteConfig::ValueSource;

// The rows are aggregate initializers, so their values have to follow the order of KeptRun's
// members. The last three are fetchedWaiting, formAgain and damaged.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptRuns,
    ::testing::Values(
        KeptRun{"Fresh", [](DeviceWorld&, const Folder&) {}, ConsentStatus::Unknown, std::nullopt, ValueSource::Default,
                30, false, true, {}},
        KeptRun{"AnsweredConsent",
                [](DeviceWorld& d, const Folder&) {
                    ASSERT_TRUE(RunConsentStep(d));
                    ASSERT_EQ(d->consent().choice(), true);
                },
                ConsentStatus::Obtained, true, ValueSource::Default, 30, false, false, {}},
        KeptRun{"DeclinedConsent",
                [](DeviceWorld& d, const Folder&) {
                    // The answer is changed on the living device, before the form is loaded. The
                    // second run has a fresh profile without it, so the false it starts with was
                    // read from the folder.
                    d->profile().consent.form = "decline";
                    ASSERT_TRUE(RunConsentStep(d));
                },
                ConsentStatus::Obtained, false, ValueSource::Default, 30, false, false, {}},
        KeptRun{"ActivatedValues",
                [](DeviceWorld& d, const Folder&) {
                    auto fetched = d->remoteConfig().FetchAndActivate();
                    Await(d, fetched);
                    ASSERT_TRUE(fetched.IsCompletedSuccessfully());
                },
                ConsentStatus::Unknown, std::nullopt, ValueSource::Server, 45, false, true, {}},
        KeptRun{"FetchedNotActivated",
                [](DeviceWorld& d, const Folder&) {
                    auto fetched = d->remoteConfig().Fetch();
                    Await(d, fetched);
                    ASSERT_TRUE(fetched.IsCompletedSuccessfully());
                    EXPECT_EQ(d->remoteConfig().GetValue("ads_interval").Source(), ValueSource::None)
                        << "a fetch alone activates nothing";
                },
                ConsentStatus::Unknown, std::nullopt, ValueSource::Default, 30, true, true, {}},
        KeptRun{"DamagedFiles",
                [](DeviceWorld& d, const Folder& folder) {
                    ASSERT_TRUE(RunConsentStep(d));
                    Await(d, d->remoteConfig().FetchAndActivate());
                    // The files are damaged after their real content was saved, in two ways. The
                    // first is cut inside a string and is not JSON at all; the second parses, but
                    // holds 45 as a number where kept values are strings. Either way the second
                    // run starts as if the file had never been there.
                    folder.Write("consent.json", "{\"status\": \"Obtai");
                    folder.Write("remote-config.json", R"({"active": {"ads_interval": 45}, "fetched": null})");
                },
                ConsentStatus::Unknown, std::nullopt, ValueSource::Default, 30, false, true,
                {"consent.json", "remote-config.json"}},
        KeptRun{"UnknownConsentStatus",
                [](DeviceWorld&, const Folder& folder) {
                    // Valid JSON with a status no run would write. The file is dropped as a whole,
                    // so the true beside it does not become a choice.
                    folder.Write("consent.json", R"({"status": "Maybe", "consented": true})");
                },
                ConsentStatus::Unknown, std::nullopt, ValueSource::Default, 30, false, true, {"consent.json"}}),
    ByName());

TEST(KeptState, AFolderThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    Folder folder;
    // A regular file in the place of a parent folder makes creating anything below it fail,
    // whatever rights the user has.
    folder.Write("blocker", "a file where the data folder should be");
    fs::path data = folder.path / "blocker" / "data";
    DeviceWorld device(Phone(), data);
    ASSERT_TRUE(RunConsentStep(device));
    EXPECT_EQ(device->consent().status(), Consent::ConsentStatus::Obtained) << "the answer holds for this run";
    auto errors = device.world.Errors();
    ASSERT_FALSE(errors.empty());
    // Only consent is used in this run, so each error has to name its file.
    for (const auto& e : errors) EXPECT_NE(e.find((data / "consent.json").string()), std::string::npos) << e;
}

TEST(KeptState, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    Folder folder;
    {
        DeviceWorld device(Phone(), folder.path);
        Await(device, device->remoteConfig().FetchAndActivate());
        // New server values before a second fetch make the kept file be written again over an
        // existing one.
        device->profile().remoteConfig.values = {{"ads_interval", "60"}, {"banner_enabled", "true"}};
        Await(device, device->remoteConfig().FetchAndActivate());
    }
    std::ifstream in(folder.path / "remote-config.json");
    auto kept = nlohmann::json::parse(in);
    EXPECT_EQ(kept["active"], (nlohmann::json{{"ads_interval", "60"}, {"banner_enabled", "true"}}));
    // Activation leaves nothing waiting, so the fetched part is stored as null.
    EXPECT_TRUE(kept["fetched"].is_null());
    for (const auto& entry : fs::directory_iterator(folder.path))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(KeptState, TheNullVariantsKeepNothing) {
    Folder folder;
    DeviceProfile p = Phone();
    p.consent.present = false;
    p.remoteConfig.present = false;
    {
        DeviceWorld device(p, folder.path);
        // Whether the step finishes is not asserted; what matters is that running it leaves no
        // file behind.
        RunConsentStep(device);
        Await(device, device->remoteConfig().FetchAndActivate());
        Await(device, device->remoteConfig().Activate());
    }
    EXPECT_FALSE(fs::exists(folder.path / "consent.json"));
    EXPECT_FALSE(fs::exists(folder.path / "remote-config.json"));
}

}  // namespace
}  // namespace Testing
