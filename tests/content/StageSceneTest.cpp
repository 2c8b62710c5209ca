// The menu scene and the stage previews as the content builds them: the objects that
// docs/objects.md promises are there, and each preview opens its chapter the way the lobby does.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/MasterUI.h"
#include "Platform/Device/Device.h"
#include "content/Stage/Stage.h"

namespace Testing {
namespace {

// The paths of the objects in the first column of the tables of the mixing stage's section of
// docs/objects.md, a range
// "`A0` … `A6`" giving each of its ends, a letter placeholder (`CharacterSlotN/Image`,
// `Tray/GroupG`) taken as 0.
std::vector<std::string> DocumentedPaths() {
    std::ifstream in(std::string(MIXSTAGE_SOURCE_DIR) + "/docs/objects.md");
    std::string line;
    std::vector<std::string> paths;
    bool inTable = false, inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## The mixing stage";
        if (!inSection) continue;
        if (line.rfind("| Path", 0) == 0) {
            inTable = true;
            continue;
        }
        if (line.rfind("|", 0) != 0) {
            inTable = false;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        static const std::regex quoted("`([^`]+)`");
        for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it) {
            std::string path = (*it)[1];
            for (const char* placeholder : {"SlotN", "GroupG"}) {
                const std::string p = placeholder;
                if (auto at = path.find(p); at != std::string::npos) path.replace(at + p.size() - 1, 1, "0");
            }
            paths.push_back(path);
        }
    }
    return paths;
}

struct StageScene : ::testing::Test {
    ContentWorld world;
    Platform::Device device{world.runtime};

    StageScene() { Content::RegisterStage(world.runtime); }
    void Open(const char* scene) {
        ASSERT_TRUE(world.runtime.LoadScene(scene));
        world.StepFrames(40);
    }
};

TEST_F(StageScene, HoldsEveryObjectTheObjectsPageNames) {
    Open(Content::kStagePreviewScenes[0]);
    const auto paths = DocumentedPaths();
    ASSERT_GT(paths.size(), 20u) << "the page's tables were read";
    for (const auto& path : paths) EXPECT_NE(world.runtime.FindByPathSuffix(path), nullptr) << path;
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(StageScene, EachPreviewOpensItsChapterAsTheLobbyWould) {
    for (int chapter : {1, 2}) {
        SCOPED_TRACE(chapter);
        const int level = world.runtime.prefs().GetInt("key_level", 1);
        Open(Content::kStagePreviewScenes[chapter - 1]);
        ASSERT_NE(Game::GameControl::Global.get(), nullptr);
        EXPECT_EQ(Game::GameControl::Global->currentChapter, chapter);
        EXPECT_EQ(world.runtime.prefs().GetInt("key_level", 1), level + 1);
        auto* stage = Game::UI::MasterUI::Global->Get<Game::UI::InGameUI::InGameUI>();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->gameObject().activeInHierarchy());
        EXPECT_EQ(stage->bg->sprite->name, "Stage/Theme" + std::to_string(chapter) + "/background");
        const auto& sounds = stage->themeDataSO->listThemeData[static_cast<size_t>(chapter - 1)].musicData->listMusicData;
        for (size_t i = 0; i < stage->musicItems.size(); ++i) EXPECT_EQ(stage->musicItems[i]->_data->id, sounds[i].id) << i;
        // Each character on its own idle, the empty character of the chapter on it.
        std::set<const Engine::AnimatorController*> idles;
        for (const auto& slot : stage->characterSlotsItems) {
            idles.insert(slot->animator->runtimeAnimatorController().get());
            EXPECT_EQ(slot->image->sprite->name, "Characters/Theme" + std::to_string(chapter) + "/empty");
        }
        EXPECT_EQ(idles.size(), 7u);
        ASSERT_EQ(Game::Manager::AudioControl::Global->audioSource.size(), 7u);
        for (const auto& channel : Game::Manager::AudioControl::Global->audioSource) EXPECT_TRUE(channel->loop());
    }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(StageScene, TheMenuSceneShowsTheStageEmptyUntilTheLobbyFillsIt) {
    Open(Content::kMenuScene);
    auto* stage = Game::UI::MasterUI::Global->Get<Game::UI::InGameUI::InGameUI>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Game::GameControl::Global->currentChapter, 1);
    for (const auto& item : stage->musicItems) EXPECT_FALSE(item->_data);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

}  // namespace
}  // namespace Testing
