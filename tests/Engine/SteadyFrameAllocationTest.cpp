// A steady frame allocates nothing. The scene has what a player's frame has: canvases with
// images, texts, a button and a slider under a pointer that moves, drags and taps; animators
// playing; routines waiting; tweens looping for ever; and the game polling the ad, consent,
// attribution and remote-configuration stand-ins and its preferences every frame; all drawn
// offscreen. Once it has warmed up, no frame may allocate on the main thread.
//
// This file is a test program of its own: it replaces the global operator new and delete with
// counting ones, which must not reach any other test. An allocation seen while counting is
// reported with its call stack, so that a failure says where memory was taken.
//
// What is counted is every C++ allocation of the main thread, which is where all of our code's
// memory comes from. The C libraries' own malloc calls are not: SDL's software renderer takes
// scratch memory when it turns or blends a texture, and SQLite when it steps a statement (a
// preference read). They are outside this count on purpose, not by accident.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Tween.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GUI.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/UI/UISystem.h"
#include "MainGame/GameService/Preference/GamePreference.h"
#include "Platform/Device/Device.h"
#include "Support/TestWorld.h"
#include "tests/Game/UI/InGameUI/StageWorld.h"
#include "tests/Game/Manager/GuardsWorld.h"
#include "tests/Game/UI/LobbyUI/LobbyWorld.h"

// --- counting allocations ------------------------------------------------------------------------

namespace AllocationWatch {
namespace {

constexpr int kDepth = 48;
constexpr int kSites = 64;
// The frames of Note() itself, which calls for the stack.
constexpr int kOwnFrames = 0;

// The allocations made from one call stack.
struct Site {
    void* frames[kDepth];
    int depth = 0;
    std::size_t count = 0;
    std::size_t bytes = 0;
};

// Written only by the thread being watched, and read by it after the watch.
struct Tally {
    std::size_t count = 0;
    std::size_t bytes = 0;
    std::size_t unsorted = 0;  // seen after every site slot was taken
    Site sites[kSites];
    int siteCount = 0;
};

Tally g_tally;
// Only the thread that called Begin() counts: the other threads (the sound, SDL's) may allocate.
thread_local bool t_watching = false;
// Taking a call stack may allocate on its first use; that is not the frame's allocation.
thread_local bool t_noting = false;

void Note(std::size_t size) noexcept {
    if (!t_watching || t_noting) return;
    t_noting = true;
    Tally& t = g_tally;
    ++t.count;
    t.bytes += size;
    void* frames[kDepth];
    const int depth = ::backtrace(frames, kDepth);
    bool placed = false;
    for (int i = 0; i < t.siteCount && !placed; ++i) {
        Site& s = t.sites[i];
        if (s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)) == 0) {
            ++s.count;
            s.bytes += size;
            placed = true;
        }
    }
    if (!placed && t.siteCount < kSites) {
        Site& s = t.sites[t.siteCount++];
        std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
        s.depth = depth;
        s.count = 1;
        s.bytes = size;
        placed = true;
    }
    if (!placed) ++t.unsorted;
    t_noting = false;
}

std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && plain ? plain : name;
    std::free(plain);
    return text;
}

// Template arguments spelt out run to pages; the outer name and the place say enough.
std::string Shortened(std::string name) {
    constexpr std::size_t kMost = 160;
    if (name.size() > kMost) name = name.substr(0, kMost - 3) + "...";
    return name;
}

// A return address points after its call; the call itself is one byte before.
void* CallOf(void* frame) { return static_cast<char*>(frame) - 1; }

// "function at file:line" for frames of this program, from addr2line when the system has it:
// one run for all of them, as each run reads the program's debugging information afresh. A
// frame into which functions were inlined gives a line for each, innermost first.
std::map<void*, std::vector<std::string>> SourcesOf(const std::vector<void*>& calls) {
    std::map<void*, std::vector<std::string>> sources;
    static const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::vector<void*> mine;
    std::string command = "addr2line -Cfpie '" + self.string() + "'";
    for (void* call : std::set<void*>(calls.begin(), calls.end())) {
        Dl_info info{};
        std::error_code ignored;
        if (!::dladdr(call, &info) || !info.dli_fname || !std::filesystem::equivalent(self, info.dli_fname, ignored)) continue;
        char address[32];
        std::snprintf(address, sizeof address, " 0x%jx",
                      static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(call) -
                                                  reinterpret_cast<std::uintptr_t>(info.dli_fbase)));
        command += address;
        mine.push_back(call);
    }
    if (mine.empty()) return sources;
    command += " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return sources;
    constexpr std::string_view kInlined = " (inlined by) ";
    std::size_t next = 0;
    std::vector<std::string>* current = nullptr;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    // Whole lines, however long: names spelt out with their template arguments run to pages.
    while (::getline(&buffer, &capacity, pipe) >= 0) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        const bool inlined = line.rfind(kInlined, 0) == 0;
        if (inlined) line.erase(0, kInlined.size());
        if (const std::size_t at = line.rfind(" at "); at != std::string::npos)
            line = Shortened(line.substr(0, at)) + line.substr(at);
        if (inlined && current) {
            current->push_back(line);
        } else if (!inlined && next < mine.size()) {
            current = &sources[mine[next++]];
            if (line.rfind("??", 0) != 0) current->push_back(line);
        }
    }
    std::free(buffer);
    ::pclose(pipe);
    return sources;
}

std::vector<std::string> Describe(void* call, const std::map<void*, std::vector<std::string>>& sources) {
    if (auto it = sources.find(call); it != sources.end() && !it->second.empty()) return it->second;
    Dl_info info{};
    if (!::dladdr(call, &info) || !info.dli_fname) return {"?"};
    const auto offset = reinterpret_cast<std::uintptr_t>(call) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    std::string text = info.dli_sname ? Shortened(Demangled(info.dli_sname)) : "?";
    char where[64];
    std::snprintf(where, sizeof where, "+0x%jx", static_cast<std::uintmax_t>(offset));
    return {text + " in " + std::filesystem::path(info.dli_fname).filename().string() + where};
}

// The counting operator new and the standard library's allocation plumbing, which come first on
// every stack and say nothing about who allocated.
bool IsPlumbing(std::string_view frame) {
    for (std::string_view place : {"/usr/include/c++/", " in libasan.", " in libubsan."})
        if (frame.find(place) != std::string_view::npos) return true;
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view prefix : {"(anonymous namespace)::", "AllocationWatch::"})
            if (frame.rfind(prefix, 0) == 0) {
                frame.remove_prefix(prefix.size());
                stripped = true;
            }
    }
    for (std::string_view own : {"Note", "Allocate", "AllocateAligned"})
        if (frame.rfind(own, 0) == 0 && (frame.size() == own.size() || frame[own.size()] == ' ' || frame[own.size()] == '('))
            return true;
    return frame.rfind("operator new", 0) == 0;
}

}  // namespace

// Counts the allocations of the calling thread from here to End().
void Begin() {
    // The first call stack loads the unwinder; do it now, not inside the watch.
    void* warm[4];
    (void)::backtrace(warm, 4);
    g_tally = Tally{};
    t_watching = true;
}

void End() { t_watching = false; }

std::size_t Count() { return g_tally.count; }

// What was counted: how many, how much, and the call stacks they came from.
std::string Report(int framesPerSite = 10) {
    const Tally& t = g_tally;
    std::string text = std::to_string(t.count) + " allocation(s), " + std::to_string(t.bytes) + " bytes, from " +
                       std::to_string(t.siteCount) + " call stack(s)";
    if (t.unsorted) text += " (" + std::to_string(t.unsorted) + " more from further stacks)";
    text += ":\n";
    std::vector<void*> calls;
    for (int i = 0; i < t.siteCount; ++i)
        for (int f = kOwnFrames; f < t.sites[i].depth; ++f) calls.push_back(CallOf(t.sites[i].frames[f]));
    const auto sources = SourcesOf(calls);
    for (int i = 0; i < t.siteCount; ++i) {
        const Site& s = t.sites[i];
        text += "- " + std::to_string(s.count) + " allocation(s), " + std::to_string(s.bytes) + " bytes:\n";
        // Shown from the first function past the plumbing, inlined ones included; the first
        // library frame, which names what was allocated (a copied function object, a vector's
        // elements), comes first.
        int shown = 0;
        bool plumbing = true;
        std::string what;
        for (int f = kOwnFrames; f < s.depth && shown < framesPerSite; ++f) {
            for (const std::string& frame : Describe(CallOf(s.frames[f]), sources)) {
                if (plumbing && IsPlumbing(frame)) {
                    if (what.empty() && frame.find("/usr/include/c++/") != std::string::npos) what = frame;
                    continue;
                }
                if (plumbing && !what.empty()) text += "    allocating in " + what + "\n";
                plumbing = false;
                if (shown++ < framesPerSite) text += "    " + frame + "\n";
            }
        }
    }
    return text;
}

}  // namespace AllocationWatch

namespace {

void* Allocate(std::size_t size) {
    AllocationWatch::Note(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    AllocationWatch::Note(size);
    const std::size_t a = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* p = nullptr;
    if (::posix_memalign(&p, a, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

// --- the scene -----------------------------------------------------------------------------------

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

// Longer than any short-string buffer, so that a copy of it would allocate.
const std::string kCappingKey = "interstitial_capping_seconds";
constexpr std::int64_t kServerCapping = 45;

std::shared_ptr<Engine::Sprite> Picture(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    sprite->file = std::filesystem::path(MIXSTAGE_SOURCE_DIR) / "Platform/Assets" / (std::string(name) + ".svg");
    sprite->width = 64;
    sprite->height = 64;
    return sprite;
}

// The game's side of the frame: it asks the stand-ins and its preferences every frame, as a
// service that waits for an ad to be ready would, keeps routines waiting on time, frames and
// conditions, and gives an immediate-mode label.
class PollingGame : public Engine::Behaviour {
    ENGINE_TYPE(PollingGame, Engine::Behaviour, "Testing::PollingGame")

public:
    int polls = 0;
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    bool canRequestAds = false;
    bool attributed = false;
    int cash = -1;
    std::int64_t capping = 0;
    int pulses = 0;
    int realTicks = 0;
    int frames = 0;
    int conditionsMet = 0;

protected:
    void Start() override {
        StartCoroutine(Pulse());
        StartCoroutine(RealTicks());
        StartCoroutine(EveryFrame());
        StartCoroutine(EverySeventhFrame());
    }

    void Update() override {
        Platform::Device& device = Platform::Device::Current();
        interstitialReady = device.mediation().IsInterstitialReady();
        rewardedAvailable = device.mediation().IsRewardedAvailable();
        canRequestAds = device.consent().CanRequestAds();
        (void)device.consent().GetConsentStatus();
        attributed = device.attribution().IsInitialized();
        capping = device.remoteConfig().GetValue(kCappingKey).AsLong();
        cash = MainGame::Scripts::GameService::Preference::GamePreference::Instance()->GetCash();
        ++polls;
    }

    void OnGUI() override { Engine::GUI::Label({4, 4, 200, 20}, "steady frames", 12, Engine::Color::White()); }

private:
    Engine::Routine Pulse() {
        while (true) {
            co_await Engine::WaitForSeconds(0.25f);
            ++pulses;
        }
    }
    Engine::Routine RealTicks() {
        while (true) {
            co_await Engine::WaitForSecondsRealtime(0.1f);
            ++realTicks;
        }
    }
    Engine::Routine EveryFrame() {
        while (true) {
            co_await Engine::WaitForNextFrame();
            ++frames;
        }
    }
    Engine::Routine EverySeventhFrame() {
        while (true) {
            co_await Engine::WaitUntil([this] { return frames % 7 == 0; });
            ++conditionsMet;
            co_await Engine::WaitForNextFrame();
        }
    }
};

class SteadyFrameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;   // a quarter of the reference
    static constexpr int kHeight = 480;
    static constexpr int kCycle = 60;    // frames of one round of the pointer's script

    SteadyFrameTest() {
        world.runtime.app().screenWidth = kWidth;
        world.runtime.app().screenHeight = kHeight;
        world.runtime.app().internetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        Platform::DeviceProfile profile;
        profile.remoteConfig.values[kCappingKey] = std::to_string(kServerCapping);
        device = std::make_unique<Platform::Device>(world.runtime, std::move(profile));
        renderer = Engine::Render::Renderer::CreateOffscreen(kWidth, kHeight);
        if (renderer) {
            ui = std::make_unique<Engine::UIRenderer>(*renderer);
            ui->Attach(world.runtime);
        }
        BuildScene();
        StartSdks();
    }

    ~SteadyFrameTest() override {
        ui.reset();
        device.reset();
    }

    GameObject& Element(const char* name, GameObject& parent, float x, float y, float width, float height) {
        auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
        auto& rt = *object.transformAs<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {width, height};
        return object;
    }

    // Canvas units to screen pixels: the screen is a quarter of the reference.
    static Vec2 Screen(float x, float y) { return {x / 4, y / 4}; }

    void BuildScene() {
        auto& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::Image>().color = {0.1f, 0.1f, 0.2f, 1};

        auto& panel = Element("Panel", canvas, 40, 1200, 1000, 600);
        group = &panel.AddComponent<Engine::CanvasGroup>();
        panel.AddComponent<Engine::Image>().color = {0.3f, 0.2f, 0.5f, 1};
        auto& title = Element("Title", panel, 20, 420, 960, 160).AddComponent<Engine::Text>();
        title.text = "<color=#ffcc00>Mix</color>Stage: mix the loops";
        title.fontSize = 64;
        auto& body = Element("Body", panel, 20, 40, 600, 360).AddComponent<Engine::Text>();
        body.text = "Drag the slider, tap the button, and watch the dancer while the loops play on.";
        body.fontSize = 40;

        // The dancer: an animator changing its picture, moving, turning and scaling it.
        auto& dancer = Element("Dancer", panel, 700, 60, 240, 240);
        dancer.AddComponent<Engine::Image>();
        // Lengths and periods are no divisors of the measured time, so that each ends elsewhere.
        Engine::AnimatorState dance{"Dance", 0.9, true, 1, {}};
        dance.curves.push_back({"", Engine::AnimatedProperty::Sprite,
                                {Engine::Keyframe::Frame(0, Picture("TestAdIcon")), Engine::Keyframe::Frame(0.5, Picture("TestAdChoices"))}});
        dance.curves.push_back({"", Engine::AnimatedProperty::Position,
                                {Engine::Keyframe::At(0, {0, 0, 0}), Engine::Keyframe::At(0.9, {30, 10, 0})}});
        dance.curves.push_back({"", Engine::AnimatedProperty::Rotation,
                                {Engine::Keyframe::Angle(0, 0), Engine::Keyframe::Angle(0.9, 20)}});
        animator = &dancer.AddComponent<Engine::Animator>();
        animator->SetController(std::make_shared<Engine::AnimatorController>("Dancer", std::vector{dance}));
        dancerTransform = &dancer.transform();

        // A meter filled by an endless value tween.
        auto& meter = Element("Meter", canvas, 40, 1000, 1000, 120);
        meterImage = &meter.AddComponent<Engine::Image>();
        meterImage->color = {0.2f, 0.8f, 0.3f, 1};
        meterImage->fillMethod = Engine::Render::FillMethod::Horizontal;

        // The slider: a track, its fill and a handle.
        auto& sliderObject = Element("Slider", canvas, 90, 700, 900, 120);
        sliderObject.AddComponent<Engine::Image>().color = {0.4f, 0.4f, 0.4f, 1};
        auto& fill = Element("Fill", sliderObject, 0, 0, 0, 120);
        fill.AddComponent<Engine::Image>().color = {0.9f, 0.5f, 0.1f, 1};
        auto& handle = Element("Handle", sliderObject, 0, 0, 60, 120);
        handle.AddComponent<Engine::Image>().color = Engine::Color::White();
        slider = &sliderObject.AddComponent<Engine::Slider>();
        slider->fillRect = fill.transformAs<RectTransform>();
        slider->handleRect = handle.transformAs<RectTransform>();
        slider->onValueChanged.AddListener([this](float) { ++valueChanges; });

        // The button, with a label.
        auto& buttonObject = Element("Button", canvas, 340, 300, 400, 200);
        buttonObject.AddComponent<Engine::Image>().color = {0.2f, 0.5f, 0.9f, 1};
        auto& label = Element("Label", buttonObject, 0, 0, 400, 200).AddComponent<Engine::Text>();
        label.text = "PLAY";
        label.fontSize = 72;
        label.alignment = Engine::TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        buttonObject.AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicks; });

        // A second canvas over the first, for the layer order.
        auto& overlay = GameObject::CreateWith<RectTransform>("Overlay");
        overlay.AddComponent<Engine::Canvas>().sortingOrder = 10;
        auto& badge = Element("Badge", overlay, 900, 1800, 160, 100);
        badge.AddComponent<Engine::Image>().color = {1, 0, 0, 0.8f};

        game = &GameObject::CreateWith<RectTransform>("Game").AddComponent<PollingGame>();

        Engine::Tweens::Fade(*group, 0.4f, 0.45f).SetLoops(-1, Engine::LoopType::Yoyo);
        Engine::Tweens::Scale(badge.transform(), 1.3f, 0.35f).SetLoops(-1, Engine::LoopType::Yoyo).SetEase(Engine::Ease::InOutQuad);
        Engine::Tweens::Value(0.05f, 1.0f, 0.7f, [this](float v) { meterImage->fillAmount = v; })
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetEase(Engine::Ease::Linear);
    }

    void StartSdks() {
        Platform::Device& d = *device;
        d.consent().RequestInfoUpdate({}, [](std::optional<Platform::Consent::ConsentError>) {});
        d.mediation().Init("1a2b3c4d5");
        d.mediation().LoadInterstitial();
        d.attribution().Init("abcdefghij0123456789AB", "id1234567890");
        d.attribution().Start();
        d.remoteConfig().SetDefaults({{kCappingKey, std::int64_t{30}}});
        d.remoteConfig().FetchAndActivate();
    }

    // One frame of the pointer's script, then the frame step: a press on the slider dragged
    // along it and released, a tap on the button, and a hover over the whole screen.
    void Frame(int frame) {
        Engine::EventSystem& events = Engine::UISystem::Current().events();
        const int t = frame % kCycle;
        if (t == 0) {
            events.QueueDown(Screen(200, 760));
        } else if (t <= 20) {
            events.QueueMove(Screen(200 + 35.0f * static_cast<float>(t), 760 + (t % 2 ? 8.0f : -8.0f)));
        } else if (t == 21) {
            events.QueueUp(Screen(900, 760));
        } else if (t == 25) {
            events.QueueTap(Screen(540, 400));
        } else if (t > 25) {
            const float u = static_cast<float>(t - 26) / static_cast<float>(kCycle - 26);
            events.QueueMove(Screen(60 + 960 * u, 1900 - 1800 * u));
        }
        world.Step();
    }

    Testing::TestWorld world;
    std::unique_ptr<Platform::Device> device;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    std::unique_ptr<Engine::UIRenderer> ui;
    Engine::CanvasGroup* group = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::Transform* dancerTransform = nullptr;
    Engine::Image* meterImage = nullptr;
    Engine::Slider* slider = nullptr;
    PollingGame* game = nullptr;
    int clicks = 0;
    int valueChanges = 0;
};

TEST_F(SteadyFrameTest, AllocatesNothingOnceWarm) {
    ASSERT_TRUE(renderer) << "no offscreen renderer";
    // Warm up: the stand-ins answer, the remote values arrive, and every buffer, cache and
    // texture the frame uses has been made.
    int frame = 0;
    for (; frame < 6 * kCycle; ++frame) Frame(frame);
    ASSERT_TRUE(game->interstitialReady);
    ASSERT_TRUE(game->rewardedAvailable);
    ASSERT_TRUE(game->canRequestAds);
    ASSERT_TRUE(game->attributed);
    ASSERT_EQ(game->capping, kServerCapping);
    ASSERT_GT(clicks, 0);
    ASSERT_TRUE(world.Errors().empty()) << world.Errors().front();

    const auto before = [&] {
        struct Seen {
            int polls, pulses, realTicks, frames, conditionsMet, clicks, valueChanges;
            std::size_t journal;
        };
        return Seen{game->polls, game->pulses, game->realTicks, game->frames, game->conditionsMet, clicks, valueChanges,
                    device->journal().entries().size()};
    }();
    const float meterBefore = meterImage->fillAmount;
    const float alphaBefore = group->alpha;
    const Engine::Vec3 dancerBefore = dancerTransform->localPosition;
    const double stateTimeBefore = animator->GetCurrentStateInfo(0).normalizedTime;

    constexpr int kMeasured = 10 * kCycle;
    AllocationWatch::Begin();
    for (int i = 0; i < kMeasured; ++i, ++frame) Frame(frame);
    AllocationWatch::End();

    EXPECT_EQ(AllocationWatch::Count(), 0u) << "steady frames allocated: " << AllocationWatch::Report();

    // The frames measured did the work they stand for.
    EXPECT_EQ(game->polls - before.polls, kMeasured);
    EXPECT_EQ(game->frames - before.frames, kMeasured);
    EXPECT_GE(game->pulses - before.pulses, kMeasured / 16);
    EXPECT_GE(game->realTicks - before.realTicks, kMeasured / 7);
    EXPECT_GE(game->conditionsMet - before.conditionsMet, kMeasured / 7 - 1);
    EXPECT_EQ(clicks - before.clicks, kMeasured / kCycle);
    EXPECT_GE(valueChanges - before.valueChanges, kMeasured / kCycle * 10);
    EXPECT_NE(meterImage->fillAmount, meterBefore);
    EXPECT_NE(group->alpha, alphaBefore);
    EXPECT_FALSE(dancerTransform->localPosition.x == dancerBefore.x && dancerTransform->localPosition.y == dancerBefore.y);
    EXPECT_NE(animator->GetCurrentStateInfo(0).normalizedTime, stateTimeBefore);
    // Polling unchanged answers writes nothing to the journal.
    EXPECT_EQ(device->journal().entries().size(), before.journal);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    EXPECT_TRUE(world.Exceptions().empty()) << world.Exceptions().front();
}

// The mixing stage with all seven characters playing and dancing, the progress bar running and
// the tray places laying out their items, drawn offscreen, and the finger still down after the
// long press that opened a character's volume panel, moving on it.
TEST(SteadyStageFrame, AllocatesNothingWithSevenCharactersPlaying) {
    Testing::Stage::StageWorld stage;
    auto renderer = Engine::Render::Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer) << "no offscreen renderer";
    Engine::UIRenderer ui(*renderer);
    ui.Attach(stage.runtime);
    stage.OpenStage(1);
    for (int s = 0; s < Testing::Stage::StageWorld::kSlots; ++s) stage.Give(s, s);
    stage.StepFrames(330);  // past every pose of the dances and every first-use cost
    const auto touch = Testing::Stage::StageWorld::CentreOf(stage.slot(6).gameObject());
    stage.Down(touch);
    stage.StepFrames(40);

    constexpr int kMeasured = 300;
    AllocationWatch::Begin();
    for (int i = 0; i < kMeasured; ++i) {
        // Small moves, under the drag threshold: the press stays a press.
        Engine::EventSystem::current().QueueMove(touch + Vec2{static_cast<float>(i % 5), 0});
        stage.Step();
    }
    AllocationWatch::End();
    EXPECT_EQ(AllocationWatch::Count(), 0u) << "steady stage frames allocated: " << AllocationWatch::Report();

    for (int s = 0; s < Testing::Stage::StageWorld::kSlots; ++s) EXPECT_TRUE(stage.channel(s).isPlaying()) << s;
    EXPECT_TRUE(stage.volumePanel().activeSelf()) << "the press held opened the panel";
    ui.Detach();
    EXPECT_TRUE(stage.Errors().empty()) << stage.Errors().front();
}

// The lobby at rest with its background drifting, drawn offscreen, its view counting towards
// the rate-me prompt and the collapsible banner's reload, and the music and banner as they are.
TEST(SteadyLobbyFrame, AllocatesNothingWhileTheBackgroundDrifts) {
    Testing::Lobby::LobbyWorld lobby({.remote = {{"rating_popup", true}, {"show_collap_ad", false}}});
    auto renderer = Engine::Render::Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer) << "no offscreen renderer";
    Engine::UIRenderer ui(*renderer);
    ui.Attach(lobby.runtime);
    auto* background = lobby.Object("LobbyUI/Background").GetComponent<Engine::RawImage>();
    lobby.StepFrames(120);  // past the reveal and every first-use cost
    const Engine::Rect before = background->uvRect;

    constexpr int kMeasured = 300;
    AllocationWatch::Begin();
    lobby.StepFrames(kMeasured);
    AllocationWatch::End();
    EXPECT_EQ(AllocationWatch::Count(), 0u) << "steady lobby frames allocated: " << AllocationWatch::Report();

    EXPECT_NE(background->uvRect.x, before.x) << "the background drifted";
    EXPECT_TRUE(lobby.Shown(lobby.lobby));
    ui.Detach();
    EXPECT_TRUE(lobby.Errors().empty()) << lobby.Errors().front();
}

// The lobby with the guards watching on the real ad facade: an interstitial ready, the idle
// countdown's time running, the connection tested every frame.
TEST(SteadyGuardsFrame, AllocatesNothingWhileTheIdleTimeRuns) {
    Testing::Guards::GuardsWorld guards;
    guards.Step(60);  // every first-use cost
    const float idleSince = guards.detect->timeAfk;

    constexpr int kMeasured = 300;
    AllocationWatch::Begin();
    guards.Step(kMeasured);
    AllocationWatch::End();
    EXPECT_EQ(AllocationWatch::Count(), 0u) << "steady frames of the guards allocated: " << AllocationWatch::Report();

    EXPECT_EQ(guards.detect->timeAfk, idleSince) << "the idle time ran on";
    EXPECT_FALSE(guards.CountdownShown());

    // The countdown that comes counts down without allocating either.
    guards.Wait(15.1 - 360 * Testing::TestWorld::kFrame);
    ASSERT_TRUE(guards.CountdownShown());
    guards.Step(10);
    AllocationWatch::Begin();
    guards.Step(120);
    AllocationWatch::End();
    EXPECT_EQ(AllocationWatch::Count(), 0u) << "the countdown's frames allocated: " << AllocationWatch::Report();
    EXPECT_EQ(guards.CountText(), "3");
}

// The watch itself: it sees an allocation of the watched thread and says where it was made.
TEST(AllocationWatchTest, CountsAndLocatesAnAllocation) {
    AllocationWatch::Begin();
    auto* kept = new std::vector<int>(100);
    AllocationWatch::End();
    const std::string report = AllocationWatch::Report();
    delete kept;
    EXPECT_EQ(AllocationWatch::Count(), 2u);
    // The object itself, taken right here: its stack begins, past the allocation plumbing, in
    // this test; the vector's storage, taken inside the vector, leads here too.
    const auto firstShown = [&report](const std::string& site) {
        const std::size_t at = report.find(site + ":\n    ");
        if (at == std::string::npos) return std::string("(no such site)");
        const std::size_t begin = at + site.size() + 6;
        return report.substr(begin, report.find('\n', begin) - begin);
    };
    const std::string object = firstShown("24 bytes");
    EXPECT_NE(object.find("TestBody"), std::string::npos) << report;
    EXPECT_NE(object.find("SteadyFrameAllocationTest.cpp"), std::string::npos) << report;
    const std::size_t storage = report.find("400 bytes:\n");
    ASSERT_NE(storage, std::string::npos) << report;
    EXPECT_NE(report.find("TestBody", storage), std::string::npos) << report;
}

}  // namespace
