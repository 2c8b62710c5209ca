// What the content brings to a build: its scenes, templates and assets, the start scene,
// and scenario verbs of its own.
#pragma once

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/ScenarioCommands.h"

namespace Content {

// Registers every scene and template; returns the name of the start scene.
std::string Register(Engine::Runtime& runtime);
void RegisterCommands(Engine::ScenarioCommands& commands);

}  // namespace Content
