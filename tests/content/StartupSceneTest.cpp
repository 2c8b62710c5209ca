/*
 * Checks that the start-up scene brings up its services and loading screen, and that it leads to
 * the menu scene. The fixture registers the content and resets the ad managers before and after
 * each test, since their state is static and would otherwise reach the next one. Load opens the
 * scene and takes one step, after which the tests read the services through their static pointers.
 * Loading a second time must leave those same objects in place, which is checked by comparing
 * addresses and by counting calls in the device's journal.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/UI/LoadingScreen.h"
#include "Platform/Device/Device.h"
#include "content/Content.h"
#include "content/Startup/StartupScene.h"
#include "content/ContentWorld.h"
#include "content/ObjectsPage.h"

namespace Testing {
namespace {

using MainGame::Services::RatingService::InAppReviewService;
using MainGame::UI::LoadingScreen;

struct StartupContent : ::testing::Test {
    ContentWorld world;
    Platform::Device device{world.runtime};
    // The ad managers live for the process; each test starts them afresh.
    StartupContent() {
        MainGame::Services::AdsService::AdService::ResetForTests();
        Content::Register(world.runtime);
    }
    // The destructor body runs before the members are destroyed, so the ad managers are reset
    // while the world and the device still exist.
    ~StartupContent() override { MainGame::Services::AdsService::AdService::ResetForTests(); }
    void Load() {
        ASSERT_TRUE(world.runtime.LoadScene(Content::kStartupScene));
        world.Step();
    }
};

TEST_F(StartupContent, EveryServiceTheLoaderListsIsARegisteredTemplate) {
    // Spans give the two lists one common type, so a single loop can go through both even if the
    // arrays differ in length.
    for (auto list : {std::span<const std::string_view>(Content::kCoreServiceTemplates), std::span<const std::string_view>(Content::kGameServiceTemplates)})
        for (std::string_view path : list) EXPECT_TRUE(Engine::Resources::Load<const Engine::TemplateDef>(path)) << path;
    Load();
    // Only errors that mention a missing template count here. Anything else that is logged during
    // the load does not fail this test.
    for (const std::string& e : world.Errors()) EXPECT_EQ(e.find("no template"), std::string::npos) << e;
}

TEST_F(StartupContent, BringsUpTheServicesThatSurviveIntoTheMenuScene) {
    Load();
    ASSERT_TRUE(InAppReviewService::instance);
    ASSERT_TRUE(LoadingScreen::Global);
    LoadingScreen& screen = *LoadingScreen::Global;
    // Scenes are compared by address. The screen has to belong to the persistent scene, because it
    // must outlive the start-up scene when the menu is loaded.
    EXPECT_EQ(&screen.gameObject().scene(), &world.runtime.persistentScene());
    EXPECT_EQ(screen.menuScene, Content::kStartupMenuScene);
    ASSERT_TRUE(screen.loadingSlider);
    EXPECT_EQ(screen.loadingSlider->gameObject().Path(), "LoadingScreen/Footer/Bar/Slider");
    EXPECT_FALSE(screen.loadingSlider->interactable) << "the player cannot drag the progress";
    EXPECT_EQ(screen.loadingSlider->value(), 0);
    // The loader stays behind with its scene.
    EXPECT_NE(world.runtime.FindByPathSuffix("SingletonLoader"), nullptr);
    EXPECT_EQ(&world.runtime.FindByPathSuffix("SingletonLoader")->scene(), &world.runtime.activeScene());
}

TEST_F(StartupContent, EveryPictureOfTheLoadingScreenIsFound) {
    Load();
    int pictures = 0;
    for (Engine::Image* image : LoadingScreen::Global->gameObject().GetComponentsInChildren<Engine::Image>(true)) {
        const std::string& name = image->gameObject().name();
        // The name is tested first, so the parent of a "Background" image is never asked for.
        // Every other image under the screen needs a parent for the second test to work.
        if (name == "Background" || image->gameObject().parent()->name() == "Cast") {
            EXPECT_TRUE(image->sprite) << image->gameObject().Path();
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 4) << "the background and three characters";
}

TEST_F(StartupContent, LoadedAgainKeepsTheServicesOfTheFirstLoad) {
    Load();
    // Plain pointers, kept just to compare identity after the second load. A rebuilt service would
    // be published at another address.
    LoadingScreen* screen = LoadingScreen::Global.get();
    auto* review = InAppReviewService::instance.get();
    Load();
    world.Step();
    EXPECT_EQ(LoadingScreen::Global.get(), screen);
    EXPECT_EQ(InAppReviewService::instance.get(), review);
    // The count covers both loads, so a second service that started before giving way to the first
    // would be noticed here even though the pointers match.
    EXPECT_EQ(device.journal().Count("consent.RequestInfoUpdate"), 1u);
    EXPECT_EQ(device.journal().Count("review.ReviewClient.RequestFlow"), 1u);
}

TEST_F(StartupContent, HoldsEveryObjectTheObjectsPageNamesForIt) {
    Load();
    // Copied out by value, because the collection returned by the call is a temporary that is gone
    // at the end of this statement.
    const auto paths = DocumentedPathsBySection()[kStartupSection];
    ASSERT_GT(paths.size(), 5u) << "the page's start-up tables were read";
    for (const auto& path : paths) EXPECT_NE(world.runtime.FindByPathSuffix(path), nullptr) << path;
}

TEST_F(StartupContent, StartUpLandsInTheMenuSceneOnItsLobby) {
    // Two constants name the menu scene, one for start-up and one for the stage content. Their
    // characters are compared, not their addresses, so the two cannot drift apart unnoticed.
    EXPECT_STREQ(Content::kStartupMenuScene, Content::kMenuScene);
    Load();
    ASSERT_TRUE(world.runtime.LoadScene(Content::kStartupMenuScene));
    world.StepFrames(2);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), Content::kMenuScene);
    Engine::GameObject* lobby = world.runtime.FindByPathSuffix("LobbyUI");
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->activeInHierarchy());
    EXPECT_FALSE(world.runtime.FindByPathSuffix("InGameUI")->activeInHierarchy());
}

}  // namespace
}  // namespace Testing
