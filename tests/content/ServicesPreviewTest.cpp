// The service templates as the start-up scene will use them, through the services preview: the
// loader copies them, the services publish themselves and start once, however often the scene
// loads, and the preview says how far they have come.
#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"
#include "MainGame/Services/Utils/SingletonLoader.h"
#include "Platform/Device/Device.h"
#include "content/Content.h"
#include "content/Preview/ServicesPreview.h"
#include "content/Services/ServiceTemplates.h"

namespace Testing {
namespace {

using AnalyticsService = MainGame::Services::AnalyticsConfigService::AnalyticsConfigService;
using AttributionService = MainGame::Services::AttributionService::AttributionService;

// The device is built from the world's runtime, so the world has to be declared before it. The
// constructor body runs after both members exist, which means the content is registered with the
// device already attached.
struct ServicesPreview : ::testing::Test {
    ContentWorld world;
    Platform::Device device{world.runtime};
    ServicesPreview() { Content::Register(world.runtime); }

    // A missing object and an object without a Text component both give "(none)". A wrong path
    // therefore shows up as a readable mismatch in the expectation instead of a null dereference.
    std::string TextOf(const char* path) {
        auto* object = world.runtime.FindByPathSuffix(path);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    void RunFor(double seconds) { world.AdvanceReal(seconds); }
};

TEST_F(ServicesPreview, TheTemplatesMakeServicesThatPublishThemselves) {
    // Created inactive, so that coreSingleton can be filled in before the loader gets to run.
    // SetActive(true) below is what sets it going.
    auto& loaderObject = Engine::GameObject::Create("Loader", nullptr, false);
    auto& loader = loaderObject.AddComponent<MainGame::Services::Utils::SingletonLoader>();
    loader.coreSingleton = {world.runtime.resources().Get<const Engine::TemplateDef>(Content::ServiceTemplates::kAttributionService),
                            world.runtime.resources().Get<const Engine::TemplateDef>(Content::ServiceTemplates::kAnalyticsConfigService)};
    // Stops here if a template was not found, so a wrong resource path is not mistaken for a
    // service that failed to publish itself.
    ASSERT_TRUE(loader.coreSingleton[0] && loader.coreSingleton[1]);
    loaderObject.SetActive(true);
    ASSERT_TRUE(AttributionService::instance);
    ASSERT_TRUE(AnalyticsService::instance);
    EXPECT_TRUE(device.journal().Contains("attribution.Init"));
    EXPECT_TRUE(device.journal().Contains("remoteConfig.SetDefaults"));
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(ServicesPreview, TheSceneStartsTheServicesOnceAndShowsHowFarTheyHaveCome) {
    ASSERT_TRUE(world.runtime.LoadScene(Content::kServicesPreviewScene));
    world.Step();
    world.Step();
    // Two steps after the load the services exist but have not finished. The texts are checked now
    // so that the change after two more seconds is seen to happen, not just its end state.
    EXPECT_EQ(TextOf("ServicesPreview/Remote"), "Remote values: not fetched yet");
    EXPECT_EQ(TextOf("ServicesPreview/Attribution"), "Attribution: starting");

    RunFor(2);
    EXPECT_EQ(TextOf("ServicesPreview/Remote"), "Remote values: fetched");
    EXPECT_EQ(TextOf("ServicesPreview/Attribution"), "Attribution: ready");

    // Loading it again copies the templates again; the copies find the first services alive.
    ASSERT_TRUE(world.runtime.LoadScene(Content::kServicesPreviewScene));
    world.Step();
    world.Step();
    // The journal runs on across both loads, so a count of one means that the second load added no
    // call of its own.
    EXPECT_EQ(device.journal().Count("attribution.Init"), 1u);
    EXPECT_EQ(device.journal().Count("remoteConfig.SetDefaults"), 1u);
    // Availability was reached during the first load's two seconds. Two steps after the second
    // load would be too soon for a fresh instance, going by the texts expected earlier.
    EXPECT_TRUE(AnalyticsService::instance->IsAvailable()) << "the first service kept its state";
    EXPECT_EQ(TextOf("ServicesPreview/Remote"), "Remote values: fetched");
}

}  // namespace
}  // namespace Testing
