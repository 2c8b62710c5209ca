// Brings the process-wide services to life: at its creation it copies the authored service
// templates into the running scene, the core list first, then the game list, each in list
// order. Every copy's creation steps (and so each service's Initial) run before the next
// template is copied. It keeps nothing and does not survive its scene.
#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Resources.h"

namespace MainGame::Services::Utils {

class SingletonLoader : public Engine::Behaviour {
    ENGINE_TYPE(SingletonLoader, Engine::Behaviour, "MainGame::Services::Utils::SingletonLoader")

public:
    std::vector<Engine::Template> coreSingleton;
    std::vector<Engine::Template> gameSingleton;

protected:
    void Awake() override;
};

}  // namespace MainGame::Services::Utils
