// The start-up loading screen: asks for the player's consent, initialises the ad facade,
// waits a little for the analytics service, offers the app-open ad and loads the menu scene
// behind a progress bar, releasing it once it is loaded and the app-open ad has had its chance.
// It survives into the menu scene, hidden, and is published in Global so that the menu
// scene's screens can tell whether start-up is still showing.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "Engine/UI/Slider.h"
#include "MainGame/Services/Utils/Singleton.h"
#include "MainGame/UI/AppOpenOffer.h"

namespace MainGame::UI {

class LoadingScreen : public Services::Utils::Singleton<LoadingScreen> {
    ENGINE_TYPE(LoadingScreen, Services::Utils::Singleton<LoadingScreen>, "MainGame::UI::LoadingScreen")

public:
    // Analytics waits of kStepMilliseconds before the app-open ad is offered, at most.
    static constexpr int kAnalyticsWaits = 10;
    // Between two looks at the menu scene's loading.
    static constexpr int kStepMilliseconds = 200;
    // The menu scene is released after this many whole seconds (exceeded) even while the
    // app-open ad is still loading.
    static constexpr int64_t kAppOpenWaitSeconds = 10;
    // From the menu scene's release to the loading screen's hiding.
    static constexpr int kHideMilliseconds = 300;
    // How fast the bar closes in on _value: this many times the frame's share per second.
    static constexpr float kBarSpeed = 5;

    // The progress bar, 0 to 1.
    Engine::Ref<Engine::Slider> loadingSlider;
    // The scene loaded at the end of start-up, by name or path.
    std::string menuScene;
    // The progress the bar moves toward.
    float _value = 0;
    // The app-open ad manager as start-up drives it.
    AppOpenOffer openAds = AppOpenOffer::Default();

    // The published loading screen; none until the surviving instance is created.
    inline static Engine::Ref<LoadingScreen> Global;

protected:
    // Publishes the screen and starts the consent step.
    void Initial() override;
    // Moves the bar toward _value.
    void Update() override;

private:
    void RequestConsent();
    // The consent step is over, whatever its outcome: the ad facade, then the start-up routine.
    void OnConsentDone();
    static Engine::Task<> LoadSync(Engine::Ref<LoadingScreen> self);

    bool consentDone_ = false;
};

}  // namespace MainGame::UI
