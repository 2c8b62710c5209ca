// The game's preferences: cash and level on the preference store, and every frame preference
// by handing the call to PreferenceService. Stateless, like PreferenceService.
#pragma once

#include <cstdint>
#include <memory>

#include "MainGame/GameService/Preference/IGamePreference.h"
#include "MainGame/Services/Preference/IPreferenceService.h"

namespace MainGame::Scripts::GameService::Preference {

class GamePreference final : public IGamePreference, public Services::Interfaces::IPreferenceService {
public:
    // The one object, made on first use: it holds nothing, every call reaches the current
    // runtime's store, and asking for it allocates nothing.
    static std::shared_ptr<IGamePreference> Instance();

    void SetCash(int cash) override;
    int GetCash() override;
    void SetLevel(int level) override;
    int GetLevel() override;

    bool IsFirstOpen() override;
    void UpdateFirstOpen() override;
    int64_t GetLastTimeShowInters() override;
    void SetLastTimeShowInters(int64_t lastTimeShowInters) override;
    void IncreaseInterShow() override;
    int GetCountInterShow() override;
    int GetLastGameFPS() override;
    void SetLastGameFPS(int lastGameFPS) override;
    bool IsEnableSound() override;
    void SetEnableSound(bool enableSound) override;
    bool IsEnableMMusic() override;
    void SetEnableMMusic(bool enableMMusic) override;
    bool IsEnableVibrate() override;
    void SetEnableVibrate(bool enableVibrate) override;
    void SetNeverShowRate(bool value) override;
    bool IsNeverShowRate() override;
    void SetShownNativeRate(bool value) override;
    bool IsShownNativeRate() override;
    void SetLastTimeShowRate(int64_t time) override;
    int64_t GetLastTimeShowRate() override;
};

}  // namespace MainGame::Scripts::GameService::Preference
