#include "MainGame/Services/Utils/FPS.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/GUI.h"

namespace PalloxStudio::Scripts::Tools::Log {
namespace {

// Halves rounded away from zero, as the label's number formats round; printing the result
// with that many decimals then rounds nothing.
double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// As wide as the screen and 2 % of its height (whole pixels), which is also the font size.
Engine::Rect OverlayRect() {
    const int height = Engine::Screen::height() * 2 / 100;
    return {0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(height)};
}

}  // namespace

float FPS::GetFPS() const { return deltaTime < 1.0f / 300.0f ? 60.0f : 1.0f / deltaTime; }

void FPS::StartRecordFPS() {
    sumFPS = 0;
    nSample = 0;
    isRecordingFPS = true;
}

void FPS::StopRecordFPS() { isRecordingFPS = false; }

void FPS::ResumeRecordFPS() { isRecordingFPS = true; }

int FPS::GetAverageFPS() const { return nSample == 0 ? 0 : static_cast<int>(sumFPS / static_cast<float>(nSample)); }

std::optional<FPS::Overlay> FPS::CurrentOverlay() const {
    if (displayFPS != DisplayFPS::YES) return std::nullopt;
    const Engine::Rect rect = OverlayRect();
    Overlay overlay{rect, static_cast<int>(rect.height), {}, textColor};
    FormatOverlayText(overlay.text);
    return overlay;
}

void FPS::FormatOverlayText(std::string& out) const {
    out.clear();
    // The "{0:0.0} ms ({1:0.} fps)" label.
    fmt::format_to(std::back_inserter(out), "{:.1f} ms ({:.0f} fps)", RoundTo(deltaTime * 1000.0, 1), RoundTo(GetFPS(), 0));
}

void FPS::Awake() { Engine::Application::SetTargetFrameRate(frameRateFPS); }

void FPS::Update() {
    deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (isRecordingFPS) {
        sumFPS += GetFPS();
        ++nSample;
    }
}

void FPS::OnGUI() {
    if (displayFPS != DisplayFPS::YES) return;
    // Formatted into a kept buffer: no allocation in a steady frame.
    FormatOverlayText(overlayText_);
    const Engine::Rect rect = OverlayRect();
    Engine::GUI::Label(rect, overlayText_, static_cast<int>(rect.height), textColor, Engine::TextAnchor::UpperLeft);
}

}  // namespace PalloxStudio::Scripts::Tools::Log
