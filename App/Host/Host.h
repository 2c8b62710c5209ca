// Runs the game: in a window (the desktop game) or headless (fixed frame rate, simulated
// clock, offline sound, driven by a scenario), with trace, recording and screenshots.
#pragma once

#include <functional>
#include <string>

#include "App/Host/HostOptions.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/ScenarioCommands.h"

namespace Host {

// What a build brings to the host: its scenes and templates, the scene to start with, and
// scenario verbs of its own.
struct GameSetup {
    // Registers scenes, templates and assets; returns the start scene's name.
    std::function<std::string(Engine::Runtime&)> registerContent;
    // Extra scenario verbs (platform stand-ins, the game's own checks).
    std::function<void(Engine::ScenarioCommands&)> registerCommands;
};

// Runs one session; returns the program's exit code (App/Host/ExitCode.h).
int Run(const HostOptions& options, const GameSetup& setup);

}  // namespace Host
