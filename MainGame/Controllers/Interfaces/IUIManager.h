// Opens the frame's result and rating screens by name through the screen manager.
#pragma once

namespace MainGame::Controllers::Interfaces {

class IUIManager {
public:
    virtual ~IUIManager() = default;

    virtual void OpenGameWin() = 0;
    virtual void OpenGameLose() = 0;
    virtual void OpenRateDialog() = 0;
};

}  // namespace MainGame::Controllers::Interfaces
