// A world for tests of the lobby and the side screens: the lobby, the tutorial, the settings
// and the rate-me prompt as the game lays them out, in a host with a bare stage screen (a real
// InGameUI without a layout, so its Setup shows which theme it was given) and an idle
// countdown screen whose class is named AfkUI, as the lobby finds it; the game-wide holder and
// the preferences; the platform stand-ins on a 1080 × 1920 screen, with the remote values a
// test gives; and fakes of the ad facade, analytics, attribution, review and audio services
// that record what they are asked.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/PrefManager.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/LobbyUI/LobbyUI.h"
#include "Game/UI/LobbyUI/LobbyUIBuilder.h"
#include "Game/UI/LobbyUI/LobbyView.h"
#include "Game/UI/MasterUI.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/RateMeUI/RateMeUI.h"
#include "Game/UI/RateMeUI/RateMeUIBuilder.h"
#include "Game/UI/SettingUI/SettingUI.h"
#include "Game/UI/SettingUI/SettingUIBuilder.h"
#include "Game/UI/TutorialUI/TutorialUI.h"
#include "Game/UI/TutorialUI/TutorialUIBuilder.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/AttributionService/AttributionService.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "Platform/Device/Device.h"
#include "tests/Game/UI/InGameUI/StageWorld.h"

namespace Testing::Lobby {

using Game::UI::LobbyUI::LobbyUI;
using Stage::FakeAds;
using Stage::FakeAnalytics;
using Stage::Picture;

// The idle countdown as the lobby sees it: a modal screen whose class is named AfkUI.
class AfkUI : public Game::UI::ScreenUI {
    ENGINE_TYPE(AfkUI, Game::UI::ScreenUI, "Testing::Lobby::AfkUI")
};

class FakeAttribution : public Engine::Behaviour, public MainGame::Services::Interfaces::IAttributionService {
    ENGINE_TYPE(FakeAttribution, Engine::Behaviour, "Testing::Lobby::FakeAttribution")

public:
    std::vector<std::string> events;
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    bool IsAvailable() override { return true; }
    void LogEvent(const std::string& eventName, const MainGame::Services::AnalyticsConfigService::EventParams&) override {
        events.push_back(eventName);
    }
    void StartRevenueTracking() override {}
    void LogAdRevenue(const std::string&, MainGame::Services::AttributionService::AdRevenueSource, double, const std::string&,
                      const std::map<std::string, std::string>&) override {}
};

class FakeReview : public Engine::Behaviour, public MainGame::Services::RatingService::IAppReviewService {
    ENGINE_TYPE(FakeReview, Engine::Behaviour, "Testing::Lobby::FakeReview")

public:
    int storePages = 0;
    void RateAndReview(std::function<void()>) override {}
    void OpenStoreReview() override { ++storePages; }
};

// Keeps every call as a word: "PlayMusic:Lobby", "PlayMusic", "PauseMusic", "PlaySfx:ClickSound".
class FakeAudio : public Engine::Behaviour, public MainGame::Services::Interfaces::IAudioService {
    ENGINE_TYPE(FakeAudio, Engine::Behaviour, "Testing::Lobby::FakeAudio")

public:
    std::vector<std::string> calls;
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    void PlayMusic(MainGame::Services::MusicClipData clip) override {
        calls.push_back(clip == MainGame::Services::MusicClipData::Lobby ? "PlayMusic:Lobby" : "PlayMusic:other");
    }
    void PauseMusic() override { calls.push_back("PauseMusic"); }
    void PlayMusic() override { calls.push_back("PlayMusic"); }
    void SetMuteMusic(bool) override {}
    void PlaySfx(MainGame::Services::SoundFXData sound) override {
        calls.push_back(sound == MainGame::Services::SoundFXData::ClickSound ? "PlaySfx:ClickSound" : "PlaySfx:other");
    }
    void SetMuteSfx(bool) override {}
    void StopMusic() override { calls.push_back("StopMusic"); }
};

struct LobbyOptions {
    // Installed as the remote configuration's defaults before the lobby's first frame.
    std::map<std::string, Platform::RemoteConfig::DefaultValue> remote{};
    // How many chapter panels the lobby offers (the catalogue always has two themes).
    int panels = 2;
    Platform::DeviceProfile profile{};
};

class LobbyWorld : public TestWorld {
public:
    explicit LobbyWorld(LobbyOptions options = {}) : options_(std::move(options)) {
        runtime.app().screenWidth = 1080;
        runtime.app().screenHeight = 1920;
        // The collapsible banner's manager reads the deployment settings from here.
        runtime.resources().AddRoot(std::string(MIXSTAGE_SOURCE_DIR) + "/content/Resources");
        MainGame::Services::AdsService::AdService::ResetForTests();
        device = std::make_unique<Platform::Device>(runtime, options_.profile);
        if (!options_.remote.empty()) SetRemoteDefaults(options_.remote);

        ads = &Service<FakeAds>("Ads");
        MainGame::Services::AdsService::AdService::instance = ads;
        analytics = &Service<FakeAnalytics>("Analytics");
        MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance = analytics;
        attribution = &Service<FakeAttribution>("Attribution");
        MainGame::Services::AttributionService::AttributionService::instance = attribution;
        review = &Service<FakeReview>("Review");
        MainGame::Services::RatingService::InAppReviewService::instance = review;
        audio = &Service<FakeAudio>("Audio");
        MainGame::Services::AudioService::instance = audio;
        holder = &Engine::GameObject::Create("GameControl").AddComponent<Game::GameControl>();
        prefs = &Engine::GameObject::Create("PrefManager").AddComponent<Game::Manager::PrefManager>();
        PalloxLibs::ToastUI::ToastUIBuilder::Build();
        BuildHost();
    }

    ~LobbyWorld() {
        MainGame::Services::AdsService::AdService::instance.reset();
        MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance.reset();
        MainGame::Services::AttributionService::AttributionService::instance.reset();
        MainGame::Services::RatingService::InAppReviewService::instance.reset();
        MainGame::Services::AudioService::instance.reset();
        // The managers made with this device must not outlive it into the next test.
        MainGame::Services::AdsService::AdService::ResetForTests();
    }

    // A new host with new screens, as a reload of the menu scene makes: the old one goes at
    // the end of this frame, the new one shows the lobby at its first frame.
    void BuildHost() {
        if (host) Engine::Destroy(&host->gameObject());
        Game::UI::MasterUIBuilder hosts;
        hosts.AddScreen(Game::UI::LobbyUI::LobbyUIBuilder::MakeTemplate(MakeArt()));
        hosts.AddScreen<Game::UI::InGameUI::InGameUI>("InGameUI", false,
                                                      [themes = themes](Engine::GameObject&, Game::UI::InGameUI::InGameUI& s) { s.themeDataSO = themes; });
        hosts.AddScreen(Game::UI::TutorialUI::TutorialUIBuilder::MakeTemplate({Picture("item"), Picture("empty"), Picture("character"), Picture("mute")}));
        hosts.AddScreen(Game::UI::SettingUI::SettingUIBuilder::MakeTemplate({}));
        hosts.AddScreen(Game::UI::RateMeUI::RateMeUIBuilder::MakeTemplate());
        hosts.AddScreen<AfkUI>("AfkUI", true);
        host = &hosts.Build();
        lobby = host->Get<LobbyUI>();
        view = lobby->GetComponent<Game::LobbyView>();
        stage = host->Get<Game::UI::InGameUI::InGameUI>();
        tutorial = host->Get<Game::UI::TutorialUI::TutorialUI>();
        settings = host->Get<Game::UI::SettingUI::SettingUI>();
        rateMe = host->Get<Game::UI::RateMeUI::RateMeUI>();
        afk = host->Get<AfkUI>();
        Step();  // the host's first frame: the lobby
        Step();  // the lobby view's first frame
    }

    // Installs the remote configuration's defaults and runs frames until they are in.
    void SetRemoteDefaults(const std::map<std::string, Platform::RemoteConfig::DefaultValue>& values) {
        auto done = device->remoteConfig().SetDefaults(values);
        for (int guard = 0; !done.IsCompleted() && guard < 10000; ++guard) Step();
    }

    bool Shown(const Game::UI::ScreenUI* screen) const { return screen && screen->gameObject().activeSelf(); }
    Engine::GameObject& Object(const std::string& path) const {
        Engine::GameObject* o = runtime.FindByPathSuffix(path);
        if (!o) throw std::logic_error("no object matches " + path);
        return *o;
    }
    std::string toast() const {
        auto* t = PalloxLibs::ToastUI::ToastUIScript::Instance.get();
        return t && t->goContainer && t->goContainer->activeSelf() && t->txtContent ? t->txtContent->text : std::string();
    }
    // The theme the stage's tray was filled from last, by id; empty when never.
    std::string stageTheme() const { return stage->_themeData ? stage->_themeData->id : std::string(); }
    // The ad calls since the last call, as FakeAds words them.
    std::vector<std::string> TakeAdCalls() { return std::exchange(ads->calls, {}); }

    // A tap in the middle of the object: down, one frame, up, one frame; first, the frames
    // until the host's cover is gone, as it takes every touch while it shows.
    void Tap(const std::string& path) {
        for (int guard = 0; host->transition->gameObject().activeSelf() && guard < 10000; ++guard) Step();
        const Engine::Vec2 at = *Engine::ScreenCenterOf(Object(path));
        Engine::EventSystem::current().QueueDown(at);
        Step();
        Engine::EventSystem::current().QueueUp(at);
        Step();
    }

    std::unique_ptr<Platform::Device> device;
    std::shared_ptr<Game::Scriptable::ThemeDataSO> themes = MakeThemes();
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeAttribution* attribution = nullptr;
    FakeReview* review = nullptr;
    FakeAudio* audio = nullptr;
    Game::GameControl* holder = nullptr;
    Game::Manager::PrefManager* prefs = nullptr;
    Game::UI::MasterUI* host = nullptr;
    LobbyUI* lobby = nullptr;
    Game::LobbyView* view = nullptr;
    Game::UI::InGameUI::InGameUI* stage = nullptr;
    Game::UI::TutorialUI::TutorialUI* tutorial = nullptr;
    Game::UI::SettingUI::SettingUI* settings = nullptr;
    Game::UI::RateMeUI::RateMeUI* rateMe = nullptr;
    AfkUI* afk = nullptr;

private:
    template <class T>
    T& Service(const char* name) {
        auto& object = Engine::GameObject::Create(name);
        Engine::DontDestroyOnLoad(object);
        return object.AddComponent<T>();
    }
    static std::shared_ptr<Game::Scriptable::ThemeDataSO> MakeThemes() {
        auto catalogue = std::make_shared<Game::Scriptable::ThemeDataSO>();
        for (const char* id : {"1", "2"}) catalogue->listThemeData.push_back({id, std::make_shared<Game::Scriptable::MusicDataSO>()});
        return catalogue;
    }
    Game::UI::LobbyUI::LobbyArt MakeArt() const {
        Game::UI::LobbyUI::LobbyArt art;
        art.themes = themes;
        for (int chapter = 1; chapter <= options_.panels; ++chapter) {
            art.panels.push_back(Picture("Lobby/Theme" + std::to_string(chapter) + "/panel"));
            art.tiles.push_back(Picture("Lobby/Theme" + std::to_string(chapter) + "/tile"));
            art.names.push_back("Chapter " + std::to_string(chapter));
        }
        return art;
    }

    LobbyOptions options_;
};

}  // namespace Testing::Lobby
