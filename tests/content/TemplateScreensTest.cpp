// The template screens' scene as the content builds it: every object the objects page names
// for it is there, and entering it again with the services running copies none of them twice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "MainGame/Library/ScreenManager/ScreenManager.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/UI/TemplateScreens.h"
#include "Platform/Device/Device.h"
#include "content/Content.h"
#include "content/ContentWorld.h"

namespace Testing {
namespace {

// The first column of the objects page's "Template screens" table.
std::vector<std::string> DocumentedPaths() {
    // Built from the source directory, so the working directory of the test run does not matter.
    // If the page cannot be opened the loop ends at once and the list is empty, which the caller's
    // size check turns into a failure.
    std::ifstream page(std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "docs" / "objects.md");
    std::vector<std::string> paths;
    std::string line;
    bool inSection = false;
    while (std::getline(page, line)) {
        // Each "## " heading switches the section on or off, so reading stops at the next one. A
        // "### " heading does not match the prefix and leaves the state as it is.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Template screens";
        // Rows whose first cell opens with a backtick hold paths. Table headings, separator rows
        // and prose are skipped.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const size_t end = line.find('`', 3);
        // The path starts after the three characters "| `". In "| `Shop/Title` |" the closing
        // backtick is at 13, so ten characters are taken from position 3.
        paths.push_back(line.substr(3, end - 3));
    }
    return paths;
}

struct TemplateScene : ::testing::Test {
    ContentWorld world;
    Platform::Device device{world.runtime};
    TemplateScene() {
        MainGame::Services::AdsService::AdService::ResetForTests();
        Content::Register(world.runtime);
    }
    ~TemplateScene() override { MainGame::Services::AdsService::AdService::ResetForTests(); }
    // Enters through Open(), as the game code does, and then steps so that the objects the scene
    // creates have had their first frames.
    void Enter() {
        ASSERT_TRUE(MainGame::UI::TemplateScreens::Open());
        world.Step();
        world.StepFrames(5);
    }
    // Dereferences the static instance, so call it only after Enter() has brought the scene up.
    ScreenMgr::ScreenManager& manager() { return *ScreenMgr::ScreenManager::Instance; }
    // Looks at root objects alone. A second copy of a service would stand beside the first as
    // another root and raise the count to 2.
    int Count(const std::string& name) {
        int n = 0;
        for (Engine::GameObject* root : world.runtime.Roots()) n += root->name() == name;
        return n;
    }
};

TEST_F(TemplateScene, HoldsEveryObjectTheObjectsPageNames) {
    const std::vector<std::string> paths = DocumentedPaths();
    ASSERT_GT(paths.size(), 40u) << "the page's section is read";
    Enter();
    // The documented paths include objects of these screens, so all six are requested before any
    // path is looked up.
    for (const char* key : {"GameWinScreen", "GameLoseScreen", "ShopScreen", "RateMeDialog", "SettingDialog", "SimplePopup"}) manager().Show(key);
    // Show requests are worked off over several frames. The limit of 600 steps keeps a manager
    // that never settles from hanging the run, and the missing objects are then reported by the
    // loop below.
    for (int i = 0; i < 600 && (manager().queuedCount() > 0 || manager().isRunningRoutine()); ++i) world.Step();
    for (const std::string& path : paths) EXPECT_NE(world.runtime.FindByPathSuffix(path), nullptr) << path;
    EXPECT_TRUE(world.Exceptions().empty()) << world.Exceptions().front();
}

TEST_F(TemplateScene, EnteredAgainItKeepsTheServicesItFoundRunning) {
    Enter();
    auto* ads = MainGame::Services::AdsService::AdService::instance.get();
    auto* toast = PalloxLibs::ToastUI::ToastUIScript::Instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(toast, nullptr);
    world.AdvanceReal(3);  // the ads are asked for once the analytics service is up
    EXPECT_TRUE(device.journal().Contains("mediation.Init"));
    // Loads the scene by name a second time while the services from the first entry are still
    // alive.
    world.runtime.LoadScene(MainGame::UI::TemplateScreens::kSceneName);
    world.Step();
    world.StepFrames(5);
    EXPECT_EQ(MainGame::Services::AdsService::AdService::instance.get(), ads);
    EXPECT_EQ(PalloxLibs::ToastUI::ToastUIScript::Instance.get(), toast);
    for (const char* service : {"AdService", "AudioService", "ToastUI"}) EXPECT_EQ(Count(service), 1) << service;
    // The check before the reload showed that the call had been made, so exactly one entry now
    // means the second entry did not repeat it.
    EXPECT_EQ(device.journal().Find("mediation.Init").size(), 1u) << "the SDK is initialised once";
    for (const std::string& e : world.Errors()) EXPECT_EQ(e.find("FrameServicesStart"), std::string::npos) << e;
}

}  // namespace
}  // namespace Testing
