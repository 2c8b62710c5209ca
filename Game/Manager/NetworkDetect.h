// Watches the connection in the menu scene: at the first frame without one after the start-up
// loading screen has gone (and from the scene's first second on), it shows the lost-connection
// screen, once per menu scene. A scene started without the loading screen never shows it.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

namespace Game {

class NetworkDetect : public Engine::Behaviour {
    ENGINE_TYPE(NetworkDetect, Engine::Behaviour, "Game::NetworkDetect")

public:
    // The first second of the scene is never tested.
    static constexpr float kGraceSeconds = 1;

    // The lost-connection screen has been shown in this menu scene.
    bool lostConnection = false;
    // The start-up loading screen's object, which survives into the menu scene and is inactive
    // once start-up is over.
    Engine::Ref<Engine::GameObject> loadScreen;
    // Seconds of game time since the watcher's first frame.
    float timeCount = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Game
