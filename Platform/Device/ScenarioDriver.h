// Scenario steps that make the calls a game service would make on each stand-in ("sdk
// mediation show interstitial QuitGame", "sdk review request", ...), so that a headless run
// can drive the stand-ins by themselves and its trace shows their journal. They keep what the
// calls hand back (views, ads, clients, prepared requests) for the steps that follow.
#pragma once

#include "Engine/Core/ScenarioCommands.h"

namespace Platform {

class Device;

// Registers "sdk consent", "sdk mediation", "sdk network", "sdk attribution", "sdk analytics",
// "sdk remote", "sdk messaging", "sdk notifications", "sdk review", "sdk update" and
// "sdk android". The commands act on `device`, which must outlive their use.
void RegisterDriverCommands(Engine::ScenarioCommands& commands, Device& device);

}  // namespace Platform
