// The game's own ad facade as the soak drives it: the AdService singleton, created as the
// start-up scene's copy creates it, its managers' showing flags and the loading screen's
// app-open offer. When the soak lets go of it, the facade and its managers go while the device
// still exists, so that their handlers come off its SDKs.
#pragma once

#include "tools/soak/SoakRun.h"

namespace Soak {

SoakFacade MakeGameFacade(Engine::Runtime& runtime, Platform::Device& device);

}  // namespace Soak
