#include "Game/UI/NetworkUI/NetworkUI.h"

#include <string>

#include "Engine/Core/Runtime.h"

namespace Game::UI::NetworkUI {

void NetworkUI::OnShow() { Engine::Time::SetTimeScale(0); }

void NetworkUI::ReloadGame() {
    // A copy: the name belongs to the scene that the load replaces.
    const std::string scene = Engine::SceneManager::ActiveSceneName();
    Engine::SceneManager::LoadScene(scene);
}

}  // namespace Game::UI::NetworkUI
