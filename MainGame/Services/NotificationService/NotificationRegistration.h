// Starts the notification registration the way the game manager does: 2000 ms of scaled game
// time after its first frame it makes a NotificationManager and runs the registration routine
// on itself. For a scene without a game manager (the menu scene until it has one); a scene
// that has a game manager leaves this out, or the registration would run twice.
#pragma once

#include "Engine/Core/Component.h"

namespace MainGame::Services::NotificationService {

class NotificationRegistration : public Engine::Behaviour {
    ENGINE_TYPE(NotificationRegistration, Engine::Behaviour,
                "MainGame::Services::NotificationService::NotificationRegistration")

public:
    int delayMilliseconds = 2000;

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace MainGame::Services::NotificationService
