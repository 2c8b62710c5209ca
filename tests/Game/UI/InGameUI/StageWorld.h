// A world for tests of the stage: the stage screen as the game lays it out (InGameUIBuilder),
// with small art made in code (loops of a few seconds, named pictures, dances that are as long
// as their loops and idles that show the empty character), behind a lobby screen in a host, on
// the loop clock's seven channels, with the game-wide holder and the preferences, on a
// 1080 × 1920 screen (a canvas unit is a screen pixel). The ad facade and the analytics
// service are fakes that record what they are asked and answer as a test says; the banner
// managers, which the stage calls itself, are the real ones on the simulated device.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Sprite.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/InGameUI/InGameUIBuilder.h"
#include "Game/UI/InGameUI/InGameView.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "MainGame/Library/ToastUI/ToastUIBuilder.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "Platform/Device/Device.h"
#include "Support/TestWorld.h"

namespace Testing::Stage {

using Game::UI::InGameUI::CharacterSlot;
using Game::UI::InGameUI::InGameUI;
using Game::UI::InGameUI::MusicItem;
using MainGame::Services::AdsService::Manager::RewardedState;

// The lobby as the host sees it: a main screen whose class is named LobbyUI.
class LobbyUI : public Game::UI::ScreenUI {
    ENGINE_TYPE(LobbyUI, Game::UI::ScreenUI, "Testing::Stage::LobbyUI")
};

// The ad facade: records every call; answers interstitials at once unless told to hold them,
// and rewarded requests with `reward` (or holds them while it is none).
class FakeAds : public Engine::Behaviour, public MainGame::Services::AdsService::IAdService {
    ENGINE_TYPE(FakeAds, Engine::Behaviour, "Testing::Stage::FakeAds")

public:
    std::vector<std::string> calls;
    bool holdInterstitials = false;
    std::optional<RewardedState> reward = RewardedState::Completed;
    std::function<void()> heldInterstitial;
    std::function<void(RewardedState)> heldReward;

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    void InitAdService() override { calls.push_back("InitAdService"); }
    void LoadAds() override { calls.push_back("LoadAds"); }
    void DisplayBanner() override { calls.push_back("DisplayBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DisplayMRec() override { calls.push_back("DisplayMRec"); }
    void HideMRec() override { calls.push_back("HideMRec"); }
    bool IsBannerClicked() override { return false; }
    void ResetBannerClicked() override {}
    void ShowInter(const std::string& intersSource, std::function<void()> completeAction) override {
        calls.push_back("ShowInter:" + intersSource);
        if (holdInterstitials) heldInterstitial = std::move(completeAction);
        else completeAction();
    }
    bool IsAvailableInter() override { return true; }
    void DontShowResumeAds() override {}
    void ShowResumeAds() override {}
    bool IsAvailableRewarded() override { return true; }
    void ShowReward(const std::string& rewardedType, std::function<void(RewardedState)> rewardedAction) override {
        calls.push_back("ShowReward:" + rewardedType);
        if (reward) rewardedAction(*reward);
        else heldReward = std::move(rewardedAction);
    }
};

// The analytics service: keeps the names of the events sent.
class FakeAnalytics : public Engine::Behaviour, public MainGame::Services::Interfaces::IAnalyticsConfigService {
    ENGINE_TYPE(FakeAnalytics, Engine::Behaviour, "Testing::Stage::FakeAnalytics")

public:
    std::vector<std::string> events;

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    void LogEvent(const std::string& eventName, const MainGame::Services::AnalyticsConfigService::EventParams&) override {
        events.push_back(eventName);
    }
    bool IsAvailable() override { return true; }
    Platform::AsyncResult<> SubscribeTopic(const std::string&) override { return {}; }
    Platform::AsyncResult<> UnSubscribeTopic(const std::string&) override { return {}; }
};

// The interface sounds: counts the effects played.
class FakeAudio : public Engine::Behaviour, public MainGame::Services::Interfaces::IAudioService {
    ENGINE_TYPE(FakeAudio, Engine::Behaviour, "Testing::Stage::FakeAudio")

public:
    int clicks = 0;
    void PlayMusic(MainGame::Services::MusicClipData) override {}
    void PauseMusic() override {}
    void PlayMusic() override {}
    void SetMuteMusic(bool) override {}
    void PlaySfx(MainGame::Services::SoundFXData sound) override { clicks += sound == MainGame::Services::SoundFXData::ClickSound; }
    void SetMuteSfx(bool) override {}
    void StopMusic() override {}
};

// A named picture; every one is drawn from the same small file, for the tests that draw.
inline std::shared_ptr<Engine::Sprite> Picture(std::string name) {
    auto s = std::make_shared<Engine::Sprite>();
    s->name = std::move(name);
    s->file = std::string(MIXSTAGE_SOURCE_DIR) + "/Platform/Assets/TestAdIcon.svg";
    s->width = 300;
    s->height = 360;
    return s;
}

// What a world is made with.
struct StageOptions {
    bool withHolder = true;      // a GameControl in the scene
    bool withAds = true;         // a fake published as AdService::instance
    int soundsPerTheme = 12;     // fewer than the tray's items is a faulty catalogue
    float startTimeScale = 1;    // the time scale the scene is built at
};

class StageWorld : public TestWorld {
public:
    static constexpr int kRate = 48000;
    static constexpr int kSlots = Game::UI::InGameUI::InGameUIBuilder::kSlots;
    static constexpr int kItems = Game::UI::InGameUI::InGameUIBuilder::kItems;

    // The length of the loop of tray place `i`: three lengths, none dividing another's phase.
    static double LoopLength(int i) { return 2.0 + 0.5 * (i % 3); }

    explicit StageWorld(StageOptions options = {}) {
        // The ad managers live for the process; each world starts them afresh on its device.
        MainGame::Services::AdsService::AdService::ResetForTests();
        runtime.app().screenWidth = 1080;
        runtime.app().screenHeight = 1920;
        // The game's settings assets (the ad managers load the SDK settings by name).
        runtime.resources().AddRoot(std::string(MIXSTAGE_SOURCE_DIR) + "/content/Resources");
        device = std::make_unique<Platform::Device>(runtime);
        runtime.SetTimeScale(options.startTimeScale);
        MakeArt(options.soundsPerTheme);

        audioService = &Engine::GameObject::Create("AudioService").AddComponent<FakeAudio>();
        MainGame::Services::AudioService::instance = audioService;
        analytics = &Engine::GameObject::Create("Analytics").AddComponent<FakeAnalytics>();
        MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance = analytics;
        if (options.withAds) {
            ads = &Engine::GameObject::Create("Ads").AddComponent<FakeAds>();
            MainGame::Services::AdsService::AdService::instance = ads;
        } else {
            MainGame::Services::AdsService::AdService::instance.reset();
        }
        if (options.withHolder) holder = &Engine::GameObject::Create("GameControl").AddComponent<Game::GameControl>();
        prefs = &Engine::GameObject::Create("PrefManager").AddComponent<Game::Manager::PrefManager>();
        auto& clockObject = Engine::GameObject::Create("AudioControl");
        audio = &clockObject.AddComponent<Game::Manager::AudioControl>();
        for (int i = 0; i < kSlots; ++i) {
            auto& channel = Engine::GameObject::Create("Channel" + std::to_string(i), &clockObject).AddComponent<Engine::AudioSource>();
            channel.SetLoop(true);
            audio->audioSource.emplace_back(&channel);
        }
        Game::UI::MasterUIBuilder hosts;
        hosts.AddScreen<LobbyUI>("LobbyUI", false);
        hosts.AddScreen(Game::UI::InGameUI::InGameUIBuilder::MakeTemplate(art));
        host = &hosts.Build();
        stage = host->Get<InGameUI>();
        view = stage->GetComponent<Game::UI::InGameUI::InGameView>();
        PalloxLibs::ToastUI::ToastUIBuilder::Build();
        Step();  // the host's first frame: the lobby is shown
    }

    ~StageWorld() {
        MainGame::Services::AdsService::AdService::ResetForTests();  // while their device is there
        MainGame::Services::AdsService::AdService::instance.reset();
        MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance.reset();
        MainGame::Services::AudioService::instance.reset();
    }

    // As the lobby opens a chapter: the transition is asked for, and in the same frame the
    // tray is filled, the chapter set and the level counted; then the stage is shown.
    void OpenStage(int chapter) {
        host->ShowTransit<InGameUI>();
        stage->Setup(art.themes->listThemeData[static_cast<size_t>(chapter - 1)]);
        if (holder) holder->currentChapter = chapter;
        prefs->SetLevel(prefs->Level() + 1);
        AdvanceScaled(2 * Game::UI::MasterUI::kTransitFadeSeconds + 0.05);
    }

    // --- the stage's objects ---
    CharacterSlot& slot(int i) const { return *stage->characterSlotsItems.at(static_cast<size_t>(i)); }
    MusicItem& item(int i) const { return *stage->musicItems.at(static_cast<size_t>(i)); }
    Engine::AudioSource& channel(int i) const { return *audio->audioSource.at(static_cast<size_t>(i)); }
    Engine::GameObject& Object(const std::string& path) const {
        Engine::GameObject* o = runtime.FindByPathSuffix(path);
        if (!o) throw std::logic_error("no object matches " + path);
        return *o;
    }
    Engine::GameObject& volumePanel() const { return stage->volumeUI->gameObject(); }
    const Game::Scriptable::MusicData& sound(int chapter, int i) const {
        return art.themes->listThemeData[static_cast<size_t>(chapter - 1)].musicData->listMusicData.at(static_cast<size_t>(i));
    }
    std::string toast() const {
        auto* t = PalloxLibs::ToastUI::ToastUIScript::Instance.get();
        return t && t->goContainer && t->goContainer->activeSelf() && t->txtContent ? t->txtContent->text : std::string();
    }

    // --- the finger, in screen pixels; each sample is a frame of its own ---
    static Engine::Vec2 CentreOf(const Engine::GameObject& object) { return *Engine::ScreenCenterOf(object); }
    void Down(Engine::Vec2 at, double dt = kFrame) {
        Engine::EventSystem::current().QueueDown(at);
        Step(dt);
    }
    void Move(Engine::Vec2 to, double dt = kFrame) {
        Engine::EventSystem::current().QueueMove(to);
        Step(dt);
    }
    void Up(Engine::Vec2 at, double dt = kFrame) {
        Engine::EventSystem::current().QueueUp(at);
        Step(dt);
    }
    void Tap(const Engine::GameObject& object) {
        Down(CentreOf(object));
        Up(CentreOf(object));
    }
    // Down on one object, a few moves and up on the other.
    void Drag(const Engine::GameObject& from, const Engine::GameObject& to, int moves = 6) {
        const Engine::Vec2 a = CentreOf(from), b = CentreOf(to);
        Down(a);
        for (int i = 1; i <= moves; ++i) Move(a + (b - a) * (static_cast<float>(i) / static_cast<float>(moves)));
        Up(b);
    }
    // Drags tray item `i` onto slot `s`.
    void Give(int i, int s) { Drag(item(i).gameObject(), slot(s).gameObject()); }

    std::unique_ptr<Platform::Device> device;
    Game::UI::InGameUI::StageArt art;
    std::vector<std::shared_ptr<Engine::AnimatorController>> idleOfChapter;  // [chapter - 1], the same for every slot
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeAudio* audioService = nullptr;
    Game::GameControl* holder = nullptr;
    Game::Manager::PrefManager* prefs = nullptr;
    Game::Manager::AudioControl* audio = nullptr;
    Game::UI::MasterUI* host = nullptr;
    InGameUI* stage = nullptr;
    Game::UI::InGameUI::InGameView* view = nullptr;

private:
    void MakeArt(int soundsPerTheme) {
        art.themes = std::make_shared<Game::Scriptable::ThemeDataSO>();
        for (int chapter = 1; chapter <= 2; ++chapter) {
            auto sounds = std::make_shared<Game::Scriptable::MusicDataSO>();
            for (int i = 0; i < soundsPerTheme; ++i) {
                const std::string id = "t" + std::to_string(chapter) + "_s" + std::to_string(i);
                const double length = LoopLength(i);
                auto clip = Engine::AudioClip::FromSamples(id, kRate, 1, std::vector<float>(static_cast<size_t>(std::llround(length * kRate)), 0.01f));
                // The dance: its "Anim" as long as the loop; the picture's x is the time in it.
                Engine::AnimatorState dance{"Anim", length, true, 1, {}};
                dance.curves.push_back({"", Engine::AnimatedProperty::Position,
                                        {Engine::Keyframe::At(0, {0, 0, 0}), Engine::Keyframe::At(length, {static_cast<float>(length), 0, 0})}});
                sounds->listMusicData.push_back({id, clip, Picture("Characters/" + id), std::make_shared<Engine::AnimatorController>(id, std::vector{dance})});
            }
            art.themes->listThemeData.push_back({std::to_string(chapter), sounds});
            art.backgrounds.push_back(Picture("Stage/Theme" + std::to_string(chapter)));
            Engine::AnimatorState idle{"Idle", 2.6, true, 1, {}};
            idle.curves.push_back({"", Engine::AnimatedProperty::Sprite, {Engine::Keyframe::Frame(0, Picture("empty" + std::to_string(chapter)))}});
            idleOfChapter.push_back(std::make_shared<Engine::AnimatorController>("Idle" + std::to_string(chapter), std::vector{idle}));
        }
        for (int s = 0; s < kSlots; ++s) art.idle.push_back(idleOfChapter);
        for (int i = 0; i < kItems; ++i) art.trayIcons.push_back(Picture("place_" + std::to_string(i)));
        art.muteIcon = Picture("mute");
    }
};

}  // namespace Testing::Stage
