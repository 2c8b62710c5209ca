// Scenario steps that raise events through the real services, for scenarios run before the
// game's screens do it themselves (docs/scenario.md, "Steps of the content"):
//   track analytics NAME [KEY VALUE]...    IAnalyticsConfigService.LogEvent
//   track attribution NAME [KEY VALUE]...  IAttributionService.LogEvent
//   track revenue start                    IAttributionService.StartRevenueTracking
//   track ad OPERATION [ARGUMENT]...       an operation of the ad event catalogue
//   track game OPERATION [ARGUMENT]...     an operation of the game's event vocabulary
#pragma once

#include "Engine/Core/ScenarioCommands.h"

namespace Content {

void RegisterTrackingSteps(Engine::ScenarioCommands& commands);

}  // namespace Content
