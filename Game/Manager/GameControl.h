// The menu scene's game-wide holder: which chapter is open, for the lobby, the stage and the
// character slots. At its creation it asks for the ads, starts the banner and lets game time
// run again (a scene reloaded from the stopped network screen comes in at time scale 0).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game {

class GameControl : public Engine::Behaviour {
    ENGINE_TYPE(GameControl, Engine::Behaviour, "Game::GameControl")

public:
    // The chapters are counted from 1; chapter N's lists are indexed N - 1.
    static constexpr int kFirstChapter = 1;
    static constexpr int kLastChapter = 2;

    // Set by each holder at its creation (the last of its four steps), with no duplicate check.
    inline static Engine::Ref<GameControl> Global;

    // The chapter open now or last opened; authored per scene, not kept between runs.
    int currentChapter = kFirstChapter;

    // Global's chapter, or the first chapter while no holder exists: the one rule every
    // reader of the chapter shares.
    static int CurrentChapterOrFirst();

protected:
    void Awake() override;
};

}  // namespace Game
