// A world for the frame's template screens: a scene "Templates" with the game and UI managers
// and a screen manager whose registry holds small layouts of the six screens and the message
// popup, the toast, and fakes of the ad facade, the audio service and the review service that
// note every call and let the test answer the ads. The fakes and the toast survive the reloads
// the screens ask for; the scene counts its builds, so a reload can be seen.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "MainGame/Controllers/GameManager.h"
#include "MainGame/Controllers/UIManager.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Library/ScreenManager/Screens/SimplePopup.h"
#include "MainGame/Library/ScreenManager/ScreenWorld.h"
#include "MainGame/Library/ToastUI/ToastUIBuilder.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "MainGame/Services/AdsService/AdService.h"
#include "MainGame/Services/RatingService/InAppReviewService.h"
#include "MainGame/UI/Dialog/RateMeDialog.h"
#include "MainGame/UI/Dialog/SettingDialog.h"
#include "MainGame/UI/GameLoseScreen.h"
#include "MainGame/UI/GameWinScreen.h"
#include "MainGame/UI/LobbyScreen.h"
#include "MainGame/UI/ShopScreen.h"
#include "Platform/DeviceFixture.h"

namespace Testing {

using RewardedState = MainGame::Services::AdsService::Manager::RewardedState;

// The ad facade: notes each call ("ShowInter GameWin"); interstitial completions and rewarded
// outcomes wait until the test answers them, as the player behind a full-screen ad.
class RecordingAds : public Engine::Behaviour, public MainGame::Services::AdsService::IAdService {
    ENGINE_TYPE(RecordingAds, Engine::Behaviour, "Testing::RecordingAds")

public:
    // Entries stand in the order of the calls. ShowInter and ShowReward add a space and their
    // argument, so a test has to name the whole string: after ShowInter("GameWin", ...) the count
    // of "ShowInter GameWin" is 1 and that of "ShowInter" is 0.
    std::vector<std::string> calls;
    // One waiting completion for each ShowInter not yet closed; nothing runs them but CloseInter.
    std::vector<std::function<void()>> interCompletions;
    std::vector<std::function<void(RewardedState)>> rewardedOutcomes;

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // Plays the player closing the interstitial and answers the newest request first. At least one
    // must be waiting, since back() on an empty vector is undefined.
    void CloseInter() {
        // The completion is copied out and popped before it runs, because it may ask for another
        // ad. That pushes onto this same vector, which could move or destroy a function still
        // running inside it.
        auto done = interCompletions.back();
        interCompletions.pop_back();
        done();
    }
    // Works as CloseInter does, with the outcome picked by the test. With rewards A and then B
    // waiting, the first answer goes to B and the second to A.
    void AnswerReward(RewardedState state) {
        auto outcome = rewardedOutcomes.back();
        rewardedOutcomes.pop_back();
        outcome(state);
    }

    void InitAdService() override { calls.push_back("InitAdService"); }
    void LoadAds() override { calls.push_back("LoadAds"); }
    void DisplayBanner() override { calls.push_back("DisplayBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DisplayMRec() override { calls.push_back("DisplayMRec"); }
    void HideMRec() override { calls.push_back("HideMRec"); }
    // The banner click and availability queries answer a constant and leave no entry, so code that
    // polls them does not fill up the calls list.
    bool IsBannerClicked() override { return false; }
    void ResetBannerClicked() override {}
    // The completion is stored as it comes. An empty one would throw std::bad_function_call once
    // CloseInter runs it.
    void ShowInter(const std::string& source, std::function<void()> completeAction) override {
        calls.push_back("ShowInter " + source);
        interCompletions.push_back(std::move(completeAction));
    }
    // Callers that ask first are told an ad is ready, here and in IsAvailableRewarded, so they go
    // on to the show call and its callback.
    bool IsAvailableInter() override { return true; }
    void DontShowResumeAds() override { calls.push_back("DontShowResumeAds"); }
    void ShowResumeAds() override { calls.push_back("ShowResumeAds"); }
    bool IsAvailableRewarded() override { return true; }
    void ShowReward(const std::string& type, std::function<void(RewardedState)> rewardedAction) override {
        calls.push_back("ShowReward " + type);
        rewardedOutcomes.push_back(std::move(rewardedAction));
    }
};

class RecordingAudio : public Engine::Behaviour, public MainGame::Services::Interfaces::IAudioService {
    ENGINE_TYPE(RecordingAudio, Engine::Behaviour, "Testing::RecordingAudio")

public:
    std::vector<std::string> calls;

    // The suffix tells this overload from the one without arguments, which notes plain
    // "PlayMusic". Which clip was asked for is not kept.
    void PlayMusic(MainGame::Services::MusicClipData) override { calls.push_back("PlayMusic track"); }
    void PauseMusic() override { calls.push_back("PauseMusic"); }
    void PlayMusic() override { calls.push_back("PlayMusic"); }
    // The flag becomes part of the entry, so a test can tell muting from unmuting by the text
    // alone.
    void SetMuteMusic(bool mute) override { calls.push_back(mute ? "SetMuteMusic true" : "SetMuteMusic false"); }
    void PlaySfx(MainGame::Services::SoundFXData) override { calls.push_back("PlaySfx"); }
    void SetMuteSfx(bool mute) override { calls.push_back(mute ? "SetMuteSfx true" : "SetMuteSfx false"); }
    void StopMusic() override { calls.push_back("StopMusic"); }
};

// The review service with a prepared request or without one (then the fallback runs).
class RecordingReview : public Engine::Behaviour, public MainGame::Services::RatingService::IAppReviewService {
    ENGINE_TYPE(RecordingReview, Engine::Behaviour, "Testing::RecordingReview")

public:
    // Set by the test and good for one RateAndReview call, which clears it.
    bool prepared = false;
    std::vector<std::string> calls;

    // With prepared set, the first call only notes itself and a second one runs notShowRate. An
    // empty callback is skipped. The flag is cleared after the callback, so a value the callback
    // sets does not last.
    void RateAndReview(std::function<void()> notShowRate) override {
        calls.push_back("RateAndReview");
        if (!prepared && notShowRate) notShowRate();
        prepared = false;
    }
    void OpenStoreReview() override { calls.push_back("OpenStoreReview"); }
};

// Built first, then started: the constructor registers templates, scene and fakes but loads
// nothing, which leaves a test room to arrange things before Start. Open, Shown and the lookups by
// path need the loaded scene.
class TemplateWorld : public ScreenWorld {
public:
    static constexpr const char* kScene = "Templates";

    // Without services the three pointers below stay null and the static service instances are
    // left as they were, so a test can run the screens with no fakes set by this world.
    explicit TemplateWorld(bool withServices = true) {
        // Has to run before the scene is first built, as BuildScene hands entries_ to the screen
        // manager.
        AddTemplates();
        // The builder keeps a pointer to this world and runs again at each load, so the world must
        // stay in place for as long as scenes can be loaded.
        runtime.RegisterScene(kScene, "Scenes/Templates", [this](Engine::Scene&) { BuildScene(); });
        PalloxLibs::ToastUI::ToastUIBuilder::Build();
        if (withServices) {
            ads = &Persistent<RecordingAds>("Ads");
            audio = &Persistent<RecordingAudio>("Audio");
            review = &Persistent<RecordingReview>("Review");
            // The fakes are published before Start loads the scene, so code that runs while the
            // managers and screens come up already reaches them.
            MainGame::Services::AdsService::AdService::instance = ads;
            MainGame::Services::AudioService::instance = audio;
            MainGame::Services::RatingService::InAppReviewService::instance = review;
        }
    }

    // Loads the scene and runs until the lobby is shown.
    void Start() {
        // Loading comes first because Settle dereferences the screen manager, which BuildScene
        // creates.
        runtime.LoadScene(kScene);
        Step();
        Settle();
    }
    // This name hides the overload of the base class, so the base call has to be qualified to
    // compile.
    void Settle() { ScreenWorld::Settle(manager()); }

    // Looked up at each call and not kept, because every scene build instantiates a new manager.
    // Valid only once the scene is loaded; the pointer is not checked.
    ScreenMgr::ScreenManager& manager() { return *ScreenMgr::ScreenManager::Instance; }
    MainGame::Controllers::Interfaces::IGameManager& game() { return *MainGame::Controllers::GameManager::Instance(); }
    // Belongs to the runtime and not to the scene, so it can be used before Start.
    Engine::PreferenceStore& store() { return runtime.prefs(); }

    // The shown screen of class T, or none.
    template <class T>
    T* Shown() {
        // Starts as null so that a screen that is not shown gives null; the bool that
        // IsShowingScreen returns is not needed.
        T* screen = nullptr;
        manager().IsShowingScreen<T>(screen);
        return screen;
    }
    // Shows the screen and runs until the manager has settled, so a test can press its buttons at
    // once. The screen belongs to the scene; do not keep the pointer across a reload.
    template <class T>
    T* Open() {
        auto* screen = manager().Show<T>();
        Settle();
        return screen;
    }
    // Looks an object up by the end of its path, for which the names given in AddTemplates, such
    // as "Bonus", serve. Neither the object nor its component is checked, so a wrong name
    // dereferences null.
    Engine::Text& TextAt(const std::string& path) { return *runtime.FindByPathSuffix(path)->GetComponent<Engine::Text>(); }
    Engine::Button& ButtonAt(const std::string& path) { return *runtime.FindByPathSuffix(path)->GetComponent<Engine::Button>(); }
    // A missing toast and a hidden one both give an empty string, so tests need not tell the two
    // apart.
    std::string Toast() {
        auto* toast = PalloxLibs::ToastUI::ToastUIScript::Instance.get();
        return toast && toast->goContainer->activeSelf() ? toast->txtContent->text : "";
    }

    // 1 after Start and 2 after one reload.
    int builds = 0;
    // The service pointers do not own anything. They stay valid across reloads because Persistent
    // keeps their objects out of the scene's clean-up.
    RecordingAds* ads = nullptr;
    RecordingAudio* audio = nullptr;
    RecordingReview* review = nullptr;

private:
    template <class T>
    T& Persistent(const std::string& name) {
        auto& object = Engine::GameObject::Create(name);
        Engine::DontDestroyOnLoad(object);
        return object.AddComponent<T>();
    }

    static Engine::Text& Label(const std::string& name, Engine::GameObject& parent) {
        return Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent).AddComponent<Engine::Text>();
    }
    // The templates below ignore the returned button; tests reach it by name through ButtonAt.
    static Engine::Button& MakeButton(const std::string& name, Engine::GameObject& parent) {
        auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }
    // A bare object without image or text, enough for dialog fields that point to a GameObject.
    static Engine::GameObject& Icon(const std::string& name, Engine::GameObject& parent) {
        return Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    }

    // Each entry pairs a template with its registry entry. The path is written in both and has to
    // be the same. The fill functions wire the fields a screen reads, which stand in for
    // references set in a full layout.
    void AddTemplates() {
        using namespace MainGame::UI;
        using namespace MainGame::UI::Dialog;
        using ScreenMgr::ScreenTemplates;
        entries_.push_back(Register(ScreenTemplates::ScreenTemplate<LobbyScreen>("Screens/LobbyScreen",
                                                                                 [](Engine::GameObject& root, LobbyScreen& lobby) {
                                                                                     lobby.numberValue = &Label("Number", root);
                                                                                     lobby.cashValue = &Label("Cash", root);
                                                                                     lobby.levelTxt = &Label("Level", root);
                                                                                 }),
                                    ScreenTemplates::Entry<LobbyScreen>("Screens/LobbyScreen")));
        // The labels are wired to fields, but the two buttons are known by name alone. Renaming
        // one means following the name wherever it is looked up.
        entries_.push_back(Register(ScreenTemplates::ScreenTemplate<GameWinScreen>("Screens/GameWinScreen",
                                                                                   [](Engine::GameObject& root, GameWinScreen& win) {
                                                                                       win.cashBonus = &Label("Bonus", root);
                                                                                       win.cashTotal = &Label("Total", root);
                                                                                       MakeButton("Double", root);
                                                                                       MakeButton("Next", root);
                                                                                   }),
                                    ScreenTemplates::Entry<GameWinScreen>("Screens/GameWinScreen")));
        entries_.push_back(Register(ScreenTemplates::ScreenTemplate<GameLoseScreen>("Screens/GameLoseScreen",
                                                                                    [](Engine::GameObject& root, GameLoseScreen&) {
                                                                                        MakeButton("Skip", root);
                                                                                        MakeButton("Retry", root);
                                                                                    }),
                                    ScreenTemplates::Entry<GameLoseScreen>("Screens/GameLoseScreen")));
        // No fill function here: this layout gives the screen no fields of its own. RateMeDialog
        // below does the same.
        entries_.push_back(Register(ScreenTemplates::ScreenTemplate<ShopScreen>("Screens/ShopScreen"),
                                    ScreenTemplates::Entry<ShopScreen>("Screens/ShopScreen")));
        entries_.push_back(Register(ScreenTemplates::PopupTemplate<RateMeDialog>("Screens/RateMeDialog", {800, 800}),
                                    ScreenTemplates::Entry<RateMeDialog>("Screens/RateMeDialog")));
        // A popup's fill function gets the root and the panel. The icons hang under the panel, in
        // pairs of one object for the on state and one for the off state.
        entries_.push_back(
            Register(ScreenTemplates::PopupTemplate<SettingDialog>("Screens/SettingDialog", {800, 800},
                                                                   [](Engine::GameObject&, Engine::GameObject& panel, SettingDialog& dialog) {
                                                                       dialog.musicActive = &Icon("MusicOn", panel);
                                                                       dialog.musicDisable = &Icon("MusicOff", panel);
                                                                       dialog.soundActive = &Icon("SoundOn", panel);
                                                                       dialog.soundDisable = &Icon("SoundOff", panel);
                                                                       dialog.vibrateActive = &Icon("VibrateOn", panel);
                                                                       dialog.vibrateDisable = &Icon("VibrateOff", panel);
                                                                   }),
                     ScreenTemplates::Entry<SettingDialog>("Screens/SettingDialog")));
        // Both halves take the path from the templates' own constant, so they cannot drift apart.
        entries_.push_back(Register(ScreenTemplates::SimplePopupTemplate(), ScreenTemplates::Entry<ScreenMgr::SimplePopup>(ScreenTemplates::kSimplePopupPath)));
    }

    void BuildScene() {
        // Counted at the start of the build, so code run by the managers created below already
        // sees the new number.
        ++builds;
        Engine::GameObject::Create("GameManager").AddComponent<MainGame::Controllers::GameManager>();
        Engine::GameObject::Create("UIManager").AddComponent<MainGame::Controllers::UIManager>();
        // Comes after the two managers, so both objects exist when the screen manager is made.
        // "LobbyScreen" names the screen it opens with and has to match a registered template.
        Engine::Instantiate(ScreenMgr::ScreenTemplates::ManagerTemplate(entries_, "LobbyScreen"));
    }

    // Filled once by the constructor and reused by every build. Adding to it in BuildScene would
    // register the screens again at each reload.
    std::vector<ScreenLoader> entries_;
};

}  // namespace Testing
