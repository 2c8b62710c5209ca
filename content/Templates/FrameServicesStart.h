// Gets the ad facade going for a scene that can be entered straight from the command line, as
// start-up and the game's menu scene would have: on its first frame, once the analytics
// service is available (its remote defaults in, which switch the formats on) or after ten
// waits of 200 ms, it initialises the mediation SDK (nothing when start-up has done it) and
// asks for every format.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace Content {

class FrameServicesStart : public Engine::Behaviour {
    ENGINE_TYPE(FrameServicesStart, Engine::Behaviour, "Content::FrameServicesStart")

public:
    static constexpr int kAnalyticsWaits = 10;
    static constexpr float kWaitSeconds = 0.2f;

protected:
    void Start() override;

private:
    Engine::Routine StartAds();
};

}  // namespace Content
