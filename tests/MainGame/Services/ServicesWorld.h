// A simulated device with the analytics and attribution services on it, created as the
// start-up scene's loader creates them, reading the content's authored settings assets (or a
// test's own, placed in front of them). Tests read what the stand-ins accepted.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Trace.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"
#include "Platform/DeviceFixture.h"

namespace Testing {

inline std::filesystem::path AuthoredResources() { return std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources"; }

// A device on which the platforms answer quickly; the fetch brings `server`.
inline Platform::DeviceProfile QuickProfile(std::map<std::string, std::string> server = {}) {
    Platform::DeviceProfile p;
    p.remoteConfig.values = std::move(server);
    return p;
}

class ServicesWorld : public DeviceWorld {
public:
    using AnalyticsService = MainGame::Services::AnalyticsConfigService::AnalyticsConfigService;
    using AttributionService = MainGame::Services::AttributionService::AttributionService;

    // `assets`: a folder searched before the content's resources (a test's own settings);
    // `withContent` false leaves the content's resources out.
    explicit ServicesWorld(Platform::DeviceProfile profile = QuickProfile(), std::filesystem::path dataFolder = {},
                           std::filesystem::path assets = {}, bool withContent = true)
        : DeviceWorld(std::move(profile), std::move(dataFolder)) {
        if (!assets.empty()) world.runtime.resources().AddRoot(assets);
        if (withContent) world.runtime.resources().AddRoot(AuthoredResources());
    }
    ~ServicesWorld() { Engine::Trace::SetWriter(nullptr); }

    AnalyticsService& MakeAnalytics() { return Engine::GameObject::Create("AnalyticsConfigService").AddComponent<AnalyticsService>(); }
    AttributionService& MakeAttribution() { return Engine::GameObject::Create("AttributionService").AddComponent<AttributionService>(); }
    // As the loader's lists have them: attribution first, so that it exists before any event.
    void MakeServices() {
        MakeAttribution();
        MakeAnalytics();
    }

    MainGame::Services::Interfaces::IAnalyticsConfigService& analytics() { return *AnalyticsService::instance; }
    MainGame::Services::Interfaces::IAttributionService& attribution() { return *AttributionService::instance; }

    // Until the remote values are in and attribution is initialised, with its revenue
    // connector started as the ad facade starts it.
    void MakeServicesAndWaitUntilReady() {
        MakeServices();
        ASSERT_TRUE(RunUntil([&] { return analytics().IsAvailable() && attribution().IsAvailable(); }, 10)) << JournalText();
        attribution().StartRevenueTracking();
    }

    // The events the stand-ins accepted.
    const std::vector<Platform::Analytics::LoggedEvent>& analyticsEvents() { return device->analytics().loggedEvents(); }
    const std::vector<Platform::Attribution::SentEvent>& attributionEvents() { return device->attribution().sentEvents(); }
    const std::vector<Platform::Attribution::RevenueRecord>& revenues() { return device->attribution().revenues(); }

    bool LogContains(const std::string& text) { return world.logSink().Contains(text); }
};

// A test with one services world: the default one, made at first use, or one with the test's
// own device or assets, made first (one runtime lives at a time).
struct ServicesTest : ::testing::Test {
    std::optional<ServicesWorld> world_;
    ServicesWorld& Make(Platform::DeviceProfile profile = QuickProfile(), std::filesystem::path assets = {}, bool withContent = true) {
        world_.emplace(std::move(profile), std::filesystem::path(), std::move(assets), withContent);
        return *world_;
    }
    ServicesWorld& services() {
        if (!world_) Make();
        return *world_;
    }
};

// Writes a settings asset of a test's own into `folder`, as the content's would be read.
inline void WriteAsset(const std::filesystem::path& folder, const std::string& name, const nlohmann::json& asset) {
    std::ofstream(folder / (name + ".json")) << asset.dump(2);
}

}  // namespace Testing
