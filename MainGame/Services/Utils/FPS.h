// The frame-rate meter: sets the target frame rate at its creation, smooths the frame time,
// can record an average frame rate, and can draw a frame-time label in the top-left corner.
#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Rect.h"

namespace PalloxStudio::Scripts::Tools::Log {

class FPS : public Engine::Behaviour {
    ENGINE_TYPE(FPS, Engine::Behaviour, "PalloxStudio::Scripts::Tools::Log::FPS")

public:
    enum class DisplayFPS { YES = 0, NO = 1 };

    // The label as it is drawn: screen pixels from the top-left corner.
    struct Overlay {
        Engine::Rect rect;
        int fontSize = 0;
        std::string text;
        Engine::Color color;
    };

    float deltaTime = 0;  // smoothed seconds per frame
    Engine::Color textColor{1, 0, 0, 1};
    DisplayFPS displayFPS = DisplayFPS::NO;
    float sumFPS = 0;
    int nSample = 0;
    bool isRecordingFPS = false;
    int frameRateFPS = 30;

    // 60 for a smoothed frame under 1/300 s, which says more about the timer than the game.
    float GetFPS() const;
    void StartRecordFPS();
    void StopRecordFPS();
    void ResumeRecordFPS();
    // The mean of the recorded samples, truncated; 0 without samples.
    int GetAverageFPS() const;

    // The label this frame would draw; none while displayFPS is NO.
    std::optional<Overlay> CurrentOverlay() const;

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    void FormatOverlayText(std::string& out) const;
    std::string overlayText_;
};

}  // namespace PalloxStudio::Scripts::Tools::Log
