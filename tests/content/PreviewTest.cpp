// The content preview, run as the program runs it: each chapter's scene plays all twelve loops
// of its theme together, started in one frame at one phase so the mix is their exact sum,
// and each character dances its "Anim" at its sound's phase, under its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "content/Preview/ArtPaths.h"
#include "content/Preview/Preview.h"

namespace Testing {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60;

struct Cell {
    Engine::GameObject* object;
    Engine::AudioSource* sound;
    Engine::Animator* animator;
    std::string name;
};

std::vector<Cell> CellsOf(Engine::Runtime& runtime) {
    std::vector<Cell> cells;
    Engine::GameObject* grid = runtime.FindByPathSuffix("Preview/Grid");
    if (!grid) return cells;
    for (int i = 0; i < grid->childCount(); ++i) {
        Engine::GameObject& cell = grid->GetChild(i);
        auto* character = cell.Find("Character");
        auto* label = cell.Find("Name") ? cell.Find("Name")->GetComponentInChildren<Engine::Text>() : nullptr;
        cells.push_back({&cell, cell.GetComponent<Engine::AudioSource>(), character ? character->GetComponent<Engine::Animator>() : nullptr,
                         label ? label->text : std::string()});
    }
    return cells;
}

struct PreviewRun : ::testing::Test {
    ContentWorld world;
    Engine::OfflineAudioDevice& device = world.RenderAudio();
    std::shared_ptr<Game::Scriptable::ThemeDataSO> catalogue;
    nlohmann::json manifest = SoundManifestJson();

    PreviewRun() {
        Content::RegisterPreview(world.runtime);
        catalogue = Engine::Resources::Load<Game::Scriptable::ThemeDataSO>(Content::ArtPaths::kThemeCatalogue);
    }

    // Where the sounds started: the output frame, and the clip frame they started from.
    struct Start {
        int64_t outputFrame = 0;
        int64_t clipFrame = 0;
    };

    // Loads the chapter's preview and steps until its sounds have started.
    Start Open(int chapter) {
        EXPECT_TRUE(world.runtime.LoadScene(Content::kPreviewScenes[chapter - 1]));
        for (int frame = 0; frame < 5; ++frame) {
            world.Step(kFrame);
            const auto cells = CellsOf(world.runtime);
            if (!cells.empty() && cells.front().sound && cells.front().sound->isPlaying()) {
                // At the phase of the game's clock in the frame they were started in...
                const double clock = world.runtime.time().time;
                const auto& clip = *cells.front().sound->clip();
                EXPECT_EQ(cells.front().sound->timeSamples(), std::llround(std::fmod(clock, clip.length()) * clip.sampleRate()));
                // ...and from output frame llround(T × rate), T the time of that frame.
                return {std::llround(world.runtime.time().unscaledTime * kRate), cells.front().sound->timeSamples()};
            }
        }
        ADD_FAILURE() << "the preview of chapter " << chapter << " started no sound";
        return {};
    }

    void ExpectTheme(int chapter, Start start) {
        const int64_t startFrame = start.outputFrame;
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(world.Errors());
        const auto& sounds = catalogue->listThemeData[static_cast<size_t>(chapter - 1)].musicData->listMusicData;
        const auto& names = manifest.at("themes")[static_cast<size_t>(chapter - 1)].at("sounds");
        const auto cells = CellsOf(world.runtime);
        ASSERT_EQ(cells.size(), sounds.size());
        const Engine::AudioSource& first = *cells.front().sound;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& cell = cells[i];
            SCOPED_TRACE(sounds[i].id);
            EXPECT_EQ(cell.object->name(), sounds[i].id);
            EXPECT_EQ(cell.name, names[i].at("name").get<std::string>());
            ASSERT_NE(cell.sound, nullptr);
            EXPECT_EQ(cell.sound->clip(), sounds[i].audioClip);
            EXPECT_TRUE(cell.sound->isPlaying());
            EXPECT_TRUE(cell.sound->loop());
            EXPECT_EQ(cell.sound->timeSamples(), first.timeSamples()) << "every loop at the same position";
            // The dance is where its sound is, within the frame it takes to be drawn.
            ASSERT_NE(cell.animator, nullptr);
            const auto state = cell.animator->GetCurrentStateInfo(0);
            EXPECT_TRUE(state.IsName("Anim"));
            const double danced = std::fmod(state.normalizedTime * state.length, state.length);
            const double played =
                std::fmod(static_cast<double>(device.framesRendered() - startFrame + start.clipFrame) / kRate, sounds[i].audioClip->length());
            EXPECT_NEAR(danced, played, kFrame + 1e-6);
        }

        // What was mixed since the start (once the fade-in of a start in mid-loop is over) is
        // the sum of the twelve loops from the phase they started at, to the last bits of a
        // float: all of them started at one output sample.
        const auto& out = device.samples();
        const int64_t rendered = device.framesRendered();
        ASSERT_GT(rendered - startFrame, kRate / 10);
        double worst = 0;
        for (int64_t f = startFrame + world.runtime.audio().mixer().rampFrames(); f < rendered; f += 7)
            for (int c = 0; c < 2; ++c) {
                double sum = 0;
                for (const auto& s : sounds) {
                    const auto& clip = *s.audioClip;
                    const int64_t at = (f - startFrame + start.clipFrame) % clip.frameCount();
                    sum += clip.samples()[static_cast<size_t>(at * clip.channels() + c % clip.channels())];
                }
                worst = std::max(worst, std::abs(sum - out[static_cast<size_t>(f * 2 + c)]));
            }
        EXPECT_LT(worst, 1e-5);
    }
};

TEST_F(PreviewRun, EachChapterPlaysItsTwelveLoopsInPhaseWithItsDancers) {
    const Start start1 = Open(1);
    world.AdvanceReal(1.3);  // past two beats
    ExpectTheme(1, start1);
    auto* heading = world.runtime.FindByPathSuffix("Preview/Title/Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetComponentInChildren<Engine::Text>()->text, "Chapter 1: Sunny Block Party");

    // Going on to the second chapter's preview ends the first one's sounds with its scene.
    const Start start2 = Open(2);
    world.AdvanceReal(0.7);
    ExpectTheme(2, start2);
    for (const Cell& cell : CellsOf(world.runtime)) EXPECT_EQ(cell.object->name().rfind("t2_", 0), 0u);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// Without its catalogue the preview still comes up, with the title and an error naming what is
// missing, and plays nothing.
TEST(PreviewWithoutContent, ShowsTheTitleAndNamesTheMissingCatalogue) {
    ContentWorld world(false);
    Content::RegisterPreview(world.runtime);
    ASSERT_TRUE(world.runtime.LoadScene("Preview1"));
    world.StepFrames(3);
    EXPECT_NE(world.runtime.FindByPathSuffix("Preview/Title"), nullptr);
    EXPECT_EQ(world.runtime.FindByPathSuffix("Preview/Grid"), nullptr);
    const auto errors = world.Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find("Catalogue/Themes") != std::string::npos; }))
        << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace Testing
