// The game's own preferences, as a component of the menu scene: the number of the next level
// start and whether the first-open events have been sent. Reached through Global.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game::Manager {

class PrefManager : public Engine::Behaviour {
    ENGINE_TYPE(PrefManager, Engine::Behaviour, "Game::Manager::PrefManager")

public:
    // Set by each instance at its creation, with no duplicate check.
    inline static Engine::Ref<PrefManager> Global;

    // "key_level", 1 until written.
    int Level() const;
    void SetLevel(int value);
    // "key_first_open": true for any stored integer but 0, unlike the frame's 1-only bools.
    bool FirstTimeOpen() const;
    void SetFirstTimeOpen(bool value);

protected:
    void Awake() override;
};

}  // namespace Game::Manager
