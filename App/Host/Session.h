// Everything one run of the program holds, made in order and let go in reverse: the log
// sinks, the runtime, the platform stand-ins, the preference store, the trace, the sound, the
// steps a scenario can use, and the loop it runs in (HeadlessLoop or WindowLoop).
#pragma once

#include <memory>
#include <optional>

#include "App/Host/HeadlessLoop.h"
#include "App/Host/Host.h"
#include "App/Host/Screenshots.h"
#include "App/Host/StepInterpreter.h"
#include "App/Host/TraceFile.h"
#include "App/Host/WindowLoop.h"
#include "Engine/Audio/OfflineAudioDevice.h"
#include "Engine/Audio/WavWriter.h"
#include "Engine/Core/ScenarioCommands.h"
#include "Engine/Log/Log.h"
#include "Platform/Device/Device.h"
#include "Platform/Presentation/DevicePresentation.h"

namespace Host {

// The steps a headless run knows, all in `steps`: the runner's own, the stand-ins' and the
// build's. A verb claimed twice throws std::logic_error.
void RegisterSteps(Engine::ScenarioCommands& steps, StepInterpreter& runner, Platform::Device& device, const GameSetup& setup);

class Session {
public:
    Session(const HostOptions& options, const GameSetup& setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the session once; returns the program's exit code (ExitCode.h).
    int Run();

private:
    int RunInner();
    std::optional<int> OpenWindowFirst();
    bool PrepareFolders();
    void MakeRuntime();
    bool MakeDevice();
    bool ReadScenario();
    bool StartGame();
    bool MakeAudio();
    int Play();
    void Finish(int code);

    HostOptions options_;
    const GameSetup& setup_;
    std::shared_ptr<Engine::StderrLogSink> stderr_ = std::make_shared<Engine::StderrLogSink>();
    std::shared_ptr<Engine::CaptureLogSink> capture_ = std::make_shared<Engine::CaptureLogSink>();
    std::shared_ptr<TraceLogSink> traceLog_ = std::make_shared<TraceLogSink>();
    Engine::ScenarioCommands steps_;
    Scenario scenario_;
    std::unique_ptr<Engine::WavWriter> wav_;
    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Platform::Device> device_;  // made after the runtime, gone before it
    std::unique_ptr<Platform::DevicePresentation> presentation_;
    TraceFile trace_;
    Screenshots screenshots_;
    std::unique_ptr<HeadlessLoop> headless_;
    std::unique_ptr<StepInterpreter> interpreter_;
    std::unique_ptr<WindowLoop> window_;  // opened first of all, closed before the runtime goes
    Engine::OfflineAudioDevice* offline_ = nullptr;
};

}  // namespace Host
