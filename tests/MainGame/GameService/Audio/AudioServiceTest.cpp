// The audio service as the offline render hears it: the music channel's play, pause, stop and
// mute, effects that sound on top of each other, effects that leave the stage's own channels
// alone, and the clip tables' gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/GameService/Audio/BackgroundMusic.h"
#include "MainGame/Services/Preference/PreferenceService.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::GameObject;
using MainGame::Services::AudioService;
using MainGame::Services::MusicClipData;
using MainGame::Services::SoundFXData;

constexpr int kRate = 48000;

// A stereo clip whose frame i holds (i + 1) / 2^20 on both sides: a sample tells the clip
// frame it came from.
std::shared_ptr<AudioClip> Ramp(int frames, const std::string& name = "ramp") {
    std::vector<float> s;
    s.reserve(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(i + 1) / 1048576.0f;
        s.push_back(v);
        s.push_back(v);
    }
    return AudioClip::FromSamples(name, kRate, 2, std::move(s));
}

int64_t Index(float sample) { return std::llround(static_cast<double>(sample) * 1048576.0) - 1; }

// The same value on both sides for `seconds`: an effect whose level shows in the mix.
std::shared_ptr<AudioClip> Level(float value, double seconds, const std::string& name) {
    return AudioClip::FromSamples(name, kRate, 1, std::vector<float>(static_cast<size_t>(std::llround(seconds * kRate)), value));
}

// The service on offline sound, its channels at full volume so that samples read exactly.
struct Service {
    TestWorld world;
    Engine::OfflineAudioDevice* device = nullptr;
    AudioService* service = nullptr;

    Service() {
        auto mixer = std::make_shared<Engine::AudioMixer>();
        auto dev = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
        dev->Start();
        device = dev.get();
        world.runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(dev)));

        auto& root = GameObject::Create("AudioService", nullptr, false);
        auto& music = GameObject::Create("BgMusic", &root).AddComponent<AudioSource>();
        music.SetLoop(true);
        auto& effects = GameObject::Create("SoundFX", &root).AddComponent<AudioSource>();
        service = &root.AddComponent<AudioService>();
        service->bgMusic = &music;
        service->soundFX = &effects;
        for (size_t i = 0; i < std::size(MainGame::Services::kSoundFXMembers); ++i)
            service->soundClips.push_back(Level(1.0f / 64 * static_cast<float>(i + 1), 0.2, "sfx" + std::to_string(i)));
        for (size_t i = 0; i < std::size(MainGame::Services::kMusicClipMembers); ++i)
            service->musicClips.push_back(Ramp(96000, "music" + std::to_string(i)));
        root.SetActive(true);
    }

    AudioSource& music() const { return *service->bgMusic; }
    float Sample(int64_t frame) const { return device->samples()[static_cast<size_t>(frame * 2)]; }
    int64_t now() const { return device->framesRendered(); }
    int ramp() { return world.runtime.audio().mixer().rampFrames(); }
    // Runs one frame and returns the output frame at which what was asked before it is heard.
    int64_t Apply() {
        world.Step();
        return now();
    }
    // The clip frame heard at each output frame of [from, to) follows `expected(n)`.
    void ExpectMusic(int64_t from, int64_t to, const std::function<int64_t(int64_t)>& expected) const {
        ASSERT_LT(from, to);
        for (int64_t n = from; n < to; ++n) ASSERT_EQ(Index(Sample(n)), expected(n)) << "output frame " << n;
    }
};

TEST(AudioService, PublishesTheFirstInstanceUnderItsInterface) {
    Service s;
    EXPECT_EQ(AudioService::instance.get(), static_cast<MainGame::Services::Interfaces::IAudioService*>(s.service));
    Engine::Ref<GameObject> second = &GameObject::Create("AnotherAudioService");
    second->AddComponent<AudioService>();
    s.world.Step();
    EXPECT_FALSE(second) << "a second service removes its own object";
    EXPECT_EQ(AudioService::instance.get(), static_cast<MainGame::Services::Interfaces::IAudioService*>(s.service));
}

TEST(AudioService, PlayMusicPutsTheTrackOnTheMusicChannelFromItsBeginning) {
    Service s;
    s.world.StepFrames(3);
    s.service->PlayMusic(MusicClipData::InGame2);
    EXPECT_EQ(s.music().clip(), s.service->musicClips[2]);
    const int64_t start = s.Apply();
    s.world.StepFrames(20);
    s.ExpectMusic(start, s.now(), [start](int64_t n) { return n - start; });

    // Asked again for the same track while it plays: it starts over (once the old sound's
    // fade-out, a few ramps long, has passed).
    s.service->PlayMusic(MusicClipData::InGame2);
    const int64_t again = s.Apply();
    s.world.StepFrames(20);
    s.ExpectMusic(again + 4 * s.ramp(), s.now(), [again](int64_t n) { return n - again; });
    EXPECT_TRUE(s.world.Errors().empty());
}

struct Resumption {
    const char* name;
    bool stop;  // StopMusic instead of PauseMusic
};

class MusicResumes : public ::testing::TestWithParam<Resumption> {};

// After PauseMusic, PlayMusic() goes on from where the track was; after StopMusic it starts
// the track again from its beginning.
TEST_P(MusicResumes, FromWhereItPausedOrFromTheStartAfterAStop) {
    Service s;
    s.service->PlayMusic(MusicClipData::Lobby);
    const int64_t start = s.Apply();
    s.world.StepFrames(30);
    if (GetParam().stop) s.service->StopMusic();
    else s.service->PauseMusic();
    const int64_t held = s.Apply();
    s.world.StepFrames(40);
    s.ExpectMusic(held + s.ramp(), s.now(), [](int64_t) { return -1; });  // silence reads as frame -1
    EXPECT_FALSE(s.music().isPlaying());

    s.service->PlayMusic();
    const int64_t back = s.Apply();
    s.world.StepFrames(30);
    EXPECT_TRUE(s.music().isPlaying());
    const int64_t reached = held - start;
    if (GetParam().stop) s.ExpectMusic(back, s.now(), [back](int64_t n) { return n - back; });
    else s.ExpectMusic(back + s.ramp(), s.now(), [=](int64_t n) { return reached + (n - back); });
    EXPECT_TRUE(s.world.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Both, MusicResumes,
                         ::testing::Values(Resumption{"AfterPause", false}, Resumption{"AfterStop", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioService, PlayMusicLeavesAPlayingTrackWhereItIs) {
    Service s;
    s.service->PlayMusic(MusicClipData::Lobby);
    const int64_t start = s.Apply();
    s.world.StepFrames(10);
    s.service->PlayMusic();
    s.Apply();
    s.world.StepFrames(10);
    s.ExpectMusic(start, s.now(), [start](int64_t n) { return n - start; });
}

// Muted, the track runs on unheard; unmuted, it is heard at the position it reached meanwhile.
TEST(AudioService, UnmutedMusicIsHeardWhereTheTrackHasGotTo) {
    Service s;
    s.service->PlayMusic(MusicClipData::Lobby);
    const int64_t start = s.Apply();
    s.world.StepFrames(15);
    s.service->SetMuteMusic(true);
    const int64_t muted = s.Apply();
    s.world.StepFrames(30);
    s.ExpectMusic(muted + s.ramp(), s.now(), [](int64_t) { return -1; });
    EXPECT_TRUE(s.music().isPlaying());

    s.service->SetMuteMusic(false);
    const int64_t unmuted = s.Apply();
    s.world.StepFrames(15);
    s.ExpectMusic(unmuted + s.ramp(), s.now(), [start](int64_t n) { return n - start; });
}

struct Succession {
    const char* name;
    int framesBetween;
};

class EffectsInSuccession : public ::testing::TestWithParam<Succession> {};

// The second effect does not cut the first: from its start both are heard, added.
TEST_P(EffectsInSuccession, BothSound) {
    Service s;
    const float first = s.service->soundClips[static_cast<size_t>(SoundFXData::PopupOpen)]->samples()[0];
    const float second = s.service->soundClips[static_cast<size_t>(SoundFXData::ClickSound)]->samples()[0];
    s.service->PlaySfx(SoundFXData::PopupOpen);
    const int64_t one = s.Apply();
    s.world.StepFrames(GetParam().framesBetween);
    s.service->PlaySfx(SoundFXData::ClickSound);
    const int64_t two = s.Apply();
    s.world.StepFrames(3);
    for (int64_t n = one; n < two; ++n) ASSERT_EQ(s.Sample(n), first) << "output frame " << n;
    for (int64_t n = two; n < s.now(); ++n) ASSERT_EQ(s.Sample(n), first + second) << "output frame " << n;
}

INSTANTIATE_TEST_SUITE_P(Gaps, EffectsInSuccession,
                         ::testing::Values(Succession{"NextFrame", 0}, Succession{"ThreeFramesLater", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioService, TwoEffectsAskedInOneFrameSoundTogether) {
    Service s;
    s.service->PlaySfx(SoundFXData::Win);
    s.service->PlaySfx(SoundFXData::Win);
    const int64_t start = s.Apply();
    s.world.StepFrames(2);
    const float one = s.service->soundClips[static_cast<size_t>(SoundFXData::Win)]->samples()[0];
    for (int64_t n = start; n < s.now(); ++n) ASSERT_EQ(s.Sample(n), 2 * one) << "output frame " << n;
}

// The stage's loops play on channels of their own: an effect only adds its sound and never
// moves, cuts or restarts them.
TEST(AudioService, EffectsAddToTheMixWithoutShiftingAnotherChannel) {
    Service s;
    auto& stage = GameObject::Create("StageChannel").AddComponent<AudioSource>();
    stage.SetLoop(true);
    stage.SetClip(Ramp(4800, "stage_loop"));
    stage.Play();
    const int64_t start = s.Apply();
    s.world.StepFrames(5);
    s.service->PlaySfx(SoundFXData::CountDown);
    const int64_t effect = s.Apply();
    s.world.StepFrames(3);
    s.service->SetMuteSfx(true);
    s.service->PlaySfx(SoundFXData::LevelUp);  // muted: adds nothing, and the effect sounding goes on
    s.world.StepFrames(4);
    const float level = s.service->soundClips[static_cast<size_t>(SoundFXData::CountDown)]->samples()[0];
    const int64_t effectEnd = effect + s.service->soundClips[static_cast<size_t>(SoundFXData::CountDown)]->frameCount();
    ASSERT_LT(s.now(), effectEnd);
    for (int64_t n = start; n < s.now(); ++n) {
        const float heard = s.Sample(n) - (n >= effect ? level : 0.0f);
        ASSERT_EQ(Index(heard), (n - start) % 4800) << "output frame " << n;
    }
}

TEST(AudioService, AMutedEffectsChannelPlaysNothingUntilUnmuted) {
    Service s;
    s.service->SetMuteSfx(true);
    s.service->PlaySfx(SoundFXData::Lose);
    const int64_t muted = s.Apply();
    s.world.StepFrames(3);
    for (int64_t n = muted; n < s.now(); ++n) ASSERT_EQ(s.Sample(n), 0.0f);
    s.service->SetMuteSfx(false);
    s.service->PlaySfx(SoundFXData::Lose);
    const int64_t heard = s.Apply();
    s.world.StepFrames(3);
    EXPECT_EQ(s.Sample(heard + s.ramp()), s.service->soundClips[static_cast<size_t>(SoundFXData::Lose)]->samples()[0]);
}

struct Gap {
    const char* name;
    bool shortTable;  // the table ends before the member; else its entry is empty
};

class TableGaps : public ::testing::TestWithParam<Gap> {};

// A table authored short, or with an empty entry, silences that one sound with an error line
// naming it; the other sounds and the music go on.
TEST_P(TableGaps, SilenceThatSoundWithAnErrorNamingIt) {
    Service s;
    if (GetParam().shortTable) {
        s.service->soundClips.resize(static_cast<size_t>(SoundFXData::PopupClose));
        s.service->musicClips.resize(static_cast<size_t>(MusicClipData::LobbyHalloween));
    } else {
        s.service->soundClips[static_cast<size_t>(SoundFXData::PopupClose)] = nullptr;
        s.service->musicClips[static_cast<size_t>(MusicClipData::LobbyHalloween)] = nullptr;
    }
    s.service->PlaySfx(SoundFXData::PopupClose);
    s.service->PlayMusic(MusicClipData::LobbyHalloween);
    const int64_t asked = s.Apply();
    s.world.StepFrames(2);
    for (int64_t n = asked; n < s.now(); ++n) ASSERT_EQ(s.Sample(n), 0.0f);
    const auto errors = s.world.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("soundClips has no clip for PopupClose (17)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("musicClips has no clip for LobbyHalloween (7)"), std::string::npos) << errors[1];

    s.service->PlaySfx(SoundFXData::PopupOpen);
    const int64_t next = s.Apply();
    s.world.Step();
    EXPECT_EQ(s.Sample(next), s.service->soundClips[static_cast<size_t>(SoundFXData::PopupOpen)]->samples()[0]);
}

INSTANTIATE_TEST_SUITE_P(Both, TableGaps,
                         ::testing::Values(Gap{"ShortTable", true}, Gap{"EmptyEntry", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioService, AValueThatNamesNoMemberIsRefusedByNumber) {
    Service s;
    s.service->PlaySfx(static_cast<SoundFXData>(42));
    s.service->PlaySfx(static_cast<SoundFXData>(-1));
    const auto errors = s.world.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no clip for an unnamed value (42)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("(-1)"), std::string::npos) << errors[1];
}

TEST(AudioService, PlayMusicWithoutATrackOnTheChannelSaysSo) {
    Service s;
    s.service->PlayMusic();
    const auto errors = s.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlayMusic with no track on the music channel"), std::string::npos) << errors[0];
}

TEST(AudioService, EveryOperationWithoutItsChannelWritesAnErrorAndDoesNothingElse) {
    Service s;
    s.service->bgMusic = nullptr;
    s.service->soundFX = nullptr;
    s.service->PlayMusic(MusicClipData::Lobby);
    s.service->PauseMusic();
    s.service->PlayMusic();
    s.service->SetMuteMusic(true);
    s.service->PlaySfx(SoundFXData::ClickSound);
    s.service->SetMuteSfx(true);
    s.service->StopMusic();
    s.world.Step();
    const auto errors = s.world.Errors();
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_NE(errors[0].find("PlayMusic without a music channel"), std::string::npos) << errors[0];
    EXPECT_NE(errors[4].find("PlaySfx without an effects channel"), std::string::npos) << errors[4];
}

// A screen with music of its own (the lobby) plays its track while it shows; the stage that
// replaces it has none, so the track pauses and goes on when the lobby is back.
TEST(BackgroundMusic, PlaysWhileItsScreenShowsAndGoesOnWhereItPaused) {
    Service s;
    auto& lobby = GameObject::Create("Lobby", nullptr, false);
    lobby.AddComponent<MainGame::Services::BackgroundMusic>().track = MusicClipData::LobbyNoel;
    lobby.SetActive(true);
    EXPECT_EQ(s.music().clip(), s.service->musicClips[static_cast<size_t>(MusicClipData::LobbyNoel)]);
    const int64_t start = s.Apply();
    s.world.StepFrames(20);
    s.ExpectMusic(start, s.now(), [start](int64_t n) { return n - start; });

    lobby.SetActive(false);  // the stage is shown
    const int64_t stage = s.Apply();
    s.world.StepFrames(30);
    s.ExpectMusic(stage + s.ramp(), s.now(), [](int64_t) { return -1; });

    lobby.SetActive(true);
    const int64_t back = s.Apply();
    s.world.StepFrames(20);
    s.ExpectMusic(back + s.ramp(), s.now(), [=](int64_t n) { return (stage - start) + (n - back); });
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(BackgroundMusic, AMusicSwitchTurnedOffKeepsTheScreenQuiet) {
    Service s;
    MainGame::Services::PreferenceService::Instance()->SetEnableMMusic(false);
    auto& lobby = GameObject::Create("Lobby");
    lobby.AddComponent<MainGame::Services::BackgroundMusic>();
    const int64_t shown = s.Apply();
    s.world.StepFrames(10);
    EXPECT_FALSE(s.music().isPlaying());
    s.ExpectMusic(shown, s.now(), [](int64_t) { return -1; });
    lobby.SetActive(false);
    lobby.SetActive(true);
    s.world.Step();
    EXPECT_FALSE(s.music().isPlaying());
}

}  // namespace
}  // namespace Testing
