#include "App/Host/WindowLoop.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "App/Host/ExitCode.h"
#include "App/Host/UiBridge.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UIRenderer.h"

namespace Host {
namespace {

using Engine::Vec2;

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
// How often the window in the background wakes for the stand-ins' timers.
constexpr int kBackgroundWakeMs = 100;
constexpr int kDefaultFrameRate = 60;

// The window's frame timing, all of it: where each step's dt comes from and how long a frame
// waits for the next. Each step is the time since the last one on the sound card's clock (the
// system clock without a card), which keeps the game's clock, the loops it starts and what is
// heard together; the runtime counts the time away in real time and treats it as one long
// frame when the game comes back.
class FrameTiming {
public:
    // The seconds since the last call (0 for the first).
    double NextDelta(Engine::AudioSystem& audio) {
        last_ = std::chrono::steady_clock::now();
        return audio.FrameTime(last_);
    }
    // Sleeps until the frame begun at the last NextDelta has had its 1/target s.
    void WaitForNextFrame(int target) const {
        std::this_thread::sleep_until(last_ + std::chrono::duration<double>(1.0 / target));
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// SDL tries every video driver it has in turn. A Wayland client library that cannot reach a
// compositor (no runtime folder, no absolute socket path) says so on standard error, so when
// Wayland cannot be there it is not asked. The person's own SDL_VIDEODRIVER always wins.
void ChooseVideoDrivers() {
    if (!Env("SDL_VIDEODRIVER").empty()) return;
    const bool waylandReachable = !Env("XDG_RUNTIME_DIR").empty() || Env("WAYLAND_DISPLAY").starts_with('/');
    if (!waylandReachable) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
}

std::string NoDisplayReason() {
    if (!Env("DISPLAY").empty()) return "no display server answers on DISPLAY=" + std::string(Env("DISPLAY"));
    if (!Env("WAYLAND_DISPLAY").empty()) return "no compositor answers on WAYLAND_DISPLAY=" + std::string(Env("WAYLAND_DISPLAY"));
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

std::string NoWindow(const std::string& why) { return "no window can be opened: " + why + "; try --headless to play without a window"; }

// The window's mouse coordinates are in window points; the drawing is in output pixels (more on
// a high-density screen). The pointer speaks screen pixels with y up.
Vec2 WindowToScreen(SDL_Window* window, Engine::Render::Renderer& r, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    auto size = r.outputSize();
    float sx = size.x / static_cast<float>(w), sy = size.y / static_cast<float>(h);
    return {static_cast<float>(x) * sx, size.y - static_cast<float>(y) * sy};
}

void KeepAspect(SDL_Window* window, int w, int h) {
    int wantH = static_cast<int>(std::lround(w * kCanvasHeight / kCanvasWidth));
    if (std::abs(wantH - h) > 1) SDL_SetWindowSize(window, w, wantH);
}

// What the game copies goes to the desktop's clipboard, where the player can paste it.
bool WriteSystemClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Engine::Log::Error(std::string("Window: the clipboard refused the text: ") + SDL_GetError());
    return false;
}

void UpdateScreenSize(Engine::Runtime& runtime, Engine::Render::Renderer& r) {
    auto size = r.outputSize();
    runtime.app().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace

WindowLoop::WindowLoop(int width, int height) : width_(width), height_(height) {}

WindowLoop::~WindowLoop() {
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<std::string> WindowLoop::Open() {
    ChooseVideoDrivers();
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (!video_) return NoWindow(NoDisplayReason());
    // Without a display SDL settles for drivers that draw into memory: a window there is never
    // seen and the game would run on for nobody.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy" || name.empty()) {
        std::string why = "SDL has only its '" + std::string(name) + "' video driver here, which shows nothing";
        if (Env("SDL_VIDEODRIVER").empty()) why = NoDisplayReason() + " (" + why + ")";
        return NoWindow(why);
    }
    window_ = SDL_CreateWindow("MixStage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return NoWindow(SDL_GetError());
    return std::nullopt;
}

int WindowLoop::Run(Engine::Runtime& runtime, std::optional<double> seconds) {
    auto renderer = Engine::Render::Renderer::CreateForWindow(window_, true);
    if (!renderer) return ExitCode::kNoDisplay;
    UpdateScreenSize(runtime, *renderer);
    runtime.app().clipboardWriter = WriteSystemClipboard;
    Engine::Render::Renderer& r = *renderer;
    Engine::UIRenderer ui(r);
    ui.Attach(runtime);
    FrameTiming timing;
    double ran = 0;
    bool running = true, unfocused = false, mouseDown = false;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                    QueuePointer(mouseDown ? PointerPhase::Down : PointerPhase::Up, WindowToScreen(window_, r, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) QueuePointer(PointerPhase::Move, WindowToScreen(window_, r, e.motion.x, e.motion.y));
                break;
            case SDL_WINDOWEVENT:
                // The window without focus is the phone's app in the background: the
                // runtime holds the game (and the sound) from the next step.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !unfocused) {
                    unfocused = true;
                    runtime.NotifyApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && unfocused) {
                    unfocused = false;
                    runtime.NotifyApplicationPause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    KeepAspect(window_, e.window.data1, e.window.data2);
                    UpdateScreenSize(runtime, r);
                }
                break;
            default: break;
            }
        }
        if (!running) break;
        double dt = timing.NextDelta(runtime.audio());
        runtime.Step(dt);
        ran += dt;
        if (seconds && ran >= *seconds) break;
        if (unfocused && runtime.applicationPaused()) {
            // At rest in the background: nothing to draw for anyone, so sleep until an
            // event comes, waking now and then for the stand-ins' timers.
            SDL_WaitEventTimeout(nullptr, kBackgroundWakeMs);
            continue;
        }
        int target = runtime.app().targetFrameRate > 0 ? runtime.app().targetFrameRate : kDefaultFrameRate;
        timing.WaitForNextFrame(target);
    }
    ui.Detach();
    // The window's video goes with it: nothing may reach its clipboard afterwards.
    runtime.app().clipboardWriter = nullptr;
    return ExitCode::kOk;
}

}  // namespace Host
