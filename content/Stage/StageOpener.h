// Opens the stage of its scene on one chapter at its first frame, as the lobby's chapter
// button does once its ad is done: the tray gets the chapter's sounds, the chapter becomes the
// current one, the stage and the level start are reported and the level counter goes up. It
// runs before the screen host's first frame (it is enabled first), so the host then shows the
// stage with that chapter's background behind its start-up fade.
#pragma once

#include "Engine/Core/Component.h"

namespace Content {

class StageOpener : public Engine::Behaviour {
    ENGINE_TYPE(StageOpener, Engine::Behaviour, "Content::StageOpener")

public:
    int chapter = 1;

protected:
    void Start() override;
};

}  // namespace Content
