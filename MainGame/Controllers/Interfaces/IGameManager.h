// The game manager as the frame's screens reach it: the player's cash, the demonstration
// counter, and the reload of the scene.
#pragma once

#include "Engine/Core/Observable.h"

namespace MainGame::Controllers::Interfaces {

class IGameManager {
public:
    virtual ~IGameManager() = default;

    // Holds the cash and stores it under "user_cash".
    virtual void SaveCash(int cash) = 0;
    virtual int GetCash() = 0;
    virtual void AddCash(int value) = 0;
    // No lower bound: the cash may go below zero.
    virtual void MinusCash(int value) = 0;
    virtual void IncreaseNumber() = 0;
    virtual void DecreaseNumber() = 0;
    // The counter and the cash themselves, for subscribing.
    virtual Engine::IntReactiveProperty& CurrentNumber() = 0;
    virtual Engine::IntReactiveProperty& CurrentCash() = 0;
    // Loads the active scene again by its name, replacing it.
    virtual void ReloadScene() = 0;
};

}  // namespace MainGame::Controllers::Interfaces
