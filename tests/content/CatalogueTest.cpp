// The game's theme catalogue as the engine loads it: two themes in chapter order, each with
// the twelve generated loops in tray order, and for every sound its clip, its picture and a
// dance whose state "Anim" lasts exactly as long as the clip, so the slot's phase rule keeps
// picture and sound together.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ContentWorld.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "content/Preview/ArtPaths.h"

namespace Testing {
namespace {

using Game::Scriptable::MusicData;
using Game::Scriptable::ThemeDataSO;

constexpr int kTrayPlaces = 12;  // the stage's sound items

TEST(ContentCatalogue, HoldsBothThemesWithTheGeneratedLoopsInTrayOrder) {
    ContentWorld world;
    const auto catalogue = Engine::Resources::Load<ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
    const nlohmann::json manifest = SoundManifestJson();
    const auto& themes = manifest.at("themes");
    ASSERT_EQ(catalogue->listThemeData.size(), themes.size());
    ASSERT_EQ(catalogue->listThemeData.size(), 2u);

    std::set<std::string> pictures, dances;
    for (size_t t = 0; t < themes.size(); ++t) {
        const auto& theme = catalogue->listThemeData[t];
        SCOPED_TRACE("chapter " + std::to_string(t + 1));
        EXPECT_EQ(theme.id, themes[t].at("id").get<std::string>());
        EXPECT_EQ(catalogue->GetThemeDataById(theme.id), &theme);
        ASSERT_NE(theme.musicData, nullptr);
        const auto& sounds = theme.musicData->listMusicData;
        const auto& expected = themes[t].at("sounds");
        ASSERT_EQ(sounds.size(), expected.size());
        ASSERT_GE(sounds.size(), static_cast<size_t>(kTrayPlaces));
        for (size_t i = 0; i < sounds.size(); ++i) {
            const MusicData& sound = sounds[i];
            SCOPED_TRACE(sound.id);
            EXPECT_EQ(sound.id, expected[i].at("id").get<std::string>()) << "tray place " << i;
            // Identifiers are unique, so the lookup finds each sound itself.
            EXPECT_EQ(theme.musicData->GetMusicData(sound.id), &sound);
            ASSERT_NE(sound.audioClip, nullptr);
            EXPECT_EQ(sound.audioClip->name(), sound.id);
            ASSERT_NE(sound.iconCharacter, nullptr);
            EXPECT_GT(sound.iconCharacter->width, 0);
            EXPECT_TRUE(pictures.insert(sound.iconCharacter->name).second) << "a picture shared with another sound";
            ASSERT_NE(sound.animatorController, nullptr);
            EXPECT_TRUE(dances.insert(sound.animatorController->name()).second) << "a dance shared with another sound";
        }
    }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// What a character slot does when it takes a sound: set the controller, read the length of
// the state it is in, and play "Anim" on layer 0 from the clip's phase over that length.
TEST(ContentCatalogue, EveryDanceHasAnAnimStateAsLongAsItsClip) {
    ContentWorld world;
    const auto catalogue = Engine::Resources::Load<ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
    // Like a slot's character: an image the dance swaps pictures on, and the animator.
    auto& character = Engine::GameObject::CreateWith<Engine::RectTransform>("Character");
    character.AddComponent<Engine::Image>();
    auto& animator = character.AddComponent<Engine::Animator>();
    for (const auto& theme : catalogue->listThemeData) {
        ASSERT_NE(theme.musicData, nullptr);
        for (const MusicData& sound : theme.musicData->listMusicData) {
            SCOPED_TRACE(sound.id);
            ASSERT_NE(sound.animatorController, nullptr);
            ASSERT_NE(sound.audioClip, nullptr);
            const double clip = sound.audioClip->length();
            EXPECT_DOUBLE_EQ(clip, 5.0);  // two bars at 96 beats per minute

            animator.SetController(sound.animatorController);
            const Engine::AnimatorStateInfo entered = animator.GetCurrentStateInfo(0);
            EXPECT_EQ(entered.name, "Anim");
            EXPECT_NEAR(entered.length, clip, 1e-6);
            const int anim = sound.animatorController->FindState("Anim");
            ASSERT_GE(anim, 0);
            EXPECT_DOUBLE_EQ(sound.animatorController->states()[static_cast<size_t>(anim)].length, clip);
            EXPECT_TRUE(sound.animatorController->states()[static_cast<size_t>(anim)].loop);

            // Started at a phase of 3.125 s, the dance is 3.125 s into its state.
            animator.Play("Anim", 0, 3.125 / entered.length);
            const Engine::AnimatorStateInfo playing = animator.GetCurrentStateInfo(0);
            EXPECT_TRUE(playing.IsName("Anim"));
            EXPECT_NEAR(playing.normalizedTime * playing.length, 3.125, 1e-6);
        }
    }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// The catalogue's lookups on the real data: an identifier of the other theme, or one in
// another case, finds nothing.
TEST(ContentCatalogue, LookupsFindOnlyExactIdentifiersOfTheirOwnCatalogue) {
    ContentWorld world;
    const auto catalogue = Engine::Resources::Load<ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
    ASSERT_EQ(catalogue->listThemeData.size(), 2u);
    const auto& first = *catalogue->listThemeData[0].musicData;
    const auto& second = *catalogue->listThemeData[1].musicData;
    struct Case {
        const Game::Scriptable::MusicDataSO* in;
        std::string id;
        bool found;
    };
    const Case cases[] = {
        {&first, "t1_kick_clap", true}, {&first, "t2_kick_snare", false}, {&second, "t2_kick_snare", true},
        {&second, "t1_kick_clap", false}, {&first, "T1_KICK_CLAP", false}, {&first, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const MusicData* found = c.in->GetMusicData(c.id);
        EXPECT_EQ(found != nullptr, c.found);
        if (found) {
            EXPECT_EQ(found->id, c.id);
        }
    }
    EXPECT_EQ(catalogue->GetThemeDataById("3"), nullptr);
    EXPECT_EQ(catalogue->GetThemeDataById("Theme1"), nullptr);
}

}  // namespace
}  // namespace Testing
