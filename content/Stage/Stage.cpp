#include "content/Stage/Stage.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Sprite.h"
#include "Game/Manager/AdsDetect.h"
#include "Game/Manager/AudioControl.h"
#include "Game/Manager/GameControl.h"
#include "Game/Manager/NetworkDetect.h"
#include "Game/Manager/PrefManager.h"
#include "Game/Scriptable/ThemeDataSO.h"
#include "Game/UI/AfkUI/AfkUIBuilder.h"
#include "Game/UI/InGameUI/InGameUIBuilder.h"
#include "Game/UI/LoadingWait/LoadingWaitUIBuilder.h"
#include "Game/UI/LobbyUI/LobbyUIBuilder.h"
#include "Game/UI/MasterUIBuilder.h"
#include "Game/UI/NetworkUI/NetworkUIBuilder.h"
#include "Game/UI/RateMeUI/RateMeUIBuilder.h"
#include "Game/UI/SettingUI/SettingUIBuilder.h"
#include "Game/UI/TutorialUI/TutorialUIBuilder.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Library/ToastUI/ToastUIBuilder.h"
#include "MainGame/Library/ToastUI/ToastUIScript.h"
#include "content/Preview/ArtPaths.h"
#include "content/Preview/Prefetch.h"
#include "content/Preview/SoundManifest.h"
#include "content/Services/AudioServiceTemplate.h"
#include "content/Stage/StageOpener.h"

namespace Content {
namespace {

using Engine::GameObject;
using Engine::Resources;
using Game::UI::InGameUI::InGameUIBuilder;
using Game::UI::LobbyUI::LobbyUIBuilder;

// The chapters' names on the lobby's panels, in chapter order.
constexpr const char* kChapterNames[] = {"Sunny Street", "Neon Night"};
static_assert(std::size(kChapterNames) == ArtPaths::kChapters, "a name for every chapter's panel");
constexpr const char* kGameName = "MixStage";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

static_assert(InGameUIBuilder::kSlots == ArtPaths::kStageSlots, "one idle controller per character of the layout");
static_assert(InGameUIBuilder::kItems == ArtPaths::kTrayPlaces, "one tray picture per place of the layout");
static_assert(std::size(kStagePreviewScenes) == ArtPaths::kChapters, "one stage preview per chapter");

// Decodes every loop of every theme side by side before the catalogue asks for them one by one.
void PreloadLoops() {
    const auto manifest = Resources::Load<SoundManifest>(ArtPaths::kSoundManifest);
    if (!manifest) return;
    std::vector<std::string> clips;
    for (const auto& theme : manifest->themes)
        for (const auto& sound : theme.sounds) clips.push_back("Sounds/" + theme.folder + "/" + sound.id);
    Engine::Runtime::Current().resources().Preload<Engine::AudioClip>(clips);
}

Game::UI::InGameUI::StageArt LoadArt() {
    Game::UI::InGameUI::StageArt art;
    art.themes = Resources::Load<Game::Scriptable::ThemeDataSO>(ArtPaths::kThemeCatalogue);
    for (int chapter = 1; chapter <= ArtPaths::kChapters; ++chapter)
        art.backgrounds.push_back(Resources::Load<Engine::Sprite>(ArtPaths::StageBackground(chapter)));
    for (int slot = 0; slot < ArtPaths::kStageSlots; ++slot) {
        auto& idle = art.idle.emplace_back();
        for (int chapter = 1; chapter <= ArtPaths::kChapters; ++chapter)
            idle.push_back(Resources::Load<Engine::AnimatorController>(ArtPaths::IdleController(chapter, slot)));
    }
    for (int place = 0; place < ArtPaths::kTrayPlaces; ++place) art.trayIcons.push_back(Resources::Load<Engine::Sprite>(ArtPaths::TrayIcon(place)));
    art.muteIcon = Resources::Load<Engine::Sprite>(ArtPaths::kMuteIcon);
    return art;
}

// Every picture the stage draws, at the sizes it draws it, made in the background now: the
// first drop of a sound, or the first pose of a dance, does not stall a frame to make it.
void PrefetchPictures(const Game::UI::InGameUI::StageArt& art) {
    for (const auto& background : art.backgrounds) Prefetch(background, ScreenInCanvasUnits());
    for (const auto& icon : art.trayIcons) Prefetch(icon, InGameUIBuilder::kTrayItem);
    Prefetch(art.muteIcon, InGameUIBuilder::kMuteIcon);
    if (!art.themes) return;
    for (int chapter = 1; chapter <= ArtPaths::kChapters; ++chapter) {
        const auto empty = Resources::Load<Engine::Sprite>(ArtPaths::EmptyCharacter(chapter));
        Prefetch(empty, InGameUIBuilder::kBackRowCharacter);
        Prefetch(empty, InGameUIBuilder::kFrontRowCharacter);
    }
    const auto& themes = art.themes->listThemeData;
    for (size_t t = 0; t < themes.size(); ++t) {
        if (!themes[t].musicData) continue;
        const std::string folder = ArtPaths::ThemeFolder(static_cast<int>(t) + 1);  // chapter N is entry N - 1
        for (const auto& sound : themes[t].musicData->listMusicData) {
            Prefetch(sound.iconCharacter, InGameUIBuilder::kPanelCharacter);
            for (int pose = 0; pose < 3; ++pose) {
                const auto picture = Resources::Load<Engine::Sprite>("Characters/" + folder + "/" + sound.id + "_" + std::to_string(pose));
                Prefetch(picture, InGameUIBuilder::kBackRowCharacter);
                Prefetch(picture, InGameUIBuilder::kFrontRowCharacter);
            }
        }
    }
}

// The overlays of the guards, drawn in this order above the other screens: the countdown, the
// loading-wait cover, and on top of all the lost-connection screen, which stops the game.
void AddGuardScreens(Game::UI::MasterUIBuilder& hosts) {
    hosts.AddScreen(Game::UI::AfkUI::AfkUIBuilder::MakeTemplate());
    hosts.AddScreen(Game::UI::LoadingWait::LoadingWaitUIBuilder::MakeTemplate(Resources::Load<Engine::Sprite>(ArtPaths::StageBackground(1))));
    auto waiting = Resources::Load<Engine::Sprite>(ArtPaths::EmptyCharacter(1));
    Prefetch(waiting, Game::UI::NetworkUI::NetworkUIBuilder::kPictureSize);
    hosts.AddScreen(Game::UI::NetworkUI::NetworkUIBuilder::MakeTemplate(std::move(waiting)));
}

Game::UI::LobbyUI::LobbyArt LoadLobbyArt(std::shared_ptr<Game::Scriptable::ThemeDataSO> themes) {
    Game::UI::LobbyUI::LobbyArt art;
    art.themes = std::move(themes);
    for (int chapter = 1; chapter <= ArtPaths::kChapters; ++chapter) {
        art.panels.push_back(Resources::Load<Engine::Sprite>(ArtPaths::ChapterPanel(chapter)));
        art.tiles.push_back(Resources::Load<Engine::Sprite>(ArtPaths::LobbyTile(chapter)));
        art.names.emplace_back(kChapterNames[chapter - 1]);
    }
    for (const auto& panel : art.panels) Prefetch(panel, LobbyUIBuilder::kPanel);
    for (const auto& tile : art.tiles) Prefetch(tile, LobbyUIBuilder::kTile);
    return art;
}

Game::UI::TutorialUI::TutorialArt LoadTutorialArt() {
    Game::UI::TutorialUI::TutorialArt art;
    art.item = Resources::Load<Engine::Sprite>(ArtPaths::TrayIcon(0));
    art.empty = Resources::Load<Engine::Sprite>(ArtPaths::EmptyCharacter(1));
    art.character = Resources::Load<Engine::Sprite>("Characters/" + ArtPaths::ThemeFolder(1) + "/t1_funk_bass_0");
    art.muteIcon = Resources::Load<Engine::Sprite>(ArtPaths::kMuteIcon);
    return art;
}

// The menu scene's objects; `chapter` above 0 opens the stage on it (see StageOpener).
void BuildMenu(int chapter) {
    PreloadLoops();
    // Enabled first, so that its first frame comes before the host's.
    if (chapter > 0) GameObject::Create("StageOpener").AddComponent<StageOpener>().chapter = chapter;
    GameObject::Create("GameControl").AddComponent<Game::GameControl>();
    GameObject::Create("PrefManager").AddComponent<Game::Manager::PrefManager>();

    // The channels exist before the host builds the stage, whose slots set their volumes.
    GameObject& clock = GameObject::Create("AudioControl");
    auto& control = clock.AddComponent<Game::Manager::AudioControl>();
    for (int i = 0; i < ArtPaths::kStageSlots; ++i) {
        auto& channel = GameObject::Create("Channel" + std::to_string(i), &clock).AddComponent<Engine::AudioSource>();
        channel.SetLoop(true);
        control.audioSource.emplace_back(&channel);
    }

    // The interface sounds (the buttons' clicks) and the lobby's music come from the
    // process-wide audio service, which start-up makes; a scene opened without start-up brings
    // it itself.
    if (!MainGame::Services::AudioService::instance)
        if (const Engine::Template audio = Resources::Load<const Engine::TemplateDef>(kAudioServiceTemplate)) Engine::Instantiate(audio);

    Game::UI::InGameUI::StageArt art = LoadArt();
    PrefetchPictures(art);
    Engine::Template lobby = LobbyUIBuilder::MakeTemplate(LoadLobbyArt(art.themes));
    Engine::Template stage = InGameUIBuilder::MakeTemplate(std::move(art));
    Game::UI::MasterUIBuilder hosts;
    // The host shows its first screen on its first frame: the lobby, or a preview's stage.
    if (chapter > 0) hosts.AddScreen(stage).AddScreen(lobby);
    else hosts.AddScreen(lobby).AddScreen(stage);
    hosts.AddScreen(Game::UI::TutorialUI::TutorialUIBuilder::MakeTemplate(LoadTutorialArt()));
    hosts.AddScreen(Game::UI::SettingUI::SettingUIBuilder::MakeTemplate({kGameName, kStorePage + Engine::Application::identifier()}));
    hosts.AddScreen(Game::UI::RateMeUI::RateMeUIBuilder::MakeTemplate());
    AddGuardScreens(hosts);
    hosts.Build();
    // Outside the screens, so that they watch whichever screen is up.
    GameObject::Create("AdsDetect").AddComponent<Game::Manager::AdsDetect>();
    GameObject::Create("NetworkDetect").AddComponent<Game::NetworkDetect>();
    if (!PalloxLibs::ToastUI::ToastUIScript::Instance) PalloxLibs::ToastUI::ToastUIBuilder::Build();
}

}  // namespace

void RegisterStage(Engine::Runtime& runtime) {
    runtime.RegisterScene(kMenuScene, std::string("Scenes/") + kMenuScene, [](Engine::Scene&) { BuildMenu(0); });
    for (int chapter = 1; chapter <= ArtPaths::kChapters; ++chapter) {
        const std::string name = kStagePreviewScenes[chapter - 1];
        runtime.RegisterScene(name, "Scenes/" + name, [chapter](Engine::Scene&) { BuildMenu(chapter); });
    }
}

}  // namespace Content
