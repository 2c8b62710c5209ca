/*
 * Answers questions about an element's place by asking the UI tree for its node state on each
 * call: a rectangle in units around the pivot and a transform to the screen. Going to the screen
 * applies that transform; coming back applies its inverse, which may not exist. The methods that
 * move the element write only its anchors, pivot, size and anchoredPosition, or its parent.
 */
#include "Engine/UI/RectTransform.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UITree.h"

namespace Engine {

Rect RectTransform::rect() const { return UITree::StateOf(gameObject()).rect; }

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const UITree::NodeState s = UITree::StateOf(gameObject());
    const Rect& r = s.rect;
    return {s.toScreen.Apply({r.xMin(), r.yMin()}), s.toScreen.Apply({r.xMin(), r.yMax()}),
            s.toScreen.Apply({r.xMax(), r.yMax()}), s.toScreen.Apply({r.xMax(), r.yMin()})};
}

Vec2 RectTransform::ScreenCenter() const {
    const UITree::NodeState s = UITree::StateOf(gameObject());
    return s.toScreen.Apply(s.rect.center());
}

Rect RectTransform::ScreenRect() const {
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

std::optional<Vec2> RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint) const {
    const auto inverse = UITree::StateOf(gameObject()).toScreen.Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return UITree::Contains(UITree::StateOf(gameObject()), screenPoint);
}

bool RectTransform::SetScreenPosition(Vec2 screenPoint) {
    // Where the pivot is now and where it should be, both in the parent's units: the difference
    // is the move, whatever the anchors.
    const GameObject* parentObject = gameObject().parent();
    // The move is measured in the parent's units, so an element without a parent stays put and the
    // result is false.
    if (!parentObject) return false;
    const auto toParent = UITree::StateOf(*parentObject).toScreen.Inverse();
    if (!toParent) return false;
    // Local (0, 0) is the pivot. If it is now at (10, 5) in the parent's units and (25, 5) is
    // wanted, anchoredPosition grows by (15, 0).
    const Vec2 now = toParent->Apply(UITree::StateOf(gameObject()).toScreen.Apply({0, 0}));
    const Vec2 wanted = toParent->Apply(screenPoint);
    anchoredPosition = anchoredPosition + (wanted - now);
    return true;
}

void RectTransform::SetParent(Transform* parent, bool keepScreenPosition) {
    if (!keepScreenPosition) {
        Transform::SetParent(parent);
        return;
    }
    // Read before the parent changes, since the transform to the screen depends on the parent.
    const Vec2 pivotOnScreen = UITree::StateOf(gameObject()).toScreen.Apply({0, 0});
    Transform::SetParent(parent);
    SetScreenPosition(pivotOnScreen);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    anchoredPosition = {};
}

void RectTransform::AnchorAt(Vec2 point, Vec2 size) {
    anchorMin = point;
    anchorMax = point;
    pivot = point;
    sizeDelta = size;
    anchoredPosition = {};
}

}  // namespace Engine
