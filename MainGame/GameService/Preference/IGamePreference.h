// The player's cash and level, kept in the preference store.
#pragma once

namespace MainGame::Scripts::GameService::Preference {

class IGamePreference {
public:
    virtual ~IGamePreference() = default;

    virtual void SetCash(int cash) = 0;
    virtual int GetCash() = 0;
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() = 0;
};

}  // namespace MainGame::Scripts::GameService::Preference
