// The audio service's template and the generated sounds it plays: one clip per member, the
// game's interface sounds each with a clip of its own and the others sharing the neutral blip,
// the lobby track held on a looping music channel apart from the effects channel; one-shots
// that start and end at silence and stay soft; a music loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "ContentWorld.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Services/Utils/SingletonLoader.h"
#include "content/Services/AudioServiceTemplate.h"

namespace Testing {
namespace {

using MainGame::Services::MusicClipData;
using MainGame::Services::SoundFXData;

double Peak(const Engine::AudioClip& clip) {
    double peak = 0;
    for (const float s : clip.samples()) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double Dbfs(double gain) { return 20.0 * std::log10(std::max(gain, 1e-10)); }

// As the start-up scene has it: the loader lists the template, and that is all.
TEST(AudioServiceTemplate, HoldsAClipForEveryMemberOnTwoChannelsOfItsOwn) {
    ContentWorld world;
    Content::RegisterAudioServiceTemplate(world.runtime);
    auto tmpl = Engine::Resources::Load<const Engine::TemplateDef>(Content::kAudioServiceTemplate);
    ASSERT_NE(tmpl, nullptr);
    auto& startUp = Engine::GameObject::Create("StartUp", nullptr, false);
    startUp.AddComponent<MainGame::Services::Utils::SingletonLoader>().gameSingleton.push_back(tmpl);
    startUp.SetActive(true);
    auto* service = dynamic_cast<MainGame::Services::AudioService*>(MainGame::Services::AudioService::instance.get());
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());

    ASSERT_NE(service->bgMusic.get(), nullptr);
    ASSERT_NE(service->soundFX.get(), nullptr);
    EXPECT_NE(service->bgMusic.get(), service->soundFX.get()) << "music and effects on separate audio sources";
    EXPECT_TRUE(service->bgMusic->loop());
    EXPECT_FALSE(service->soundFX->loop());
    EXPECT_FLOAT_EQ(service->bgMusic->volume(), Content::kMusicVolume);
    EXPECT_FLOAT_EQ(service->soundFX->volume(), Content::kEffectsVolume);
    EXPECT_LT(Content::kMusicVolume, Content::kEffectsVolume);

    ASSERT_EQ(service->soundClips.size(), std::size(MainGame::Services::kSoundFXMembers));
    ASSERT_EQ(service->musicClips.size(), std::size(MainGame::Services::kMusicClipMembers));
    for (SoundFXData member : MainGame::Services::kSoundFXMembers)
        ASSERT_NE(service->soundClips[static_cast<size_t>(member)], nullptr) << MainGame::Services::ToString(member);
    for (MusicClipData member : MainGame::Services::kMusicClipMembers)
        ASSERT_NE(service->musicClips[static_cast<size_t>(member)], nullptr) << MainGame::Services::ToString(member);

    // The sounds the game's screens play are their own; the rest share one neutral clip.
    const std::set<SoundFXData> own{SoundFXData::ClickSound, SoundFXData::CountDown, SoundFXData::LevelUp,
                                    SoundFXData::Win,        SoundFXData::Lose,      SoundFXData::GoldCount,
                                    SoundFXData::PopupOpen,  SoundFXData::PopupClose};
    std::map<const Engine::AudioClip*, int> uses;
    for (const auto& clip : service->soundClips) ++uses[clip.get()];
    const Engine::AudioClip* neutral = nullptr;
    for (SoundFXData member : MainGame::Services::kSoundFXMembers) {
        const Engine::AudioClip* clip = service->soundClips[static_cast<size_t>(member)].get();
        SCOPED_TRACE(std::string(MainGame::Services::ToString(member)));
        if (own.count(member)) {
            EXPECT_EQ(uses[clip], 1) << "a clip of its own";
            continue;
        }
        if (!neutral) neutral = clip;
        EXPECT_EQ(clip, neutral);
        EXPECT_EQ(clip->name(), "blip");
    }
    EXPECT_EQ(service->soundClips[static_cast<size_t>(SoundFXData::ClickSound)]->name(), "click");

    // The lobby's track waits on the music channel; nothing plays until a screen asks for it.
    EXPECT_EQ(service->bgMusic->clip(), service->musicClips[static_cast<size_t>(MusicClipData::Lobby)]);
    EXPECT_FALSE(service->bgMusic->isPlaying());
}

TEST(InterfaceSounds, StartAndEndAtSilenceAndStaySoft) {
    const nlohmann::json manifest = SoundManifestJson();
    ASSERT_TRUE(manifest.contains("interface"));
    ASSERT_GE(manifest["interface"].size(), 9u);
    for (const auto& entry : manifest["interface"]) {
        const std::string id = entry.at("id");
        SCOPED_TRACE(id);
        auto clip = Engine::AudioClip::LoadFile(GeneratedResources() / entry.at("file").get<std::string>());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), 48000);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frameCount(), entry.at("frames").get<int64_t>());
        EXPECT_LT(clip->length(), 3.5) << "an interface sound is short";
        const auto s = clip->samples();
        EXPECT_EQ(s[0], 0.0f);
        EXPECT_EQ(s[1], 0.0f);
        EXPECT_EQ(s[s.size() - 2], 0.0f);
        EXPECT_EQ(s[s.size() - 1], 0.0f);
        const double peak = Dbfs(Peak(*clip));
        EXPECT_LE(peak, -10.0) << "soft beside the stage's loops";
        EXPECT_GE(peak, -20.0) << "but heard";
    }
}

TEST(InterfaceSounds, TheClickIsOverInAFewHundredthsOfASecond) {
    auto clip = Engine::AudioClip::LoadFile(GeneratedResources() / "Sounds" / "Interface" / "click.wav");
    ASSERT_NE(clip, nullptr);
    const auto s = clip->samples();
    const size_t body = 48000 * 2 * 6 / 100;  // the first 60 ms
    double early = 0, late = 0;
    for (size_t i = 0; i < s.size(); ++i) (i < body ? early : late) += static_cast<double>(s[i]) * s[i];
    EXPECT_GT(early, 20 * late) << "what follows the first 60 ms is only a breath of room";
}

// The track loops on the music channel: its last frame joins its first as smoothly as any two
// frames inside it, and it stays well below the effects' level.
TEST(LobbyMusic, LoopsWithoutASeamAndStaysQuiet) {
    const nlohmann::json manifest = SoundManifestJson();
    ASSERT_TRUE(manifest.contains("music"));
    ASSERT_EQ(manifest["music"].size(), 1u);
    const auto& entry = manifest["music"][0];
    auto clip = Engine::AudioClip::LoadFile(GeneratedResources() / entry.at("file").get<std::string>());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "lobby");
    EXPECT_EQ(clip->frameCount(), entry.at("loop_frames").get<int64_t>());
    const int64_t beat = 48000 * 60 / entry.at("beats_per_minute").get<int64_t>();
    EXPECT_EQ(clip->frameCount(), beat * 4 * entry.at("bars").get<int64_t>()) << "whole bars";
    EXPECT_GE(clip->length(), 20.0) << "long enough not to tire";

    const auto s = clip->samples();
    const int64_t frames = clip->frameCount();
    double largestStep = 0;
    for (int64_t i = 1; i < frames; ++i)
        for (int c = 0; c < 2; ++c)
            largestStep = std::max(largestStep, static_cast<double>(std::fabs(s[i * 2 + c] - s[(i - 1) * 2 + c])));
    for (int c = 0; c < 2; ++c) {
        const double seam = std::fabs(s[static_cast<size_t>(c)] - s[static_cast<size_t>((frames - 1) * 2 + c)]);
        EXPECT_LE(seam, largestStep) << "channel " << c;
    }
    EXPECT_LE(Dbfs(Peak(*clip)), -6.0);
    EXPECT_LE(Dbfs(Peak(*clip) * Content::kMusicVolume), -15.0) << "as the music channel plays it";
}

}  // namespace
}  // namespace Testing
