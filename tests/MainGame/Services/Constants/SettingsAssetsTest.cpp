// The authored settings assets: what the stand-ins need of them, and the deployment's keys kept
// to the asset and their SDK, out of the code, the log, the trace and every file the device
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Resources.h"
#include "MainGame/GameService/Tracking/GameTrackingService.h"
#include "MainGame/Services/AdsService/Tracking/AdTrackingService.h"
#include "MainGame/Services/Constants/RemoteConfigSetting.h"
#include "MainGame/Services/Constants/SDKConfigSetting.h"
#include "MainGame/Services/ServicesWorld.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using MainGame::Constants::RemoteConfigSetting;
using MainGame::Constants::SDKConfigSetting;

// The authored settings are checked for their form, for how they fit the start-up, and for where
// their keys may appear. AuthoredSdkSetting parses the asset straight from the source tree, so the
// searches use the current keys and follow when the asset changes. ReadText loads a file whole and
// in binary mode, and serves both the search through the device's data folder and the one through
// the source folders. Each search is paired with a check that there was something to search, since
// an empty one would pass unnoticed.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

SDKConfigSetting AuthoredSdkSetting() {
    return Engine::ParseDataAsset<SDKConfigSetting>(Engine::ReadJsonFile(AuthoredResources() / "SDKConfigSetting.json"), "SDKConfigSetting.json");
}

TEST(SettingsAssets, TheSdkSettingsAreWhatTheSdksAccept) {
    const SDKConfigSetting s = AuthoredSdkSetting();
    EXPECT_EQ(s.AttributionDevKey.size(), 22u);
    // The lambda takes unsigned char because std::isalnum is undefined for the negative values a
    // plain char can hold.
    EXPECT_TRUE(std::all_of(s.AttributionDevKey.begin(), s.AttributionDevKey.end(), [](unsigned char c) { return std::isalnum(c); }));
    EXPECT_EQ(s.MediationAppKey.size(), 9u);
    EXPECT_TRUE(std::all_of(s.MediationAppKey.begin(), s.MediationAppKey.end(), [](unsigned char c) { return std::isxdigit(c); }));
    for (const auto& id : {s.AppOpenAdUnitId, s.CollapsibleBannerAdUnitId, s.MRecBannerAdUnitId})
        EXPECT_TRUE(Platform::AdNetwork::ValidAdUnitId(id)) << id;
}

TEST(SettingsAssets, TheRemoteSettingsNameEveryFieldAndGameKeysOfTheirOwn) {
    const nlohmann::json file = Engine::ReadJsonFile(AuthoredResources() / "RemoteConfigSetting.json");
    // The raw JSON is asked, not the parsed setting: once parsed, a field left out could look the
    // same as one written with its default value.
    for (const char* field : {"BannerEnabled", "CollapsibleBannerEnabled", "MRecEnabled", "IntersEnabled", "RewardedEnabled", "ResumeAdsEnabled",
                              "AdsInterval", "CollapsibleBannerReloadTime", "MinFPSInters", "RatingPopup", "ShowOpenAdsAdNetwork",
                              "ShowOpenAdsAdNetworkFirstOpen", "EnableRemindNotification", "GameConfig"})
        EXPECT_TRUE(file.contains(field)) << field << ": the authored asset says what it wants rather than leaning on the code";
    // The start-up installs them all: no key of the game's own repeats a built-in one.
    ServicesWorld services;
    services.MakeAnalytics();
    // The defaults are installed asynchronously, so they are counted only after the journal
    // records their completion.
    ASSERT_TRUE(services.RunUntil([&] { return services->journal().Contains("remoteConfig.SetDefaultsCompleted"); }));
    EXPECT_TRUE(services.world.Exceptions().empty());
    const auto setting = Engine::ParseDataAsset<RemoteConfigSetting>(file, "RemoteConfigSetting.json");
    // Thirteen built-in defaults plus the game's own: with two keys in GameConfig the count has to
    // be 15, and a key lost on the way would leave it short.
    EXPECT_EQ(services->remoteConfig().defaults().size(), 13 + setting.GameConfig.size());
}

// Every kind of event and report, with the authored assets, on a device that keeps its files:
// none of the keys (nor the push token) may turn up anywhere but in the SDK that needs it.
TEST(SettingsAssets, TheKeysNeverReachTheLogTheTraceOrTheDevicesFiles) {
    const SDKConfigSetting s = AuthoredSdkSetting();
    // The two keys come from the asset, but the push token is written out here and has to equal
    // the one the test device hands out, or its search proves nothing.
    const std::vector<std::string> secrets{s.AttributionDevKey, s.MediationAppKey, "test-push-token"};

    TempFolder data;
    std::vector<std::string> trace;
    // The writer is global and holds trace by reference, so it has to be taken out before trace
    // goes out of scope. Setting it before the world is built also catches the lines of the
    // start-up and the closing.
    Engine::Trace::SetWriter([&](std::string_view kind, nlohmann::json fields) { trace.push_back(std::string(kind) + " " + fields.dump()); });
    {
        // The world lives only in this inner block, so its files are searched after it has closed,
        // including anything written while closing.
        ServicesWorld services(QuickProfile({{"ads_interval", "45"}}), data.path);
        services.MakeServicesAndWaitUntilReady();
        // A fatal failure inside a helper returns only from that helper; this check stops the test
        // as well.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(services.RunUntil([&] { return services->journal().Contains("messaging.TokenReceived"); }));
        services.analytics().SubscribeTopic("daily_reminder");
        auto& ads = MainGame::Services::AdsService::Tracking::AdTrackingService::Instance();
        ads.InterShow("QuitGame", "TestNetwork");
        ads.CountInterShow(1);
        Platform::AdNetwork::AdValue value{250'000, Platform::AdNetwork::Precision::Exact, "USD"};
        ads.OpenAdPaidEvent(&value);
        MainGame::GameService::Tracking::GameTrackingService::Instance().CompleteStage(1);
        services.attribution().LogEvent("with_values", {"k", "v"});
        services.Advance(1);
        // Events, revenues and the SDK's start must have happened, or the searches below would
        // pass for want of anything to find.
        ASSERT_FALSE(services.analyticsEvents().empty());
        ASSERT_FALSE(services.revenues().empty());
        ASSERT_TRUE(services->journal().Contains("attribution.Init"));

        for (const auto& secret : secrets) {
            for (const auto& line : services.world.logSink().Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            for (const auto& line : trace) EXPECT_EQ(line.find(secret), std::string::npos) << line;
            for (const auto& line : services->journal().Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    Engine::Trace::SetWriter(nullptr);
    EXPECT_FALSE(trace.empty());
    ASSERT_TRUE(fs::exists(data.path / "analytics.jsonl"));
    // Regular files are read whatever their extension, so a new kind of file on the device is
    // covered without a change here.
    for (const auto& entry : fs::recursive_directory_iterator(data.path)) {
        if (!entry.is_regular_file()) continue;
        const std::string text = ReadText(entry.path());
        for (const auto& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << entry.path();
    }
}

// The keys live in the authored asset only: no source file of the program holds one.
TEST(SettingsAssets, NoSourceFileHoldsTheKeys) {
    const SDKConfigSetting s = AuthoredSdkSetting();
    int files = 0;
    // Tests are not among the folders searched. A listed folder that does not exist is skipped,
    // which is why the files are counted and the total checked at the end.
    for (const char* folder : {"Engine", "Platform", "MainGame", "Game", "content", "App", "tools"}) {
        const fs::path root = fs::path(MIXSTAGE_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            const std::string text = ReadText(entry.path());
            EXPECT_EQ(text.find(s.AttributionDevKey), std::string::npos) << entry.path();
            EXPECT_EQ(text.find(s.MediationAppKey), std::string::npos) << entry.path();
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found";
}

}  // namespace
}  // namespace Testing
