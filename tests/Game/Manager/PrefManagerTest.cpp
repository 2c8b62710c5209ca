/*
 * Checks PrefManager against the runtime's preference store: its defaults, the keys it writes, and
 * how it reads a stored integer as a flag. The fixture makes the manager together with a new
 * world, and creation alone publishes it in the static Global.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Game/Manager/PrefManager.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::GameObject;
using Game::Manager::PrefManager;

struct GamePrefs : ::testing::Test {
    TestWorld world;
    // Declared after the world, since creating an object needs the runtime in place.
    PrefManager& manager = GameObject::Create("PrefManager").AddComponent<PrefManager>();
};

TEST_F(GamePrefs, PublishesItselfAtCreationAndReadsTheDefaults) {
    EXPECT_EQ(PrefManager::Global.get(), &manager);
    EXPECT_EQ(PrefManager::Global->Level(), 1);
    EXPECT_FALSE(PrefManager::Global->FirstTimeOpen());

    auto& later = GameObject::Create("Later").AddComponent<PrefManager>();
    EXPECT_EQ(PrefManager::Global.get(), &later) << "the latest instance, with no duplicate check";
}

TEST_F(GamePrefs, LevelAndFirstOpenAreStoredUnderTheGamesKeys) {
    manager.SetLevel(7);
    EXPECT_EQ(world.runtime.prefs().GetInt("key_level"), 7);
    EXPECT_EQ(manager.Level(), 7);
    manager.SetFirstTimeOpen(true);
    EXPECT_EQ(world.runtime.prefs().GetInt("key_first_open"), 1);
    EXPECT_TRUE(manager.FirstTimeOpen());
    manager.SetFirstTimeOpen(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(world.runtime.prefs().GetInt("key_first_open", -1), 0);
    EXPECT_FALSE(manager.FirstTimeOpen());
}

TEST_F(GamePrefs, AnyNonZeroFirstOpenIsTrueHereWhileTheFramesBoolsWantOne) {
    // Neither value is 0 or 1, so the two readings part: not zero gives true for the first key,
    // equal to one gives false for the second.
    for (int stored : {2, -1}) {
        world.runtime.prefs().SetInt("key_first_open", stored);
        world.runtime.prefs().SetInt("setting_sound", stored);
        EXPECT_TRUE(manager.FirstTimeOpen()) << stored;
        EXPECT_FALSE(MainGame::Services::PreferenceService::Instance()->IsEnableSound()) << stored;
    }
}

}  // namespace
}  // namespace Testing
