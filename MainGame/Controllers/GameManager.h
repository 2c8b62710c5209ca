// The scene's game manager: the player's cash and the demonstration counter as observable
// values, the reload of the scene, the resume ad when the application comes back to the
// foreground, and, 2000 ms of game time after it initialises, the registration of the
// notification channels and push topics. Belongs to its scene: a reload makes a new one,
// which reads the cash back, starts the counter at 5 again and asks for the registration again.
//
// The counter opens the win screen when it reaches 10 and the lose screen when it reaches 0
// (through UIManager::Instance), and starts again from 5.
#pragma once

#include <memory>

#include "Engine/Core/Object.h"
#include "Engine/Core/Observable.h"
#include "Engine/Core/Task.h"
#include "MainGame/Controllers/BaseManager.h"
#include "MainGame/Controllers/Interfaces/IGameManager.h"
#include "MainGame/GameService/Preference/IGamePreference.h"

namespace MainGame::Controllers {

class GameManager : public BaseManager<GameManager>, public Interfaces::IGameManager {
    ENGINE_TYPE(GameManager, BaseManager<GameManager>, "MainGame::Controllers::GameManager")

public:
    static constexpr int kStartNumber = 5;
    static constexpr int kWinNumber = 10;
    static constexpr int kLoseNumber = 0;
    // How long after it initialises the manager asks for the notification registration, in
    // milliseconds of scaled game time.
    static constexpr int kReminderDelayMs = 2000;

    // The scene's manager; none until one is created, and once its scene is gone.
    static const Engine::Ref<Interfaces::IGameManager>& Instance() { return instance_; }

    // The counter, and the cash as last saved.
    Engine::IntReactiveProperty numberValue{0};
    Engine::IntReactiveProperty cashData{0};
    std::shared_ptr<Scripts::GameService::Preference::IGamePreference> preferenceService;

    GameManager();

    void SaveCash(int cash) override;
    int GetCash() override;
    // Both saturate at the limits of an int rather than wrap.
    void AddCash(int value) override;
    void MinusCash(int value) override;
    void IncreaseNumber() override;
    void DecreaseNumber() override;
    Engine::IntReactiveProperty& CurrentNumber() override { return numberValue; }
    Engine::IntReactiveProperty& CurrentCash() override { return cashData; }
    void ReloadScene() override;

protected:
    void Initial(GameManager& instanceObject) override;
    void OnApplicationPause(bool paused) override;

private:
    void InitGameData();
    void OnNumberChanged(int value);
    // Waits, then runs the registration on this manager, unless the manager has gone with its
    // scene meanwhile (the next scene's manager asks for its own).
    Engine::Task<> RequestReminder();

    inline static Engine::Ref<Interfaces::IGameManager> instance_;
    Engine::Subscription counterRule_;
};

}  // namespace MainGame::Controllers
