// The menu scene's two guards that show an interstitial on the game's own initiative, whichever
// screen is up:
// - idle: outside the stage, 15 s without a touch bring the idle countdown (AfkUI, 5 s, dimmed,
//   cancellable); on the stage, every 120 s of stage time bring the 3 s interstitial countdown;
//   neither starts while no interstitial could follow it or there is no connection;
// - resume: back in the game from the background, the loading-wait cover offers the resume
//   interstitial, unless the player left through a banner, has never started a stage, or is on
//   the stage after only one stage start ever.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/UI/InGameUI/InGameUI.h"
#include "Game/UI/RateMeUI/RateMeUI.h"

namespace Game::Manager {

class AdsDetect : public Engine::Behaviour {
    ENGINE_TYPE(AdsDetect, Engine::Behaviour, "Game::Manager::AdsDetect")

public:
    static constexpr float kIdleSeconds = 15;
    static constexpr float kStageSeconds = 120;
    static constexpr float kResumeDelaySeconds = 0.5f;

    // Seconds of game time since the application's start: the last moment the player counted as
    // active for the idle countdown, and the start of the current stretch of stage time.
    float timeAfk = 0;
    float timeInter = 0;
    // The stage screen and the rate-me prompt (the idle countdown waits while it is up),
    // fetched from the host at the first frame.
    Engine::Ref<UI::InGameUI::InGameUI> inGameUI;
    Engine::Ref<UI::RateMeUI::RateMeUI> rateMeUI;

    // A resume interstitial could show now: "resume_ads" is on, no interstitial or rewarded video
    // is on screen, and the mediation SDK has an interstitial ready.
    bool IsResumeAd() const;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowCountdown(bool isInter);
    void ResumeStep();
};

}  // namespace Game::Manager
