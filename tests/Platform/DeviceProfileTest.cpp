/*
 * Checks how a JSON device description becomes a DeviceProfile: the defaults an empty object
 * yields, the values a filled one carries over, the malformed inputs that must throw, and loading
 * from disk. In-memory cases go through Parse, which passes a fixed file name so that an error's
 * text can be searched for it. The table of bad inputs feeds one parameterized body, which wants
 * both that name and the dotted path of the field in the message. The last two cases call Load on
 * real paths, first a broken and a missing file, then the profiles kept in the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Resources.h"
#include "DeviceFixture.h"
#include "Platform/Device/DeviceProfile.h"

namespace Testing {
namespace {

using namespace Platform;

// The text is parsed before FromJson runs, so malformed JSON would raise nlohmann's own parse
// error and not Engine::AssetError. Literals given here must be valid JSON; only their content may
// be bad.
DeviceProfile Parse(const char* text) { return DeviceProfile::FromJson(nlohmann::json::parse(text), "phone.json"); }

TEST(DeviceProfile, AnEmptyProfileIsADeviceOnWhichEverythingSucceeds) {
    DeviceProfile p = Parse("{}");
    for (const AdFormatProfile* f : {&p.mediation.interstitial, &p.mediation.rewarded, &p.mediation.banner, &p.mediation.mrec,
                                     &p.adNetwork.banner, &p.adNetwork.mrec, &p.adNetwork.appOpen, &p.adNetwork.native}) {
        EXPECT_EQ(f->fill, 1.0);
        // The default latency is bounded, not pinned: changing it anywhere above 0 and up to 1
        // keeps this passing.
        EXPECT_GT(f->latency, 0.0);
        EXPECT_LE(f->latency, 1.0) << "a short load";
        EXPECT_FALSE(f->showFails);
    }
    EXPECT_EQ(p.mediation.reward.timing, "beforeClose");
    EXPECT_FALSE(p.consent.required);
    EXPECT_FALSE(p.consent.updateFails);
    EXPECT_EQ(p.analytics.status, "Available");
    EXPECT_FALSE(p.remoteConfig.fetchFails);
    EXPECT_EQ(p.notifications.answer, "allowed");
    EXPECT_FALSE(p.review.requestFails);
    EXPECT_TRUE(p.update.error.empty());
    EXPECT_TRUE(p.android.failingCall.empty());
    EXPECT_TRUE(p.pausesApplication);
    EXPECT_TRUE(p.mediation.present && p.adNetwork.present && p.consent.present && p.android.present);
}

TEST(DeviceProfile, ReadsNestedSectionsAndTheServersValues) {
    DeviceProfile p = Parse(R"({
        "name": "phone",
        "mediation": {"interstitial": {"fill": 0.25, "latency": 3}, "reward": {"timing": "afterClose", "delay": 1.5}},
        "remoteConfig": {"values": {"ads_interval": 45, "banner_enabled": false, "greeting": "hi"}},
        "adNetwork": {"nativeContent": {"failingRegistrations": ["icon"]}}
    })");
    EXPECT_EQ(p.name, "phone");
    EXPECT_EQ(p.mediation.interstitial.fill, 0.25);
    EXPECT_EQ(p.mediation.interstitial.latency, 3);
    EXPECT_EQ(p.mediation.rewarded.fill, 1.0) << "the other formats keep their defaults";
    EXPECT_EQ(p.mediation.reward.delay, 1.5);
    // Server values are kept as text whatever their JSON kind: the number 45 becomes "45" and
    // false becomes "false", while a string is stored without its quotes. at() throws on a missing
    // key, so a dropped value fails here.
    EXPECT_EQ(p.remoteConfig.values.at("ads_interval"), "45");
    EXPECT_EQ(p.remoteConfig.values.at("banner_enabled"), "false");
    EXPECT_EQ(p.remoteConfig.values.at("greeting"), "hi");
    EXPECT_EQ(p.adNetwork.nativeContent.failingRegistrations, std::vector<std::string>{"icon"});
}

struct BadProfile {
    const char* name;
    const char* json;
    // A dotted path from the root, with an index for an array element, as in
    // failingRegistrations[0]. It is looked for as a substring of the message.
    const char* field;  // the error names it
    // GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it
    // a failure would show the struct as raw bytes.
    friend void PrintTo(const BadProfile& c, std::ostream* os) { *os << c.name; }
};

class BadProfiles : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfiles, AreRefusedWithAnErrorNamingTheFileAndTheField) {
    // EXPECT_THROW would check only the type, and the message matters here too. An exception of
    // another type escapes the catch and GoogleTest reports it as a failure.
    try {
        Parse(GetParam().json);
        FAIL() << "accepted " << GetParam().json;
    } catch (const Engine::AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("phone.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

// Each row spoils one field and leaves the rest at its default, so the error can only be about
// that field. Misspelled keys are refused, not ignored, at the top level and in nested sections.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadProfiles,
    ::testing::Values(BadProfile{"WrongType", R"({"mediation": {"interstitial": {"fill": "all"}}})", "mediation.interstitial.fill"},
                      BadProfile{"UnknownTopField", R"({"mediaton": {}})", "mediaton"},
                      BadProfile{"UnknownNestedField", R"({"mediation": {"banner": {"fil": 0}}})", "mediation.banner.fil"},
                      BadProfile{"FillAboveOne", R"({"adNetwork": {"appOpen": {"fill": 1.5}}})", "adNetwork.appOpen.fill"},
                      BadProfile{"NegativeLatency", R"({"mediation": {"rewarded": {"latency": -1}}})", "mediation.rewarded.latency"},
                      BadProfile{"UnknownRewardTiming", R"({"mediation": {"reward": {"timing": "later"}}})", "mediation.reward.timing"},
                      BadProfile{"UnknownConsentForm", R"({"consent": {"form": "maybe"}})", "consent.form"},
                      BadProfile{"UnknownStatus", R"({"analytics": {"status": "Broken"}})", "analytics.status"},
                      BadProfile{"UnknownAnswer", R"({"notifications": {"answer": "sure"}})", "notifications.answer"},
                      BadProfile{"NoPendingFrame", R"({"notifications": {"pendingFrames": 0}})", "notifications.pendingFrames"},
                      BadProfile{"PriorityAboveFive", R"({"update": {"priority": 6}})", "update.priority"},
                      BadProfile{"UnknownUpdateError", R"({"update": {"error": "Oops"}})", "update.error"},
                      BadProfile{"UnknownReachability", R"({"reachability": "wifi"})", "reachability"},
                      BadProfile{"UnknownNativeAsset", R"({"adNetwork": {"nativeContent": {"failingRegistrations": ["logo"]}}})",
                                 "adNetwork.nativeContent.failingRegistrations[0]"},
                      BadProfile{"ValuesNotAnObject", R"({"remoteConfig": {"values": ["a"]}})", "remoteConfig.values"},
                      BadProfile{"ValueOfNoKind", R"({"remoteConfig": {"values": {"k": null}}})", "remoteConfig.values.k"}),
    ByName());

TEST(DeviceProfile, AProfileFileThatIsNotJsonIsRefused) {
    auto file = std::filesystem::temp_directory_path() / "mixstage-bad-profile.json";
    {
        // The inner scope destroys the stream, which flushes and closes the file before Load opens
        // it.
        std::ofstream out(file);
        out << "{ not json";
    }
    EXPECT_THROW(DeviceProfile::Load(file), Engine::AssetError);
    EXPECT_THROW(DeviceProfile::Load(file.string() + ".missing"), Engine::AssetError);
    // EXPECT_THROW does not return on failure, so the temporary file is removed even then.
    std::filesystem::remove(file);
}

TEST(DeviceProfile, TheExampleProfilesLoad) {
    // The macro has to be a string literal naming the source tree. directory_iterator throws when
    // the folder does not exist, which fails the test.
    std::filesystem::path folder = std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "profiles";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        DeviceProfile p;
        EXPECT_NO_THROW(p = DeviceProfile::Load(entry.path()));
        EXPECT_EQ(p.name, entry.path().stem().string()) << "a profile is named after its file";
        ++count;
    }
    // Without this check an empty folder would pass with nothing loaded.
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace Testing
