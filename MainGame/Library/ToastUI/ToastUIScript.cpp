#include "MainGame/Library/ToastUI/ToastUIScript.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Task.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"

namespace PalloxLibs::ToastUI {
namespace {

// A timer of real time that ends on the main thread: the time scale does not stretch it.
Engine::Task<> ShowLater(std::string sToast, int milliseconds) {
    co_await Engine::Delay(milliseconds, Engine::DelayType::Realtime);
    ToastUIScript::ShowToast(sToast);
}

}  // namespace

void ToastUIScript::Awake() {
    if (Instance) {
        Engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (Engine::GameObject* container = goContainer.get()) container->SetActive(false);
    Engine::DontDestroyOnLoad(gameObject());
}

void ToastUIScript::ShowToast(std::string_view sToast) {
    if (ToastUIScript* toast = Instance.get()) toast->Present(sToast);
}

void ToastUIScript::ShowToast(std::string_view sToast, float timeDelay) {
    if (!Instance) return;
    // A negative or unreadable delay shows at the next chance rather than never.
    const float seconds = std::isfinite(timeDelay) && timeDelay > 0 ? timeDelay : 0.0f;
    ShowLater(std::string(sToast), static_cast<int>(std::lround(seconds * 1000.0f))).Forget();
}

void ToastUIScript::ShowToast(std::string_view sToast, Engine::Color color) {
    if (!Instance) return;
    // ToHex gives "#RRGGBBAA" in upper case, each channel clamped, scaled to 0..255 and rounded.
    ShowToast("<color=" + color.ToHex() + ">" + std::string(sToast) + "</color>");
}

void ToastUIScript::Present(std::string_view sToast) {
    Engine::GameObject* container = goContainer.get();
    Engine::Text* text = txtContent.get();
    // Off and on for every message, so that an appearance animation on the container restarts.
    if (container) container->SetActive(false);
    if (text) text->text = std::string(sToast);
    if (container) container->SetActive(true);
    if (Engine::RectTransform* glow = rectGlow.get(); glow && text)
        glow->sizeDelta = {text->preferredWidth() * kGlowScale, text->preferredHeight() * kGlowScale};
    if (!coroutineEndToast.IsDone()) StopCoroutine(coroutineEndToast);
    coroutineEndToast = StartCoroutine(EndToast());
    Engine::Log::Debug("ToastUI: " + std::string(sToast));
    if (Engine::Trace::enabled()) Engine::Trace::Write("toast", {{"text", std::string(sToast)}});
}

Engine::Routine ToastUIScript::EndToast() {
    co_await Engine::WaitForSecondsRealtime(kShowSeconds);
    if (Engine::GameObject* container = goContainer.get()) container->SetActive(false);
}

}  // namespace PalloxLibs::ToastUI
