// The game behind a stand-in's screen, as on a phone: while a full-screen ad, the share sheet or
// the immediate update flow is in front, no frame of the game runs and its sound holds; the
// screen itself goes on in real time, and the first frame back takes the time away as one long
// frame, hears of the resume first and then of what the stand-in kept for it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Core/AudioSource.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/Presentation/DevicePresentation.h"

namespace Testing {
namespace {

using namespace Platform;
using Journal = std::vector<std::string>;

// The game: a full-screen button with a per-frame hook, a routine that waits game time over and
// over, and a tween; everything it hears is written down with the frame it heard it in.
class Game : public Engine::Behaviour,
             public Engine::IPointerDownHandler,
             public Engine::IPointerUpHandler,
             public Engine::IPointerClickHandler {
    ENGINE_TYPE(Game, Engine::Behaviour, "Testing::PauseGame")
public:
    explicit Game(Journal& j) : j_(j) {}
    int updates = 0, waits = 0, downs = 0, ups = 0, clicks = 0;
    float tweened = 0;
    std::function<void()> onUpdate;
    void Note(const std::string& what) { j_.push_back(fmt::format("{}@{}", what, Engine::Time::frameCount())); }

    void OnPointerDown(Engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(Engine::PointerEventData&) override { ++ups; }
    void OnPointerClick(Engine::PointerEventData&) override { ++clicks; }

protected:
    void Start() override {
        StartCoroutine(Wait());
        Engine::Tweens::Value(0, 100, 100, [this](float v) { tweened = v; }).SetEase(Engine::Ease::Linear);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }

private:
    Engine::Routine Wait() {
        for (;;) {
            co_await Engine::WaitForSeconds(0.25f);
            ++waits;
        }
    }
    Journal& j_;
};

// A clip whose frame i holds (i + 1) / 2^20 on the left, so that a sample tells its clip frame.
std::shared_ptr<Engine::AudioClip> Ramp(int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<float>(i + 1) / 1048576.0f);
        s.push_back(0);
    }
    return Engine::AudioClip::FromSamples("ramp", 48000, 2, std::move(s));
}
int64_t ClipFrame(float sample) { return std::llround(static_cast<double>(sample) * 1048576.0) - 1; }

void Share(Android::AndroidBridge& bridge, const std::string& text) {
    using namespace Android;
    BridgeHandle<JavaObject> player(bridge.FindClass(kPlayerClassName));
    BridgeHandle<JavaObject> activity(player->GetStatic<std::shared_ptr<JavaObject>>("currentActivity"));
    BridgeHandle<JavaObject> intent(bridge.NewObject(kIntentClassName));
    intent->Call("setAction", {std::string("android.intent.action.SEND")});
    intent->Call("setType", {std::string("text/plain")});
    intent->Call("putExtra", {std::string("android.intent.extra.TEXT"), text});
    activity->Call("startActivity", {intent.get()});
}

struct Held {
    Journal j;  // outlives the game that writes into it
    DeviceWorld device;
    Game* game = nullptr;
    Engine::AudioSource* music = nullptr;
    Engine::OfflineAudioDevice* sound = nullptr;
    std::unique_ptr<DevicePresentation> presentation;
    std::shared_ptr<void> keep;  // what a case holds on to while its screen shows

    Held() {
        auto& app = device.world.runtime.app();
        app.screenWidth = 1080;
        app.screenHeight = 1920;
        auto mixer = std::make_shared<Engine::AudioMixer>();
        auto dev = std::make_unique<Engine::OfflineAudioDevice>(mixer, Engine::OfflineAudioOptions{{}, true});
        dev->Start();
        sound = dev.get();
        device.world.runtime.SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(dev)));

        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("GameCanvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& button = Engine::GameObject::CreateWith<Engine::RectTransform>("GameButton", &canvas);
        button.transformAs<Engine::RectTransform>()->StretchToParent();
        button.AddComponent<Engine::Image>();
        game = &button.AddComponent<Game>(j);
        music = &canvas.AddComponent<Engine::AudioSource>();
        music->SetClip(Ramp(48000 * 20));
        music->Play();
        presentation = std::make_unique<DevicePresentation>(*device);
        auto& m = device->mediation();
        m.SetManualRewardedLoading(true);
        m.Init("abcdef012");
    }
    ~Held() { presentation.reset(); }

    Engine::Runtime& runtime() { return device.world.runtime; }
    Platform::Device* operator->() { return device.device.get(); }
    void TapOn(const Engine::GameObject& o) {
        auto centre = Engine::ScreenCenterOf(o);
        ASSERT_TRUE(centre.has_value());
        Engine::EventSystem::current().QueueTap(*centre);
    }
    void Callback(const char* what) { game->Note(what); }
};

// What the game is at its last frame before a screen comes.
struct Before {
    int updates, waits;
    float tweened;
    Engine::TimeState time;
    double unix;
    int64_t rendered;
    double musicTime;
    explicit Before(Held& h)
        : updates(h.game->updates),
          waits(h.game->waits),
          tweened(h.game->tweened),
          time(h.runtime().time()),
          unix(h.device.world.clock().UnixTimeSeconds()),
          rendered(h.sound->framesRendered()),
          musicTime(h.music->time()) {}
};

struct Covering {
    const char* name;
    // Puts the screen up, between two frames, as the game's code would.
    std::function<void(Held&)> show;
    // Checks on the screen while the game is held (it goes on in real time).
    std::function<void(Held&)> whileAway;
    // Takes it down: the player's tap on it, or it goes by itself; steps while it does.
    std::function<void(Held&)> close;
    bool tellsTheGame;  // the show subscribed a callback of the game, which writes "callback"
};

class BehindAScreen : public ::testing::TestWithParam<Covering> {};

TEST_P(BehindAScreen, NoGameFrameRunsAndTheFirstFrameBackTakesTheTimeAway) {
    const Covering& c = GetParam();
    Held h;
    h.device.Step(30);  // the game runs, its routine waits, its tween and its music go on
    c.show(h);
    const Before before(h);
    ASSERT_GT(before.updates, 0);
    ASSERT_GT(before.waits, 0);
    ASSERT_GT(before.rendered, 0);

    h.device.Step();  // the pause: the game's last work
    EXPECT_TRUE(h.runtime().app().isPaused);
    EXPECT_TRUE(h->holdsApplicationPaused());
    EXPECT_EQ(h.j, Journal{fmt::format("pause@{}", before.time.frameCount)});
    h.device.Advance(2);
    if (c.whileAway) c.whileAway(h);

    const Engine::TimeState& held = h.runtime().time();
    EXPECT_EQ(h.game->updates, before.updates) << "no Update behind the screen";
    EXPECT_EQ(h.game->waits, before.waits) << "no routine resumes";
    EXPECT_EQ(h.game->tweened, before.tweened) << "no tween advances";
    EXPECT_EQ(held.frameCount, before.time.frameCount);
    EXPECT_EQ(held.time, before.time.time) << "game time stands";
    const double away = held.unscaledTime - before.time.unscaledTime;
    EXPECT_GE(away, 2.0) << "real time goes on";
    EXPECT_NEAR(h.device.world.clock().UnixTimeSeconds() - before.unix, away, 1e-5) << "and Unix time with it";
    EXPECT_EQ(h.sound->framesRendered(), before.rendered) << "the mixer holds";
    EXPECT_EQ(h.music->time(), before.musicTime);

    c.close(h);
    ASSERT_TRUE(h.device.RunUntil([&] { return !h.runtime().applicationPaused(); }, 10)) << h.device.JournalText();
    // The step that came back is the first game frame since the screen came.
    const Engine::TimeState& back = h.runtime().time();
    const double total = back.unscaledTime - before.time.unscaledTime;
    EXPECT_EQ(back.frameCount, before.time.frameCount + 1);
    EXPECT_EQ(h.game->updates, before.updates + 1);
    EXPECT_NEAR(back.unscaledDeltaTime, total, 1e-4) << "the whole time away is one frame of real time";
    EXPECT_NEAR(back.deltaTime, Engine::TimeState::kMaximumDeltaTime, 1e-6) << "and a clamped one of game time";
    EXPECT_NEAR(back.time, before.time.time + Engine::TimeState::kMaximumDeltaTime, 1e-9);
    EXPECT_NEAR(h.device.world.clock().UnixTimeSeconds() - before.unix, total, 1e-5);
    EXPECT_NEAR(h.game->tweened, before.tweened + 100.0f / 3 / 100, 1e-3) << "the tween takes the clamped step";

    Journal expected{fmt::format("pause@{}", before.time.frameCount), fmt::format("resume@{}", back.frameCount)};
    if (c.tellsTheGame) expected.push_back(fmt::format("callback@{}", back.frameCount));
    EXPECT_EQ(h.j, expected) << "pause, then resume, then what the stand-in kept for the game";

    // The music goes on from the very sample where it held.
    EXPECT_NEAR(h.music->time(), before.musicTime + TestWorld::kFrame, 1.5 / 48000);
    const auto& out = h.sound->samples();
    const auto frame = [&](int64_t i) { return ClipFrame(out[static_cast<size_t>(i * 2)]); };
    ASSERT_GT(h.sound->framesRendered(), before.rendered);
    EXPECT_EQ(frame(before.rendered), frame(before.rendered - 1) + 1) << "not a sample skipped over the time away";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BehindAScreen,
    ::testing::Values(
        Covering{"AnInterstitialThePlayerCloses",
                 [](Held& h) {
                     auto& m = h.device->mediation();
                     m.LoadInterstitial();
                     ASSERT_TRUE(h.device.RunUntil([&] { return m.IsInterstitialReady(); }));
                     m.onInterstitialClosed.Add([&h](const Mediation::AdInfo&) { h.Callback("callback"); });
                     m.ShowInterstitial("QuitGame");
                 },
                 [](Held& h) {
                     // Taps on the game's half of the screen reach the ad's backdrop, not the game.
                     h.TapOn(*h.game->gameObject().parent());
                     h.device.Step();
                     EXPECT_EQ(h.game->downs, 0);
                 },
                 [](Held& h) {
                     // The player closes it with its button, in a step of the held game.
                     Engine::Button* close = h.presentation->ButtonFor(h.device.ItemOf(ItemKind::Interstitial), "close");
                     ASSERT_NE(close, nullptr);
                     h.TapOn(close->gameObject());
                     h.device.Step();
                     EXPECT_EQ(h.device->display().TopFullScreen(), nullptr);
                     EXPECT_TRUE(h.runtime().applicationPaused()) << "the game comes back in the next step";
                 },
                 true},
        Covering{"ARewardedVideoThatClosesByItself",
                 [](Held& h) {
                     auto& m = h.device->mediation();
                     h.device->profile().mediation.rewarded.autoClose = 4;
                     m.LoadRewarded();
                     ASSERT_TRUE(h.device.RunUntil([&] { return m.IsRewardedAvailable(); }));
                     m.onRewardedClosed.Add([&h](const Mediation::AdInfo&) { h.Callback("callback"); });
                     m.ShowRewarded("Chapter2");
                 },
                 [](Held& h) {
                     // Its countdown runs on real time, drawn in the held game's steps.
                     auto* countdown = h.presentation->root()->Find("Screen/rewarded/Panel/Countdown");
                     ASSERT_NE(countdown, nullptr);
                     EXPECT_EQ(countdown->GetComponent<Engine::Text>()->text, "Reward in 3 s");
                 },
                 [](Held& h) { ASSERT_TRUE(h.device.RunUntil([&] { return !h.device->display().TopFullScreen(); }, 3)); },
                 true},
        Covering{"TheShareSheetThatClosesByItself",
                 [](Held& h) {
                     h.device->profile().android.shareSheetDuration = 3;
                     Share(h.device->android(), "Check out MixStage!");
                 },
                 nullptr,
                 [](Held& h) { ASSERT_TRUE(h.device.RunUntil([&] { return !h.device->android().shareSheetShowing(); }, 2)); },
                 false},
        Covering{"TheImmediateUpdateFlow",
                 [](Held& h) {
                     auto& p = h.device->profile().update;
                     p.availability = "available";
                     p.flowDuration = 3;
                     auto client = h.device->update().CreateClient();
                     auto query = client->GetUpdateInfo();
                     ASSERT_TRUE(h.device.RunUntil([&] { return query.IsCompleted(); }));
                     auto flow = client->StartUpdate(query.Result(), Update::UpdateOptions::Immediate(true));
                     flow.ContinueWith([&h](const auto&) { h.Callback("callback"); });
                     h.keep = client;
                 },
                 nullptr,
                 [](Held& h) { ASSERT_TRUE(h.device.RunUntil([&] { return !h.device->display().TopFullScreen(); }, 2)); },
                 true}),
    ByName());

TEST(Paused, APressHeldWhenTheGameLeavesIsCancelledAndTheGameTakesNoTapWhileAway) {
    Held h;
    h.device.Step(2);
    auto centre = Engine::ScreenCenterOf(h.game->gameObject());
    ASSERT_TRUE(centre.has_value());
    auto& events = Engine::EventSystem::current();
    events.QueueDown(*centre);
    h.device.Step();
    ASSERT_EQ(h.game->downs, 1);

    h.runtime().NotifyApplicationPause(true);  // the window loses its focus, the finger still down
    h.device.Step();
    EXPECT_EQ(h.game->ups, 1) << "the press ends as the game leaves, before it is told";
    events.QueueUp(*centre);
    h.device.Step();
    events.QueueTap(*centre);
    h.device.Step();
    EXPECT_EQ(h.game->downs, 1);
    EXPECT_EQ(h.game->ups, 1);
    EXPECT_EQ(h.game->clicks, 0) << "neither the release nor a new tap reach the held game";

    h.runtime().NotifyApplicationPause(false);
    h.device.Step();
    events.QueueTap(*centre);
    h.device.Step();
    EXPECT_EQ(h.game->clicks, 1) << "back, the game takes taps again";
}

TEST(Paused, TheHeldGameCannotPutAnAdOverTheShareSheet) {
    Held h;
    auto& m = h.device->mediation();
    m.LoadInterstitial();
    ASSERT_TRUE(h.device.RunUntil([&] { return m.IsInterstitialReady(); }));
    // A game that shows its interstitial as soon as one is ready.
    h.game->onUpdate = [&] {
        if (m.IsInterstitialReady()) m.ShowInterstitial("Shared");
    };
    h.device->profile().android.shareSheetDuration = -1;
    Share(h.device->android(), "Check out MixStage!");
    h.device.Advance(3);
    EXPECT_EQ(h.device.ItemOf(ItemKind::Interstitial), 0);
    EXPECT_FALSE(h->journal().Contains("mediation.ShowInterstitial"));

    ASSERT_TRUE(h->Act(h.device.ItemOf(ItemKind::ShareSheet), "close"));
    h.device.Step();
    EXPECT_NE(h.device.ItemOf(ItemKind::Interstitial), 0) << "back in the game, it may";
}

TEST(Paused, TheGamesCallbacksWaitForItAndComeInTheOrderTheyWereGiven) {
    Held h;
    h.device.Step();
    h.device->profile().awayAfterClick = 2;
    h->context().LeaveApplication();  // an ad click took the player to the browser
    h.device.Step();
    Journal order;
    for (int i = 0; i < 3; ++i)
        h->context().Deliver(0.5 * i, "test", "Told", {{"n", i}}, [&order, i] { order.push_back(std::to_string(i)); });
    h.device.Advance(1.5);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(h->journal().Contains("test.Told")) << "journaled when the game gets it";
    ASSERT_TRUE(h.device.RunUntil([&] { return !h.runtime().applicationPaused(); }, 1));
    EXPECT_EQ(order, (Journal{"0", "1", "2"}));
    EXPECT_EQ(h->journal().Count("test.Told"), 3);
}

}  // namespace
}  // namespace Testing
