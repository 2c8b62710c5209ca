// The scenario steps that call the ad facade the way the screens do (`ads inter QuitGame`,
// `ads reward Chapter2`, `ads banner show`, ...) and the checks of what came back
// (`expect ads reward Chapter2 Completed`); docs/scenario.md lists them. Each call and each
// answer is a trace line of kind "ads".
#pragma once

#include "Engine/Core/ScenarioCommands.h"

namespace Content {

// Registers the verbs "ads" and "expect ads".
void RegisterAdScenarioSteps(Engine::ScenarioCommands& commands);

}  // namespace Content
