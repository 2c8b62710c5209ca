// The toast: one short line of text over everything else for 2.5 s of real time, on a glow
// that grows with the text. There is one for the whole run; a new message replaces the one on
// screen at once and restarts the timer, and messages are never queued.
//
// The ShowToast forms are static and act on Instance, so that a call made while no toast
// exists (before it wakes, or in a scene without one) is simply ignored:
//   ToastUIScript::ShowToast("Ad skipped");
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace PalloxLibs::ToastUI {

class ToastUIScript : public Engine::Behaviour {
    ENGINE_TYPE(ToastUIScript, Engine::Behaviour, "PalloxLibs::ToastUI::ToastUIScript")

public:
    // The glow is this many times the text's preferred size on each axis.
    static constexpr float kGlowScale = 2.4f;
    // How long a message shows, in real seconds.
    static constexpr float kShowSeconds = 2.5f;

    // The one toast of the run: the first to wake; later ones remove their object.
    inline static Engine::Ref<ToastUIScript> Instance;

    // Authored: the visuals, active while a message shows; the glow behind the text; the text.
    Engine::Ref<Engine::GameObject> goContainer;
    Engine::Ref<Engine::RectTransform> rectGlow;
    Engine::Ref<Engine::Text> txtContent;
    // The pending hide of the message on screen; none or finished while idle.
    Engine::Coroutine coroutineEndToast;

    // Shows the text at once, for 2.5 s of real time.
    static void ShowToast(std::string_view sToast);
    // Shows it after `timeDelay` real seconds, whatever the time scale; whether a toast
    // exists is asked only before the wait.
    static void ShowToast(std::string_view sToast, float timeDelay);
    // Shows it in that colour, through a "<color=#RRGGBBAA>" tag.
    static void ShowToast(std::string_view sToast, Engine::Color color);

protected:
    void Awake() override;

private:
    void Present(std::string_view sToast);
    Engine::Routine EndToast();
};

}  // namespace PalloxLibs::ToastUI
