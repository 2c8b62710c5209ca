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
#include "ObjectsPage.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Engine/UI/RawImage.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/SettingUI/SettingUI.h"
#include "Platform/Device/Device.h"
#include "content/Services/AudioServiceTemplate.h"
#include "content/Stage/Stage.h"

namespace Testing {
namespace {

// Every path the objects page gives for the menu scene: its mixing stage's, its lobby's and its
// guards'.
std::vector<std::string> MenuScenePaths() {
    // An empty section is recorded as a failure but does not end the loop, so one run names every
    // section that came back empty.
    auto sections = DocumentedPathsBySection();
    std::vector<std::string> paths;
    for (const char* section : {kStageSection, kLobbySection, kGuardsSection}) {
        EXPECT_FALSE(sections[section].empty()) << "the page has a section '" << section << "'";
        paths.insert(paths.end(), sections[section].begin(), sections[section].end());
    }
    return paths;
}

// Registers the stage and the audio template directly, not through Content::Register, so these
// tests run without the start-up services. The world comes before the device because the device is
// built from its runtime.
struct StageScene : ::testing::Test {
    ContentWorld world;
    Platform::Device device{world.runtime};

    // With the audio service's template, which a menu scene opened without start-up copies:
    // the lobby's music and the buttons' clicks have their channels.
    StageScene() {
        Content::RegisterAudioServiceTemplate(world.runtime);
        Content::RegisterStage(world.runtime);
    }
    // ASSERT_TRUE returns from this helper alone. If the scene does not load, the frames are
    // skipped but the calling test goes on, which is why the tests check the pointers they fetch
    // afterwards. The forty frames give the scene time to build and settle before anything is
    // looked up.
    void Open(const char* scene) {
        ASSERT_TRUE(world.runtime.LoadScene(scene));
        world.StepFrames(40);
    }
};

TEST_F(StageScene, HoldsEveryObjectTheObjectsPageNames) {
    Open(Content::kStagePreviewScenes[0]);
    const auto paths = MenuScenePaths();
    // Guards the loop below, which would pass without checking anything if the page gave no paths.
    ASSERT_GT(paths.size(), 20u) << "the page's tables were read";
    for (const auto& path : paths) EXPECT_NE(world.runtime.FindByPathSuffix(path), nullptr) << path;
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// Both chapters are opened in one world, one after the other, so the second opening also has to
// replace what the first one left in the shared globals and preferences.
TEST_F(StageScene, EachPreviewOpensItsChapterAsTheLobbyWould) {
    for (int chapter : {1, 2}) {
        SCOPED_TRACE(chapter);
        // Read before the scene opens, because opening a preview raises the stored level by one.
        // With nothing stored the first pass reads 1 and expects 2, and the second pass then reads
        // 2 and expects 3.
        const int level = world.runtime.prefs().GetInt("key_level", 1);
        // Chapters count from 1 and the array from 0, so chapter 2 opens entry 1. The theme list
        // further down is indexed the same way.
        Open(Content::kStagePreviewScenes[chapter - 1]);
        ASSERT_NE(Game::GameControl::Global.get(), nullptr);
        EXPECT_EQ(Game::GameControl::Global->currentChapter, chapter);
        EXPECT_EQ(world.runtime.prefs().GetInt("key_level", 1), level + 1);
        auto* stage = Game::UI::MasterUI::Global->Get<Game::UI::InGameUI::InGameUI>();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->gameObject().activeInHierarchy());
        // The sprite name carries the chapter number, so a stage that kept the previous chapter's
        // background fails here. For chapter 2 the name has to be "Stage/Theme2/background".
        EXPECT_EQ(stage->bg->sprite->name, "Stage/Theme" + std::to_string(chapter) + "/background");
        const auto& sounds = stage->themeDataSO->listThemeData[static_cast<size_t>(chapter - 1)].musicData->listMusicData;
        // Compared position by position, so the right sounds in a different order fail too. The
        // index is streamed to show which item differs.
        for (size_t i = 0; i < stage->musicItems.size(); ++i) EXPECT_EQ(stage->musicItems[i]->_data->id, sounds[i].id) << i;
        // Each character on its own idle, the empty character of the chapter on it.
        std::set<const Engine::AnimatorController*> idles;
        // A set of controller pointers keeps one entry for slots that share a controller. Reaching
        // seven entries therefore takes seven slots with different controllers. Two characters on
        // the same idle would leave six.
        for (const auto& slot : stage->characterSlotsItems) {
            idles.insert(slot->animator->runtimeAnimatorController().get());
            EXPECT_EQ(slot->image->sprite->name, "Characters/Theme" + std::to_string(chapter) + "/empty");
        }
        EXPECT_EQ(idles.size(), 7u);
        // The exact count is asserted first, because the loop over the channels would pass on an
        // empty list.
        ASSERT_EQ(Game::Manager::AudioControl::Global->audioSource.size(), 7u);
        for (const auto& channel : Game::Manager::AudioControl::Global->audioSource) EXPECT_TRUE(channel->loop());
    }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(StageScene, TheMenuSceneShowsTheLobbyWithTheStageEmptyBehindIt) {
    Open(Content::kMenuScene);
    auto* stage = Game::UI::MasterUI::Global->Get<Game::UI::InGameUI::InGameUI>();
    ASSERT_NE(stage, nullptr);
    // The stage's own flag is checked here, not its state in the hierarchy, so it has to be
    // switched off itself and not merely hidden by an inactive parent. The lobby below is checked
    // the other way round, as its parents must be active too.
    EXPECT_FALSE(stage->gameObject().activeSelf());
    ASSERT_NE(world.runtime.FindByPathSuffix("LobbyUI"), nullptr);
    EXPECT_TRUE(world.runtime.FindByPathSuffix("LobbyUI")->activeInHierarchy());
    EXPECT_EQ(Game::GameControl::Global->currentChapter, 1);
    // Opening a preview gives these items their sounds. In the menu no chapter has been opened, so
    // none of them may hold data, although currentChapter already reads 1.
    for (const auto& item : stage->musicItems) EXPECT_FALSE(item->_data);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(StageScene, TheLobbyAndItsScreensFindEveryPictureAndShareTheGamesStoreLink) {
    Open(Content::kMenuScene);
    for (int chapter : {1, 2}) {
        const std::string n = std::to_string(chapter);
        // The object's name and the sprite's name are built from the same number, so a panel
        // showing the other chapter's picture is caught.
        auto* panel = world.runtime.FindByPathSuffix("Carousel/Content/Chapter" + n)->GetComponent<Engine::Image>();
        ASSERT_TRUE(panel && panel->sprite) << chapter;
        EXPECT_EQ(panel->sprite->name, "Lobby/Theme" + n + "/panel");
    }
    auto* background = world.runtime.FindByPathSuffix("LobbyUI/Background")->GetComponent<Engine::RawImage>();
    ASSERT_TRUE(background && background->texture);
    EXPECT_EQ(background->texture->name, "Lobby/Theme1/tile");
    int pictures = 0;
    for (Engine::Image* image : world.runtime.FindByPathSuffix("TutorialUI")->GetComponentsInChildren<Engine::Image>(true)) {
        const std::string& name = image->gameObject().name();
        // The tutorial holds other images as well, and those are passed over. The names are
        // matched exactly, so renaming one of these objects takes it out of the check and the
        // count of seven below then fails.
        if (name != "Item" && name != "Character" && name != "MuteIcon") continue;
        // A sprite can be present and still name no file, so both are checked. The object's path
        // is printed to tell apart pictures that share a name.
        EXPECT_TRUE(image->sprite && !image->sprite->file.empty()) << image->gameObject().Path();
        ++pictures;
    }
    EXPECT_EQ(pictures, 7) << "the pictures of the four steps";
    auto* settings = world.runtime.FindByPathSuffix("SettingUI")->GetComponent<Game::UI::SettingUI::SettingUI>();
    ASSERT_NE(settings, nullptr);
    // The whole text is compared, including the line break between the message and the link.
    EXPECT_EQ(settings->ShareText(), "Check out MixStage!\nhttps://play.google.com/store/apps/details?id=com.mixstage.game");
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

}  // namespace
}  // namespace Testing
