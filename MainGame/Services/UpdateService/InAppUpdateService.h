// Asks the store, when its scene starts on an Android device, whether a newer version of the
// game is out, and starts the store's update flow for it: the blocking full-screen flow for an
// update of priority 4 or more, the background download for any other. Placing it in a scene
// switches it on; on other platforms it does nothing. It checks once per start of its scene.
#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Platform/Store/UpdateClient.h"

namespace MainGame::Services::UpdateService {

class InAppUpdateService : public Engine::Behaviour {
    ENGINE_TYPE(InAppUpdateService, Engine::Behaviour, "MainGame::Services::UpdateService::InAppUpdateService")

public:
    // From this priority on the update blocks the game until it is installed.
    static constexpr int kImmediatePriority = 4;

    // The store's update client; made when the component wakes on Android, none elsewhere.
    std::shared_ptr<Platform::Update::UpdateClient> appUpdateManager;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine CheckForUpdate();
    Engine::Routine StartFlexibleUpdate(Platform::Update::UpdateInfo appUpdateInfoResult);
    Engine::Routine StartImmediateUpdate(Platform::Update::UpdateInfo appUpdateInfoResult);
};

}  // namespace MainGame::Services::UpdateService
