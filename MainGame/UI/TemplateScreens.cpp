/*
 * Loads the template scene by its name, not its path.
 */
#include "MainGame/UI/TemplateScreens.h"

#include "Engine/Core/Runtime.h"

namespace MainGame::UI {

bool TemplateScreens::Open() { return Engine::SceneManager::LoadScene(kSceneName); }

}  // namespace MainGame::UI
