#include "App/Host/Host.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>

#include "App/Host/Scenario.h"
#include "App/Host/TraceFile.h"
#include "App/Host/UiBridge.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Audio/WavWriter.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Trace.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UIRenderer.h"
#include "Platform/Device/Device.h"
#include "Platform/Device/DeviceProfile.h"
#include "Platform/Device/ScenarioSteps.h"
#include "Platform/Presentation/DevicePresentation.h"

namespace Host {
namespace fs = std::filesystem;
using Engine::Log;
using Engine::Vec2;

namespace {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
// How often the window in the background wakes for the stand-ins' timers.
constexpr int kBackgroundWakeMs = 100;

// A failed check or step: ends a headless run with exit code 1.
struct CheckFailed {
    std::string message;
};
// The --seconds limit was reached.
struct TimeUp {};

fs::path DataFolder(const HostOptions& o) {
    return o.dataDir.empty() ? Engine::PreferenceStore::DefaultDataFolder() : fs::path(o.dataDir);
}

void AddContentRoots(Engine::Runtime& runtime) {
    if (const char* dir = std::getenv("MIXSTAGE_CONTENT_DIR")) runtime.resources().AddRoot(dir);
    runtime.resources().AddRoot(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
    runtime.resources().AddRoot(fs::path(MIXSTAGE_GENERATED_DIR) / "Resources");
}

// Everything one run holds, made in this order and let go in reverse.
class Session {
public:
    Session(const HostOptions& options, const GameSetup& setup) : options_(options), setup_(setup) {}

    int Run() {
        Log::AddSink(stderr_);
        Log::AddSink(capture_);
        Log::AddSink(traceLog_);
        int code = RunInner();
        Log::RemoveSink(traceLog_);
        Log::RemoveSink(capture_);
        Log::RemoveSink(stderr_);
        return code;
    }

private:
    int RunInner() {
        Engine::Random::InitState(options_.seed);
        if (setup_.registerCommands) setup_.registerCommands(commands_);
        MakeRuntime();
        if (!MakeDevice()) return 2;
        // The scenario is read whole before anything runs: no frame, no stored preference.
        Scenario scenario;
        if (!options_.scenario.empty()) {
            try {
                scenario = LoadScenario(options_.scenario, commands_);
            } catch (const ScenarioError& e) {
                std::cerr << e.what() << '\n';
                return 2;
            }
        }
        if (!StartGame()) return 2;
        int code = options_.headless ? RunHeadless(scenario) : RunWindow();
        Finish();
        return code;
    }

    bool MakeDevice() {
        Platform::DeviceProfile profile;
        if (!options_.deviceProfile.empty()) {
            try {
                profile = Platform::DeviceProfile::Load(options_.deviceProfile);
            } catch (const std::exception& e) {
                std::cerr << "mixstage: " << e.what() << '\n';
                return false;
            }
        }
        // Inside the editor the SDKs are absent: their null variants answer every request.
        if (options_.editor) profile = Platform::DeviceProfile::InEditor(std::move(profile));
        device_ = std::make_unique<Platform::Device>(*runtime_, std::move(profile), DataFolder(options_));
        Platform::RegisterScenarioCommands(commands_, *device_);
        return true;
    }

    void MakeRuntime() {
        // Headless, the wall clock moves with the steps, so that "wait 31" is 31 s of Unix time.
        std::unique_ptr<Engine::IClock> clock;
        if (options_.headless) clock = std::make_unique<Engine::ManualClock>();
        else clock = std::make_unique<Engine::SystemClock>();
        runtime_ = std::make_unique<Engine::Runtime>(std::move(clock));
        auto& app = runtime_->app();
        app.isEditor = options_.editor;
        app.platform = options_.editor ? Engine::RuntimePlatform::Editor : Engine::RuntimePlatform::Desktop;
        app.screenWidth = options_.width;
        app.screenHeight = options_.height;
    }

    bool StartGame() {
        auto& app = runtime_->app();
        fs::path data = DataFolder(options_);
        std::error_code ec;
        fs::create_directories(data, ec);
        app.persistentDataPath = data.string();
        runtime_->SetPreferenceStore(Engine::PreferenceStore::OpenFile(data / Engine::PreferenceStore::kFileName));
        if (!options_.trace.empty() && !trace_.Open(options_.trace, *runtime_)) return false;
        AddContentRoots(*runtime_);
        InstallUi(*runtime_);
        presentation_ = std::make_unique<Platform::DevicePresentation>(*device_);
        if (!MakeAudio()) return false;
        std::string start = setup_.registerContent ? setup_.registerContent(*runtime_) : std::string();
        if (!start.empty() && !runtime_->LoadScene(start)) return false;
        return true;
    }

    bool MakeAudio() {
        if (!options_.headless) {
            runtime_->SetAudio(Engine::AudioSystem::Create(Engine::AudioDeviceKind::Sdl));
            return true;
        }
        auto mixer = std::make_shared<Engine::AudioMixer>();
        Engine::OfflineAudioOptions audioOptions;
        if (!options_.record.empty()) {
            std::error_code ec;
            if (fs::path parent = fs::path(options_.record).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
            wav_ = std::make_unique<Engine::WavWriter>(options_.record, mixer->sampleRate(), 2);
            if (!wav_->isOpen()) return false;
            audioOptions.sink = [this](std::span<const float> block) { wav_->Write(block); };
        }
        auto device = std::make_unique<Engine::OfflineAudioDevice>(mixer, std::move(audioOptions));
        offline_ = device.get();
        device->Start();
        runtime_->SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(device)));
        return true;
    }

    void Finish() {
        if (offline_ && wav_) {
            double seconds = static_cast<double>(offline_->framesRendered()) / 48000.0;
            wav_->Close();
            std::cerr << "mixstage: recorded " << std::round(seconds * 10) / 10 << " s of sound to " << options_.record << '\n';
        }
        if (!options_.screenshots.empty() && shots_ > 0)
            std::cerr << "mixstage: " << shots_ << " screenshot(s) in " << options_.screenshots << '\n';
        if (trace_.isOpen()) std::cerr << "mixstage: trace in " << options_.trace << '\n';
    }

    // --- headless ------------------------------------------------------------------------------

    int RunHeadless(const Scenario& scenario) {
        frameSeconds_ = 1.0 / options_.fps;
        limit_ = options_.seconds ? *options_.seconds : (scenario.steps.empty() ? 10.0 : 1e300);
        try {
            Frame();  // the start scene comes in
            for (const auto& step : scenario.steps) RunStep(step, scenario.file);
        } catch (const TimeUp&) {
        } catch (const CheckFailed& f) {
            std::cerr << f.message << '\n';
            Screenshot("final");
            return 1;
        }
        // Without a scenario the run lasts --seconds (10 unless told); Frame ends it at the limit.
        try {
            if (scenario.steps.empty())
                for (;;) Frame();
        } catch (const TimeUp&) {
        }
        Screenshot("final");
        return 0;
    }

    // One step of the fixed rate. While the application is paused it is a paused step: the
    // game is held, the stand-ins' screens and timers and the wall clock go on.
    void Frame() {
        if (elapsed_ >= limit_ - 1e-9) throw TimeUp{};
        elapsed_ += frameSeconds_;
        runtime_->Step(frameSeconds_);
    }
    void Frames(long long n) {
        for (long long i = 0; i < n; ++i) Frame();
    }
    long long FramesFor(double seconds) const { return std::llround(seconds * options_.fps); }

    Vec2 CanvasToScreen(Vec2 canvas) const {
        return {canvas.x * options_.width / kCanvasWidth, canvas.y * options_.height / kCanvasHeight};
    }

    Engine::GameObject& Find(const std::string& path, const ScenarioStep& step, const std::string& file) {
        auto* o = runtime_->FindByPathSuffix(path);
        if (!o) throw CheckFailed{Where(step, file) + "no object matches '" + path + "'"};
        return *o;
    }
    Vec2 CenterOf(const std::string& path, const ScenarioStep& step, const std::string& file) {
        auto& o = Find(path, step, file);
        if (!o.activeInHierarchy()) throw CheckFailed{Where(step, file) + "'" + path + "' is not active"};
        auto c = ScreenCenter(o);
        if (!c) throw CheckFailed{Where(step, file) + "'" + path + "' is not on the screen"};
        return *c;
    }
    static std::string Where(const ScenarioStep& step, const std::string& file) {
        return file + ":" + std::to_string(step.line) + ": ";
    }

    void Pointer(PointerPhase phase, Vec2 screen) {
        QueuePointer(phase, screen);
        pointer_ = screen;
        Frame();
    }
    void Glide(Vec2 from, Vec2 to, double seconds) {
        long long n = std::max(1LL, FramesFor(seconds));
        for (long long i = 1; i <= n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            Pointer(PointerPhase::Move, from + (to - from) * t);
        }
    }

    void Check(bool ok, const ScenarioStep& step, const std::string& file, const std::string& failure) {
        Engine::Trace::Write("check", {{"line", step.line}, {"step", step.text}, {"ok", ok}, {"message", ok ? "" : failure}});
        if (!ok) throw CheckFailed{Where(step, file) + "check failed: " + failure};
    }

    void RunStep(const ScenarioStep& step, const std::string& file) {
        Engine::Trace::Write("step", {{"line", step.line}, {"step", step.text}});
        const auto& w = step.words;
        const std::string& verb = w[0];
        if (step.extension) {
            std::vector<std::string> args(w.begin() + static_cast<std::ptrdiff_t>(step.extensionWords), w.end());
            auto error = step.extension->run ? step.extension->run(args) : std::nullopt;
            if (verb == "expect") Check(!error, step, file, error.value_or(""));
            else if (error) throw CheckFailed{Where(step, file) + *error};
            return;
        }
        if (verb == "wait") return Frames(FramesFor(*ParseNumber(w[1])));
        if (verb == "frames") return Frames(*ParseInteger(w[1]));
        if (verb == "tap") {
            Vec2 c = CenterOf(w[1], step, file);
            Pointer(PointerPhase::Down, c);
            return Pointer(PointerPhase::Up, c);
        }
        if (verb == "press") return Pointer(PointerPhase::Down, CenterOf(w[1], step, file));
        if (verb == "release") return Pointer(PointerPhase::Up, pointer_);
        if (verb == "drag") {
            Vec2 a = CenterOf(w[1], step, file), b = CenterOf(w[2], step, file);
            Pointer(PointerPhase::Down, a);
            Glide(a, b, w.size() > 3 ? *ParseNumber(w[3]) : 0.5);
            return Pointer(PointerPhase::Up, b);
        }
        if (verb == "swipe") {
            Vec2 a = CenterOf(w[1], step, file);
            Vec2 b = a + CanvasToScreen({static_cast<float>(*ParseNumber(w[2])), static_cast<float>(*ParseNumber(w[3]))});
            Pointer(PointerPhase::Down, a);
            Glide(a, b, w.size() > 4 ? *ParseNumber(w[4]) : 0.2);
            return Pointer(PointerPhase::Up, b);
        }
        if (verb == "pointer") {
            PointerPhase phase = w[1] == "down" ? PointerPhase::Down : w[1] == "move" ? PointerPhase::Move : PointerPhase::Up;
            return Pointer(phase, CanvasToScreen({static_cast<float>(*ParseNumber(w[2])), static_cast<float>(*ParseNumber(w[3]))}));
        }
        if (verb == "background") {
            if (background_) return;
            background_ = true;
            runtime_->NotifyApplicationPause(true);
            return Frame();  // delivers the pause: the game's last work before it leaves the screen
        }
        if (verb == "foreground") {
            if (!background_) return;
            background_ = false;
            runtime_->NotifyApplicationPause(false);  // the next frame is the first one back, unless a stand-in still holds the game
            return;
        }
        if (verb == "internet") {
            runtime_->app().internetReachability = w[1] == "on" ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                : Engine::NetworkReachability::NotReachable;
            return;
        }
        if (verb == "screenshot") return Screenshot(w[1]);
        if (verb == "scene") {
            if (!runtime_->LoadScene(w[1])) throw CheckFailed{Where(step, file) + "no scene is registered as '" + w[1] + "'"};
            return Frame();  // the scene comes in with this frame
        }
        if (verb == "expect") {
            const std::string& what = w[1];
            if (what == "log") return Check(capture_->Contains(w[2]), step, file, "no log line contains \"" + w[2] + "\"");
            auto* o = runtime_->FindByPathSuffix(w[2]);
            if (!o) return Check(false, step, file, "no object matches '" + w[2] + "'");
            if (what == "active") return Check(o->activeInHierarchy(), step, file, "'" + w[2] + "' is inactive");
            if (what == "inactive") return Check(!o->activeInHierarchy(), step, file, "'" + w[2] + "' is active");
            auto text = TextOf(*o);
            return Check(text && *text == w[3], step, file,
                         "'" + w[2] + "' shows " + (text ? "\"" + *text + "\"" : std::string("no text")) + ", not \"" + w[3] + "\"");
        }
    }

    void Screenshot(const std::string& name) {
        if (options_.screenshots.empty()) return;
        if (!renderer_) {
            renderer_ = Engine::Render::Renderer::CreateOffscreen(options_.width, options_.height);
            if (!renderer_) return;
        }
        std::error_code ec;
        fs::create_directories(options_.screenshots, ec);
        renderer_->BeginFrame(Engine::Render::Color{0, 0, 0, 1});
        DrawUi(*runtime_, *renderer_);
        fs::path file = fs::path(options_.screenshots) / (name + ".png");
        if (renderer_->SavePng(file.string())) {
            ++shots_;
            Engine::Trace::Write("screenshot", {{"name", name}, {"file", file.string()}});
        }
        renderer_->EndFrame();
    }

    // --- window --------------------------------------------------------------------------------

    int RunWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "mixstage: no window can be opened (" << SDL_GetError() << "); try --headless\n";
            return 2;
        }
        SDL_Window* window = SDL_CreateWindow("MixStage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                              options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            std::cerr << "mixstage: no window can be opened (" << SDL_GetError() << "); try --headless\n";
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 2;
        }
        auto renderer = Engine::Render::Renderer::CreateForWindow(window, true);
        if (!renderer) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 2;
        }
        UpdateScreenSize(*renderer);
        Engine::Render::Renderer* r = renderer.get();
        auto ui = std::make_unique<Engine::UIRenderer>(*renderer);
        ui->Attach(*runtime_);
        auto last = std::chrono::steady_clock::now();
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
                        QueuePointer(mouseDown ? PointerPhase::Down : PointerPhase::Up, WindowToScreen(window, *r, e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown) QueuePointer(PointerPhase::Move, WindowToScreen(window, *r, e.motion.x, e.motion.y));
                    break;
                case SDL_WINDOWEVENT:
                    // The window without focus is the phone's app in the background: the
                    // runtime holds the game (and the sound) from the next step.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !unfocused) {
                        unfocused = true;
                        runtime_->NotifyApplicationPause(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && unfocused) {
                        unfocused = false;
                        runtime_->NotifyApplicationPause(false);
                    } else if (e.window.event == SDL_WINDOWEVENT_RESIZED) {
                        KeepAspect(window, e.window.data1, e.window.data2);
                        UpdateScreenSize(*r);
                    }
                    break;
                default: break;
                }
            }
            if (!running) break;
            // Every step takes the real time since the last one: the runtime counts the time
            // away in real time and treats it as one long frame when the game comes back.
            auto now = std::chrono::steady_clock::now();
            double dt = runtime_->audio().FrameTime(now);
            last = now;
            runtime_->Step(dt);
            if (unfocused && runtime_->applicationPaused()) {
                // At rest in the background: nothing to draw for anyone, so sleep until an
                // event comes, waking now and then for the stand-ins' timers.
                SDL_WaitEventTimeout(nullptr, kBackgroundWakeMs);
                continue;
            }
            int target = runtime_->app().targetFrameRate > 0 ? runtime_->app().targetFrameRate : 60;
            auto frameEnd = now + std::chrono::duration<double>(1.0 / target);
            std::this_thread::sleep_until(frameEnd);
        }
        ui->Detach();
        ui.reset();
        renderer.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }

    void UpdateScreenSize(Engine::Render::Renderer& r) {
        auto size = r.outputSize();
        runtime_->app().screenWidth = static_cast<int>(size.x);
        runtime_->app().screenHeight = static_cast<int>(size.y);
    }

    // Mouse coordinates are in window points; the drawing is in output pixels (more on a
    // high-density screen). The pointer speaks screen pixels with y up.
    static Vec2 WindowToScreen(SDL_Window* window, Engine::Render::Renderer& r, int x, int y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        auto size = r.outputSize();
        float sx = size.x / static_cast<float>(w), sy = size.y / static_cast<float>(h);
        return {static_cast<float>(x) * sx, size.y - static_cast<float>(y) * sy};
    }

    static void KeepAspect(SDL_Window* window, int w, int h) {
        int wantH = static_cast<int>(std::lround(w * kCanvasHeight / kCanvasWidth));
        if (std::abs(wantH - h) > 1) SDL_SetWindowSize(window, w, wantH);
    }

    HostOptions options_;
    const GameSetup& setup_;
    std::shared_ptr<Engine::StderrLogSink> stderr_ = std::make_shared<Engine::StderrLogSink>();
    std::shared_ptr<Engine::CaptureLogSink> capture_ = std::make_shared<Engine::CaptureLogSink>();
    std::shared_ptr<TraceLogSink> traceLog_ = std::make_shared<TraceLogSink>();
    Engine::ScenarioCommands commands_;
    std::unique_ptr<Engine::WavWriter> wav_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Platform::Device> device_;  // made after the runtime, gone before it
    std::unique_ptr<Platform::DevicePresentation> presentation_;
    TraceFile trace_;
    std::unique_ptr<Engine::Render::Renderer> renderer_;
    Engine::OfflineAudioDevice* offline_ = nullptr;
    double frameSeconds_ = 1.0 / 60;
    double elapsed_ = 0;
    double limit_ = 0;
    bool background_ = false;
    Vec2 pointer_{};
    int shots_ = 0;
};

}  // namespace

int Run(const HostOptions& options, const GameSetup& setup) {
    Session session(options, setup);
    return session.Run();
}

}  // namespace Host
