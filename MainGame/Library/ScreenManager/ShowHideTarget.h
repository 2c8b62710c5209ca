// What the show/hide click components share: the global manager they act on.
#pragma once

#include "Engine/Core/Component.h"

namespace ScreenMgr {

class ScreenManager;

namespace Detail {
// The global manager; none, with an error line naming the clicked object, when there is none.
ScreenManager* GlobalManagerFor(const Engine::Component& clicked);
}  // namespace Detail

}  // namespace ScreenMgr
