// The click sound of the game's buttons, as the offline render hears it: one click sound per
// click, on top of what the button does, and no failure when the sound cannot play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Game/UI/ButtonSound.h"
#include "MainGame/GameService/Audio/AudioService.h"
#include "Support/TestWorld.h"

namespace Testing {
namespace {

using Engine::GameObject;
using MainGame::Services::AudioService;
using MainGame::Services::SoundFXData;

// Plays a constant-level click through the real audio service into an offline device, then counts
// the clicks by scanning the rendered samples. Screen builds the audio side first and the canvas
// after it; the tests add buttons, tap them through the event system and step frames so that the
// render moves on. The sample level is what identifies a click, so the clip is a flat block and
// taps that are counted apart need silence between them. The remaining tests cover a missing
// service, a missing button and a removed component.
constexpr float kClick = 0.25f;
constexpr int kClickFrames = 2400;  // 50 ms

// Holds a world with audio output and a canvas. The device pointer does not own: the device
// belongs to the audio system handed to the world's runtime, so it is usable only as long as that
// system is in place.
struct Screen {
    TestWorld world;
    Engine::OfflineAudioDevice* device = nullptr;
    GameObject* canvas = nullptr;

    explicit Screen(bool withAudioService = true) {
        world.runtime.app().screenWidth = 1080;
        world.runtime.app().screenHeight = 1920;
        auto mixer = std::make_shared<Engine::AudioMixer>();
        // The device and the audio system share one mixer, so what the sources play ends up in the
        // samples read later. The raw pointer has to be taken before the device is moved away
        // below.
        auto dev = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
        dev->Start();
        device = dev.get();
        world.runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(dev)));
        if (withAudioService) {
            // The service object is created inactive and switched on only after its sources and
            // clips are set, so it never runs half filled.
            auto& root = GameObject::Create("AudioService", nullptr, false);
            auto& effects = GameObject::Create("SoundFX", &root).AddComponent<Engine::AudioSource>();
            auto& service = root.AddComponent<AudioService>();
            service.soundFX = &effects;
            service.bgMusic = &GameObject::Create("BgMusic", &root).AddComponent<Engine::AudioSource>();
            // The table has one entry per sound effect, indexed by the enum's value. Only the
            // click gets a clip, so any other effect played by mistake would not be counted as a
            // click.
            service.soundClips.resize(std::size(MainGame::Services::kSoundFXMembers));
            service.soundClips[static_cast<size_t>(SoundFXData::ClickSound)] =
                Engine::AudioClip::FromSamples("click", 48000, 1, std::vector<float>(kClickFrames, kClick));
            root.SetActive(true);
        }
        canvas = &GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }

    // A button filling the middle of the screen, with the click sound unless told.
    Engine::Button& MakeButton(const std::string& name, bool withSound = true) {
        auto& o = GameObject::CreateWith<Engine::RectTransform>(name, canvas);
        o.transformAs<Engine::RectTransform>()->AnchorAt({0.5f, 0.5f}, {600, 300});
        o.AddComponent<Engine::Image>();
        auto& button = o.AddComponent<Engine::Button>();
        if (withSound) o.AddComponent<Game::UI::ButtonSound>();
        return button;
    }

    // The tap is only queued here and is delivered by the frame step that follows. If the object
    // has no screen position the assertion leaves this helper, not the calling test, but still
    // marks the test as failed.
    void Tap(GameObject& object) {
        auto centre = Engine::ScreenCenterOf(object);
        ASSERT_TRUE(centre.has_value());
        Engine::EventSystem::current().QueueTap(*centre);
        world.Step();
    }

    // How many click sounds began in the render: each is a run of samples at the click's level
    // (two at once would read twice as loud).
    int ClicksHeard() const {
        // Counts rising edges from silence to the click's level: 0, 0.25, 0.25, 0, 0.25 gives two.
        // Clicks that touch without a silent sample between them would count as one. The scan
        // starts at the beginning of the render each time, so the result is a running total.
        int clicks = 0;
        float previous = 0;
        const auto& s = device->samples();
        // Samples are interleaved in pairs, one per output channel, so a step of two reads a
        // single channel.
        for (size_t i = 0; i < s.size(); i += 2) {
            // The exact comparison works because 0.25 has an exact binary form; two overlapping
            // clicks would read 0.5 and fail.
            EXPECT_TRUE(s[i] == 0.0f || s[i] == kClick) << "output frame " << i / 2 << " reads " << s[i];
            if (previous == 0.0f && s[i] == kClick) ++clicks;
            previous = s[i];
        }
        return clicks;
    }
};

TEST(ButtonSound, EachClickPlaysTheClickSoundOnceBesidesTheButtonsOwnAction) {
    Screen screen;
    Engine::Button& button = screen.MakeButton("Play");
    int actions = 0;
    button.onClick.AddListener([&] { ++actions; });
    screen.world.Step();

    for (int click = 1; click <= 3; ++click) {
        screen.Tap(button.gameObject());
        screen.world.StepFrames(6);  // past the click's 50 ms, so that each is heard on its own
        EXPECT_EQ(actions, click);
        // Both numbers are totals since the start, so a click that played twice would show at
        // once.
        EXPECT_EQ(screen.ClicksHeard(), click);
    }
    EXPECT_TRUE(screen.world.Errors().empty());
}

TEST(ButtonSound, FindsTheButtonOfItsOwnObject) {
    Screen screen;
    Engine::Button& button = screen.MakeButton("Settings");
    auto* sound = button.gameObject().GetComponent<Game::UI::ButtonSound>();
    ASSERT_NE(sound, nullptr);
    // No frame has run since the button was made, so the reference must already be set when the
    // component is added.
    EXPECT_EQ(sound->_button.get(), &button);
}

TEST(ButtonSound, ButtonsWithoutItStayQuiet) {
    Screen screen;
    Engine::Button& plain = screen.MakeButton("Plain", false);
    screen.world.Step();
    screen.Tap(plain.gameObject());
    screen.world.StepFrames(4);
    EXPECT_EQ(screen.ClicksHeard(), 0);
}

TEST(ButtonSound, AClickWithoutTheAudioServiceStillDoesWhatTheButtonDoes) {
    Screen screen(false);
    Engine::Button& button = screen.MakeButton("Play");
    int actions = 0;
    button.onClick.AddListener([&] { ++actions; });
    screen.world.Step();
    screen.Tap(button.gameObject());
    // The action has to run even though the sound fails, whichever of the two listeners is called
    // first.
    EXPECT_EQ(actions, 1);
    const auto errors = screen.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no audio service is running; the click is silent"), std::string::npos) << errors[0];
}

TEST(ButtonSound, OnAnObjectWithoutAButtonItSaysWhichObject) {
    Screen screen;
    auto& label = GameObject::CreateWith<Engine::RectTransform>("Caption", screen.canvas);
    label.AddComponent<Game::UI::ButtonSound>();
    // Read without stepping a frame: the complaint comes as the component is added, not at the
    // first click.
    const auto errors = screen.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Caption' has no button"), std::string::npos) << errors[0];
}

TEST(ButtonSound, RemovedFromItsButtonItNoLongerClicks) {
    Screen screen;
    Engine::Button& button = screen.MakeButton("Play");
    screen.world.Step();
    // Only the sound component goes and the button stays, so the tap still lands on it. A frame
    // runs before the tap to let the removal take effect.
    Engine::Destroy(button.gameObject().GetComponent<Game::UI::ButtonSound>());
    screen.world.Step();
    screen.Tap(button.gameObject());
    screen.world.StepFrames(4);
    EXPECT_EQ(screen.ClicksHeard(), 0);
}

}  // namespace
}  // namespace Testing
