// Opens the frame's result and rating screens by name through the screen manager's published
// instance. Belongs to its scene, like every BaseManager.
#pragma once

#include <string_view>

#include "Engine/Core/Object.h"
#include "MainGame/Controllers/BaseManager.h"
#include "MainGame/Controllers/Interfaces/IUIManager.h"

namespace MainGame::Controllers {

class UIManager : public BaseManager<UIManager>, public Interfaces::IUIManager {
    ENGINE_TYPE(UIManager, BaseManager<UIManager>, "MainGame::Controllers::UIManager")

public:
    // The member's name is the key of the screen's template in the screen manager.
    enum class ScreenName { GameWinScreen = 0, GameLoseScreen = 1, RateMeDialog = 2 };
    static std::string_view NameOf(ScreenName screen);

    // The manager of the scene, as the screens reach it.
    inline static Engine::Ref<Interfaces::IUIManager> Instance;

    void OpenGameWin() override;
    void OpenGameLose() override;
    void OpenRateDialog() override;

protected:
    void Initial(UIManager& instanceObject) override;

private:
    // Without a screen manager, or with one that cannot show the screen, an error line names
    // the screen and the game goes on without it.
    static void Open(ScreenName screen);
};

}  // namespace MainGame::Controllers
