/*
 * Passes the host's UI requests on to the engine's UI and animation classes, keeping no state of
 * its own. Pointer samples are only queued here, on the event system current at the time of the
 * call, and wait for a frame.
 */
#include "App/Host/UiBridge.h"

#include "Engine/Anim/AnimatorController.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIAssetLoaders.h"
#include "Engine/UI/UIRenderer.h"

namespace Host {

void InstallUi(Engine::Runtime& runtime) {
    Engine::RegisterUIAssetLoaders(runtime.resources());
    Engine::AnimatorController::RegisterLoader(runtime.resources());
}

void QueuePointer(PointerPhase phase, Engine::Vec2 screen) {
    auto& events = Engine::EventSystem::current();
    switch (phase) {
    case PointerPhase::Down: events.QueueDown(screen); break;
    case PointerPhase::Move: events.QueueMove(screen); break;
    case PointerPhase::Up: events.QueueUp(screen); break;
    }
}

std::optional<Engine::Vec2> ScreenCenter(const Engine::GameObject& object) { return Engine::ScreenCenterOf(object); }

// The object's own Text wins over any below it. With neither, the result is nullopt, which callers
// can tell from a Text that is blank.
std::optional<std::string> TextOf(const Engine::GameObject& object) {
    if (auto* t = object.GetComponent<Engine::Text>()) return t->text;
    if (auto* t = object.GetComponentInChildren<Engine::Text>(true)) return t->text;
    return std::nullopt;
}

void DrawUi(Engine::Runtime&, Engine::Render::Renderer& renderer) {
    Engine::UIRenderer ui(renderer);
    ui.DrawCanvases();
    ui.DrawLabels();
}

}  // namespace Host
