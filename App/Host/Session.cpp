/*
 * Carries one run from options to exit code in fixed stages: folders, runtime, device, scenario,
 * game start, play, summary. Each stage builds on what earlier ones left in the members, and one
 * that fails ends the run before the next begins. Headless runs fill the stages with a manual
 * clock, HeadlessLoop and an offline sound device; windowed runs use the system clock, WindowLoop
 * and the sound card.
 */
#include "App/Host/Session.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>

#include "App/Host/ExitCode.h"
#include "App/Host/Folders.h"
#include "App/Host/ProcessInfo.h"
#include "App/Host/SoundCard.h"
#include "App/Host/UiBridge.h"
#include "Engine/Core/AudioSystem.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Trace.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Platform/Device/DeviceProfile.h"
#include "Platform/Device/ScenarioSteps.h"

namespace Host {
namespace fs = std::filesystem;

namespace {

// PrepareFolders, MakeDevice and StartGame all ask here, so that the folder made is also the one
// the device and the preferences use.
fs::path DataFolder(const HostOptions& o) {
    return o.dataDir.empty() ? Engine::PreferenceStore::DefaultDataFolder() : fs::path(o.dataDir);
}

void AddContentRoots(Engine::Runtime& runtime) {
    if (const char* dir = std::getenv("MIXSTAGE_CONTENT_DIR")) runtime.resources().AddRoot(dir);
    runtime.resources().AddRoot(fs::path(MIXSTAGE_SOURCE_DIR) / "content" / "Resources");
    runtime.resources().AddRoot(fs::path(MIXSTAGE_GENERATED_DIR) / "Resources");
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Headless, nothing is shown, so SDL's video (which text and pictures start) gets the driver
// that needs no display, with nothing to say about the display that is not there. The
// variable the process had is given back when the run ends.
class HeadlessVideo {
public:
    HeadlessVideo() {
        // Copied into a string at once, since the setenv below may invalidate the pointer getenv
        // gave.
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~HeadlessVideo() {
        // An empty old_ means the variable was not set, so it is removed, which is not the same as
        // setting it to an empty text.
        if (old_) ::setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
        else ::unsetenv("SDL_VIDEODRIVER");
    }
    HeadlessVideo(const HeadlessVideo&) = delete;
    HeadlessVideo& operator=(const HeadlessVideo&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace

void RegisterSteps(Engine::ScenarioCommands& steps, StepInterpreter& runner, Platform::Device& device, const GameSetup& setup) {
    runner.Register(steps);
    Platform::RegisterScenarioCommands(steps, device);
    if (setup.registerCommands) setup.registerCommands(steps);
}

// The options are copied but setup is kept by reference, so the caller's GameSetup has to outlive
// the session. Screenshots only stores its folder and size here; PrepareFolders does the work that
// can fail.
Session::Session(const HostOptions& options, const GameSetup& setup)
    : options_(options), setup_(setup), screenshots_(options.screenshots, options.width, options.height) {}

Session::~Session() = default;

int Session::Run() {
    Engine::Log::AddSink(stderr_);
    Engine::Log::AddSink(capture_);
    Engine::Log::AddSink(traceLog_);
    // RunInner has several early returns; adding and removing the sinks out here serves them all
    // in one place. It also lets capture_ hear the log from before the interpreter that uses it is
    // made.
    int code = RunInner();
    Engine::Log::RemoveSink(traceLog_);
    Engine::Log::RemoveSink(capture_);
    Engine::Log::RemoveSink(stderr_);
    return code;
}

// The seed is set before a later stage could draw a random number. Folders come before MakeDevice,
// which is given the data folder, and MakeDevice before ReadScenario, which registers the device's
// steps. Finish is reached only after Play, so a run refused earlier gets no summary.
int Session::RunInner() {
    Engine::Random::InitState(options_.seed);
    // An optional, so that a windowed run leaves the variable alone. It lives until RunInner
    // returns, which covers Play and Finish.
    std::optional<HeadlessVideo> headlessVideo;
    if (options_.headless) headlessVideo.emplace();
    else if (auto code = OpenWindowFirst()) return *code;
    if (!PrepareFolders()) return ExitCode::kBadInput;
    MakeRuntime();
    if (!MakeDevice()) return ExitCode::kBadInput;
    // The scenario is read whole before anything runs: no frame, no stored preference.
    if (!ReadScenario()) return ExitCode::kBadInput;
    if (!StartGame()) return ExitCode::kBadInput;
    int code = Play();
    Finish(code);
    return code;
}

// Nothing starts before the window is there: a run that cannot show it ends at once.
std::optional<int> Session::OpenWindowFirst() {
    window_ = std::make_unique<WindowLoop>(options_.width, options_.height);
    if (auto message = window_->Open()) {
        std::cerr << "mixstage: " << *message << '\n';
        return ExitCode::kNoDisplay;
    }
    return std::nullopt;
}

// A folder the person named that cannot be used ends the run before anything is kept in it;
// the default data folder that cannot be made leaves the preferences to their own fallback.
bool Session::PrepareFolders() {
    if (!options_.dataDir.empty()) {
        if (auto error = PrepareWritableFolder(options_.dataDir)) {
            std::cerr << "mixstage: --data-dir " << Quoted(options_.dataDir) << " cannot be used: " << *error << '\n';
            return false;
        }
    } else {
        std::error_code ec;
        fs::create_directories(DataFolder(options_), ec);
    }
    // Prepare gives no error when no folder was named, so the option needs no test first.
    if (auto error = screenshots_.Prepare()) {
        std::cerr << "mixstage: --screenshots " << Quoted(options_.screenshots) << " cannot be used: " << *error << '\n';
        return false;
    }
    return true;
}

void Session::MakeRuntime() {
    // Headless, the wall clock moves with the steps, so that "wait 31" is 31 s of Unix time.
    std::unique_ptr<Engine::IClock> clock;
    if (options_.headless) clock = std::make_unique<Engine::ManualClock>();
    else clock = std::make_unique<Engine::SystemClock>();
    runtime_ = std::make_unique<Engine::Runtime>(std::move(clock));
    auto& app = runtime_->app();
    app.isEditor = options_.editor;
    app.platform = options_.editor ? Engine::RuntimePlatform::Editor : Engine::RuntimePlatform::Desktop;
    app.SetScreenSize(options_.width, options_.height);
}

bool Session::MakeDevice() {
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
    return true;
}

bool Session::ReadScenario() {
    if (!options_.headless) return true;
    headless_ = std::make_unique<HeadlessLoop>(*runtime_, options_.fps, options_.seconds);
    interpreter_ = std::make_unique<StepInterpreter>(*runtime_, *headless_, *capture_, screenshots_);
    // The verbs have to be registered before LoadScenario, which reads each line against them.
    // This happens without a scenario too, so a verb claimed twice shows in any headless run that
    // gets here.
    RegisterSteps(steps_, *interpreter_, *device_, setup_);
    if (options_.scenario.empty()) return true;
    try {
        scenario_ = LoadScenario(options_.scenario, steps_);
    } catch (const ScenarioError& e) {
        std::cerr << e.what() << '\n';
        return false;
    }
    return true;
}

bool Session::StartGame() {
    auto& app = runtime_->app();
    fs::path data = DataFolder(options_);
    app.persistentDataPath = data.string();
    runtime_->SetPreferenceStore(Engine::PreferenceStore::OpenFile(data / Engine::PreferenceStore::kFileName));
    if (!options_.trace.empty() && !trace_.Open(options_.trace, *runtime_)) {
        std::cerr << "mixstage: --trace " << Quoted(options_.trace) << " cannot be written\n";
        return false;
    }
    AddContentRoots(*runtime_);
    InstallUi(*runtime_);
    presentation_ = std::make_unique<Platform::DevicePresentation>(*device_);
    if (!MakeAudio()) return false;
    std::string start = setup_.registerContent ? setup_.registerContent(*runtime_) : std::string();
    // Looked up after registerContent, which is where the build registers its scenes. With --scene
    // the start scene is not loaded here at all.
    if (!options_.scene.empty()) {
        if (!runtime_->LoadScene(options_.scene)) {
            std::cerr << "mixstage: --scene " << Quoted(options_.scene) << ": no scene is registered under that name\n";
            return false;
        }
        return true;
    }
    // An empty name means that the build gave no start scene, and the run goes on without loading
    // one.
    if (!start.empty() && !runtime_->LoadScene(start)) return false;
    return true;
}

bool Session::MakeAudio() {
    if (!options_.headless) {
        runtime_->SetAudio(OpenSoundCard());
        return true;
    }
    auto mixer = std::make_shared<Engine::AudioMixer>();
    Engine::OfflineAudioOptions audioOptions;
    if (!options_.record.empty()) {
        std::error_code ec;
        // "out/mix.wav" makes "out"; "mix.wav" has an empty parent, so nothing is made.
        if (fs::path parent = fs::path(options_.record).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
        wav_ = std::make_unique<Engine::WavWriter>(options_.record, mixer->sampleRate(), 2);
        if (!wav_->isOpen()) return false;
        // The class declares wav_ before runtime_, so it is destroyed after the runtime and the
        // audio given to it, whose sink writes here.
        audioOptions.sink = [this](std::span<const float> block) { wav_->Write(block); };
    }
    auto device = std::make_unique<Engine::OfflineAudioDevice>(mixer, std::move(audioOptions));
    // Taken before the move below hands the device to the audio system. Finish counts frames
    // through it, so it is good only while that audio system lives.
    offline_ = device.get();
    device->Start();
    runtime_->SetAudio(std::make_unique<Engine::AudioSystem>(mixer, std::move(device)));
    return true;
}

int Session::Play() {
    if (options_.headless) return headless_->Run(scenario_, *interpreter_, screenshots_);
    return window_->Run(*runtime_, options_.seconds);
}

void Session::Finish(int code) {
    if (offline_ && wav_) {
        // The length comes from the frames rendered, not from a clock: at 48000 a second, 590400
        // frames are 12.3 s.
        double seconds = static_cast<double>(offline_->framesRendered()) / runtime_->audio().mixer().sampleRate();
        wav_->Close();
        // Rounded to a tenth: 12.34 becomes 123.4, then 123, then 12.3.
        std::cerr << "mixstage: recorded " << std::round(seconds * 10) / 10 << " s of sound to " << options_.record << '\n';
    }
    if (screenshots_.taken() > 0) std::cerr << "mixstage: " << screenshots_.taken() << " screenshot(s) in " << options_.screenshots << '\n';
    if (trace_.isOpen()) {
        // The last line: how the run ended and the most memory it held.
        Engine::Trace::Write("exit", {{"code", code}, {"peakRssKb", PeakResidentKb()}});
        std::cerr << "mixstage: trace in " << options_.trace << '\n';
    }
}

}  // namespace Host
