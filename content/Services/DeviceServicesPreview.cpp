/*
 * Builds one screen for trying the device services by hand. The audio service is instantiated
 * first and the remote default is set if needed; then come the components that work on their own
 * and two groups of buttons. The buttons keep no service pointer: each click looks up the audio
 * service's instance again, or makes a notification manager for that one call. The music button
 * also uses its own caption as its state.
 */
#include "content/Services/DeviceServicesPreview.h"

#include <functional>
#include <string>

#include "Engine/Core/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/UI/ButtonSound.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "MainGame/Controllers/GameManager.h"
#include "MainGame/GameService/Audio/BackgroundMusic.h"
#include "MainGame/Services/AnalyticsConfigService/AnalyticsConfigService.h"
#include "MainGame/Services/Constants/ConfigConstants.h"
#include "MainGame/Services/NotificationService/NotificationManager.h"
#include "MainGame/Services/UpdateService/InAppUpdateService.h"
#include "Platform/Device/Device.h"
#include "content/Services/AudioServiceTemplate.h"

namespace Content {
namespace {

using namespace Engine;
using MainGame::Services::SoundFXData;

constexpr Color kBackground{0.09f, 0.1f, 0.17f, 1};
constexpr Color kSoundButton{0.27f, 0.42f, 0.75f, 1};
constexpr Color kActionButton{0.95f, 0.55f, 0.25f, 1};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kSoft{0.78f, 0.8f, 0.92f, 1};

// Centred on a point of its parent.
GameObject& Element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size) {
    auto& o = GameObject::CreateWith<RectTransform>(name, &parent);
    auto* rt = o.transformAs<RectTransform>();
    rt->AnchorAt(anchor, size);
    rt->pivot = {0.5f, 0.5f};
    return o;
}

// Returns the text itself, so a caller can still change it: the title sets its own colour that
// way.
Text& Label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, std::string text, int fontSize,
            Color color = kPaper) {
    auto& t = Element(name, parent, anchor, size).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

// The caption goes into a child named "Label" of the same size as the button and takes no
// raycasts, so a press on the words is left to the button behind them.
Button& MakeButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size, const std::string& caption,
                   Color color, std::function<void()> onClick) {
    auto& o = Element(name, parent, anchor, size);
    o.AddComponent<Image>().color = color;
    auto& button = o.AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    Label("Label", o, {0.5f, 0.5f}, size, caption, 44);
    return button;
}

// Does nothing while there is no audio service, for instance when its template was not registered.
void PlaySfx(SoundFXData sound) {
    if (auto* audio = MainGame::Services::AudioService::instance.get()) audio->PlaySfx(sound);
}

// `minutes` is the delay from now: "Notify now" passes 0, "Notify in 1 minute" passes 1. The
// manager lives for this call alone, so nothing here holds on to the notification afterwards.
void Schedule(int64_t minutes) {
    MainGame::Services::NotificationService::NotificationManager manager;
    manager.ScheduleNotification("general", "MixStage", "Your stage misses you: come back and mix!", minutes, false);
}

void BuildServices(Scene&) {
    // A template that is not registered leaves the scene without sound, but the rest of it is
    // still built.
    if (auto audio = Resources::Load<const TemplateDef>(kAudioServiceTemplate)) Instantiate(audio, nullptr);
    // Without the analytics service nobody installs the remote defaults: install the one the
    // registration reads, with its built-in value, as the service would.
    if (!MainGame::Services::AnalyticsConfigService::AnalyticsConfigService::instance)
        Platform::Device::Current().remoteConfig().SetDefaults(
            {{std::string(MainGame::Constants::ConfigConstants::KeyRemindNotificationEnabled), true}});

    auto& root = GameObject::CreateWith<RectTransform>("Services");
    root.AddComponent<Canvas>();
    auto& bg = Element("Background", root, {0.5f, 0.5f}, {1080, 1920});
    // Stretching replaces the fixed size given above, so the background follows its parent's size.
    bg.transformAs<RectTransform>()->StretchToParent();
    bg.AddComponent<Image>().color = kBackground;
    // The screen has music of its own while it shows.
    root.AddComponent<MainGame::Services::BackgroundMusic>();
    // The game manager asks for the notification registration 2 s after it starts.
    root.AddComponent<MainGame::Controllers::GameManager>();
    root.AddComponent<MainGame::Services::UpdateService::InAppUpdateService>();

    Label("Title", root, {0.5f, 0.8f}, {1000, 120}, "Device services", 84).color = Color{1, 0.85f, 0.3f, 1};
    Label("Subtitle", root, {0.5f, 0.75f}, {1000, 70}, "interface sounds, music, notifications, update", 38, kSoft);

    // One button a sound; these play only their own sound, not the click.
    struct SoundButton {
        const char* name;
        const char* caption;
        SoundFXData sound;
    };
    constexpr SoundButton kSounds[] = {
        {"Click", "Click", SoundFXData::ClickSound},      {"PopupOpen", "Popup open", SoundFXData::PopupOpen},
        {"PopupClose", "Popup close", SoundFXData::PopupClose}, {"CountDown", "Count-down", SoundFXData::CountDown},
        {"LevelUp", "Level up", SoundFXData::LevelUp},    {"Coin", "Coin", SoundFXData::GoldCount},
        {"Win", "Win", SoundFXData::Win},                 {"Lose", "Lose", SoundFXData::Lose},
    };
    auto& sounds = Element("Sounds", root, {0.5f, 0.55f}, {1000, 620});
    // Two columns, filled row by row from the top. Entry 5 (Coin) has column 1 and row 2, so its
    // anchor is {0.75, 0.375}. The eight sounds fill four rows, at 0.875, 0.625, 0.375 and 0.125;
    // a ninth would get the height -0.125, below the panel.
    for (size_t i = 0; i < std::size(kSounds); ++i) {
        const float column = static_cast<float>(i % 2);
        const float row = static_cast<float>(i / 2);
        // Copied for the lambda, which is called long after this loop and its local table are
        // gone.
        const SoundFXData sound = kSounds[i].sound;
        MakeButton(kSounds[i].name, sounds, {0.25f + 0.5f * column, 0.875f - 0.25f * row}, {440, 120}, kSounds[i].caption,
                   kSoundButton, [sound] { PlaySfx(sound); });
    }

    // The rest are the game's kind of buttons: they carry the click.
    auto& actions = Element("Actions", root, {0.5f, 0.24f}, {1000, 520});
    // The listener is empty because the real one needs the button's caption, which exists only
    // once the button is made.
    auto& music = MakeButton("Music", actions, {0.5f, 0.875f}, {900, 120}, "Music: pause", kActionButton, [] {});
    // The button's own object has no Text, so the search reaches the caption in its child. The
    // lambda keeps a Ref and asks it again at each click.
    Ref<Text> musicLabel(music.gameObject().GetComponentInChildren<Text>());
    music.onClick.AddListener([musicLabel] {
        auto* audio = MainGame::Services::AudioService::instance.get();
        auto* label = musicLabel.get();
        if (!audio || !label) return;
        // The caption is the only record of the state, and it names what the next click does:
        // "Music: pause" means the music is playing. The texts compared and written here must stay
        // equal to the caption given at creation, or the first click would ask for play instead of
        // pause.
        const bool playing = label->text == "Music: pause";
        if (playing) audio->PauseMusic();
        else audio->PlayMusic();
        label->text = playing ? "Music: play" : "Music: pause";
    });
    MakeButton("NotifyNow", actions, {0.5f, 0.625f}, {900, 120}, "Notify now", kActionButton, [] { Schedule(0); });
    MakeButton("NotifyLater", actions, {0.5f, 0.375f}, {900, 120}, "Notify in 1 minute", kActionButton, [] { Schedule(1); });
    // Found by the names given to MakeButton above; a button renamed there but not here would be
    // skipped without a word and have no click.
    for (auto* button : {&music.gameObject(), actions.Find("NotifyNow"), actions.Find("NotifyLater")})
        if (button) button->AddComponent<Game::UI::ButtonSound>();

    Label("Hint", root, {0.5f, 0.06f}, {1000, 120},
          "Notifications are registered 2 s after the start, once allowed.\nThe update check runs on Android only.", 32,
          kSoft);
}

}  // namespace

void RegisterDeviceServicesPreview(Engine::Runtime& runtime) {
    runtime.RegisterScene(kDeviceServicesScene, "Scenes/DeviceServices", BuildServices);
}

}  // namespace Content
