/*
 * Works out which canvas an object belongs to by walking up its parents, and converts between
 * canvas units and pixels with the one scale held in the current screen metrics. Nothing is
 * cached, so reparenting an object or changing overrideSorting counts from the next call. Enabling
 * a canvas registers it with the UI system and disabling removes it.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "Engine/UI/UITree.h"

namespace Engine {
namespace {

Canvas* CanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

float Canvas::ScaleFor(float screenWidth, float screenHeight) {
    // The smaller ratio wins: 1080 × 2400 gives min(1, 1.25) = 1, and 1920 × 1080 gives min(1.78,
    // 0.5625) = 0.5625.
    const float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
    // A zero, negative or NaN scale becomes 1, so callers can divide by the result.
    return scale > 0 ? scale : 1.0f;
}

float Canvas::ScreenScale() { return UITree::ScreenMetrics::Current().scale; }

Vec2 Canvas::CanvasSize() {
    const UITree::ScreenMetrics s = UITree::ScreenMetrics::Current();
    return {s.width / s.scale, s.height / s.scale};
}

float Canvas::UnitsToPixels(float units) { return units * ScreenScale(); }
float Canvas::PixelsToUnits(float pixels) { return pixels / ScreenScale(); }
Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) { return canvasPoint * ScreenScale(); }
Vec2 Canvas::ScreenToCanvasPoint(Vec2 screenPoint) { return screenPoint * (1.0f / ScreenScale()); }

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

bool Canvas::isLayer() const { return overrideSorting || isRootCanvas(); }

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = CanvasAbove(root->gameObject())) root = above;
    return *root;
}

void Canvas::OnEnable() { UISystem::Current().AddCanvas(*this); }

void Canvas::OnDisable() {
    // There may be no UI system left by now, and then there is nothing to unregister from.
    if (UISystem* ui = UISystem::CurrentOrNull()) ui->RemoveCanvas(*this);
}

Canvas* LayerCanvasOf(const GameObject& object) {
    // Starts at the object itself, unlike CanvasAbove, and passes over nested canvases that are
    // not layers.
    for (const GameObject* o = &object; o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->isLayer()) return c;
    return nullptr;
}

std::optional<Vec2> ScreenCenterOf(const GameObject& object) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return std::nullopt;
    const Canvas* layer = LayerCanvasOf(object);
    // A disabled nearest layer ends the search: an enabled canvas further up does not stand in for
    // it.
    if (!layer || !layer->isActiveAndEnabled()) return std::nullopt;
    const UITree::NodeState s = UITree::StateOf(object);
    return s.toScreen.Apply(s.rect.center());
}

}  // namespace Engine
