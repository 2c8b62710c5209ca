// The stand-ins' scenario steps for the headless runner: acting on what is on screen (close,
// watch or click an ad, answer a prompt), changing the device profile while the scenario runs
// (fill, latency and failures per ad format, reward timing, consent, permission answer, server
// remote values, analytics status, attribution delay, update availability), and checking the
// journal (`expect sdk "CALL"`). docs/platform.md lists them.
#pragma once

#include "Engine/Core/ScenarioCommands.h"

namespace Platform {

class Device;

// Registers the verbs "ad", "reward", "consent", "permission", "remote", "analytics",
// "attribution", "update", "review", "share", "expect sdk" and "expect no-sdk", and the "sdk
// ..." steps that make the calls a service would (ScenarioDriver.h). The commands act on
// `device`, which must outlive their use.
void RegisterScenarioCommands(Engine::ScenarioCommands& commands, Device& device);

}  // namespace Platform
