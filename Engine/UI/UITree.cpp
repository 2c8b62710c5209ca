/*
 * Works out where an element lies on the screen and what it inherits: alpha, interaction, hits and
 * clip. ChildState derives one node from its parent, and StateOf applies it from the topmost
 * ancestor down, so a walk through the tree and a single lookup agree. A node's rectangle is in
 * its own units with the pivot at the origin; toScreen maps it to screen pixels, with y upwards,
 * and clips are kept in those pixels.
 */
#include "Engine/UI/UITree.h"

#include <algorithm>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UITree {
namespace {

// The placement fields of an element; a plain transform is a rectangle covering its parent.
struct Placement {
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{};
    Vec2 anchoredPosition{};
};

// What an object's own components do to the state flowing down through it: its canvas groups
// are applied to `s` in their order (one that ignores its parents starts afresh), and whether
// it holds a canvas and which mask it has, if any, are told.
struct OwnEffects {
    bool hasCanvas = false;
    const RectMask2D* mask = nullptr;
    bool ignoresParentGroups = false;  // what came from above no longer counts
};

OwnEffects ApplyOwnComponents(const GameObject& object, NodeState& s) {
    OwnEffects effects;
    for (const auto& component : object.components()) {
        if (!component->IsAlive()) continue;
        const Component& c = *component;
        if (ComponentAs<Canvas>(c)) {
            // A canvas counts here even when it is disabled; SkippedInParentLayer is what looks at
            // that.
            effects.hasCanvas = true;
        } else if (const auto* group = ComponentAs<CanvasGroup>(c)) {
            if (group->ignoreParentGroups) {
                // Replaces what has been gathered so far, while later groups on the same object
                // still multiply: 0.5 from above, then an ignoring group of 0.8 and a plain one of
                // 0.5 give 0.4.
                s.alpha = group->alpha;
                s.interactable = group->interactable;
                s.blocksHits = group->blocksRaycasts;
                effects.ignoresParentGroups = true;
            } else {
                s.alpha *= group->alpha;
                s.interactable = s.interactable && group->interactable;
                s.blocksHits = s.blocksHits && group->blocksRaycasts;
            }
        } else if (const auto* m = ComponentAs<RectMask2D>(c)) {
            // With several enabled masks on one object, the last one is kept.
            if (m->enabled()) effects.mask = m;
        }
    }
    return effects;
}

Placement PlacementOf(const Transform& transform) {
    if (const auto* rt = dynamic_cast<const RectTransform*>(&transform))
        return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition};
    return {};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give an empty one, not a negative size: 0 to 10 and 20 to 30
    // become 20 to 20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The upright box around the four turned corners, so a turned mask clips to more than its own
// shape: a square of side 100 turned by 45 degrees clips to about 141 by 141.
Rect ScreenBounds(const NodeState& s) {
    const Rect& r = s.rect;
    const Vec2 corners[4] = {s.toScreen.Apply({r.xMin(), r.yMin()}), s.toScreen.Apply({r.xMin(), r.yMax()}),
                             s.toScreen.Apply({r.xMax(), r.yMax()}), s.toScreen.Apply({r.xMax(), r.yMin()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

ScreenMetrics ScreenMetrics::Current() {
    const ApplicationState& app = Runtime::Current().app();
    // At least 1, since the sizes are divided by when drawing.
    const float w = static_cast<float>(std::max(app.screenWidth, 1));
    const float h = static_cast<float>(std::max(app.screenHeight, 1));
    return {w, h, Canvas::ScaleFor(w, h)};
}

NodeState ChildState(const NodeState& parent, const GameObject& child, const ScreenMetrics& screen) {
    NodeState s;
    s.alpha = parent.alpha;
    s.interactable = parent.interactable;
    s.blocksHits = parent.blocksHits;
    s.clip = parent.clip;

    // The inherited values must be in `s` by now, because the groups multiply into them.
    const OwnEffects own = ApplyOwnComponents(child, s);
    const bool hasCanvas = own.hasCanvas;
    const RectMask2D* mask = own.mask;
    s.underCanvas = parent.underCanvas || hasCanvas;

    const Transform& t = child.transform();
    const Placement p = PlacementOf(t);
    if ((hasCanvas && !parent.underCanvas) || !child.parent()) {
        // A root: the whole screen, in canvas units; its own position, turn and scale are not used.
        const Vec2 size{screen.width / screen.scale, screen.height / screen.scale};
        // Pivot at the origin: on a 1920 by 1080 screen with scale 2 and pivot 0.5, the size is
        // 960 by 540 and the rectangle starts at (-480, -270). Scaled and moved by (960, 540),
        // that corner lands on (0, 0).
        s.rect = {-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y};
        s.toScreen = Affine2D::Translation({p.pivot.x * screen.width, p.pivot.y * screen.height}) *
                     Affine2D::Scaling(screen.scale, screen.scale);
    } else {
        const Rect& pr = parent.rect;
        // The anchors take a share of the parent and sizeDelta is added to it: anchors 0 to 1 in a
        // parent 400 wide with a sizeDelta of -20 give 380.
        const Vec2 size{pr.width * (p.anchorMax.x - p.anchorMin.x) + p.sizeDelta.x,
                        pr.height * (p.anchorMax.y - p.anchorMin.y) + p.sizeDelta.y};
        // The pivot also picks the point between the two anchors from which the position is
        // counted.
        const Vec2 anchorPoint{pr.x + pr.width * (p.anchorMin.x + (p.anchorMax.x - p.anchorMin.x) * p.pivot.x),
                               pr.y + pr.height * (p.anchorMin.y + (p.anchorMax.y - p.anchorMin.y) * p.pivot.y)};
        const Vec2 pivotAt = anchorPoint + p.anchoredPosition + Vec2{t.localPosition.x, t.localPosition.y};
        s.rect = {-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y};
        // Applied from right to left: scale and turn happen about the pivot, then the pivot is
        // moved to its place in the parent. Another order would swing the element around the
        // parent's origin.
        s.toScreen = parent.toScreen * Affine2D::Translation(pivotAt) * Affine2D::Rotation(t.localRotation) *
                     Affine2D::Scaling(t.localScale.x, t.localScale.y);
    }
    // Comes last because ScreenBounds needs the finished rectangle and transform. The clip also
    // holds for the element that carries the mask.
    if (mask) s.clip = s.clip ? Intersect(*s.clip, ScreenBounds(s)) : ScreenBounds(s);
    return s;
}

namespace {

NodeState StateBelowRoot(const GameObject& object, const ScreenMetrics& screen) {
    const GameObject* parent = object.parent();
    // The topmost object gets a default state as its parent; ChildState takes the root branch
    // there, so that state's rectangle is not used.
    return ChildState(parent ? StateBelowRoot(*parent, screen) : NodeState{}, object, screen);
}

}  // namespace

NodeState StateOf(const GameObject& object) { return StateBelowRoot(object, ScreenMetrics::Current()); }

bool GroupsAllowInteraction(const GameObject& object) {
    // Upwards from the object: each object's groups together, up to one that ignores its parents.
    for (const GameObject* o = &object; o; o = o->parent()) {
        // Starts from a fresh state for each object, so only that object's groups are judged, and
        // no layout is computed.
        NodeState own;
        const OwnEffects effects = ApplyOwnComponents(*o, own);
        if (!own.interactable) return false;
        // Tested after the object's own groups, which can still forbid interaction themselves.
        if (effects.ignoresParentGroups) return true;
    }
    return true;
}

bool SkippedInParentLayer(const GameObject& object, bool underCanvas) {
    for (const auto& component : object.components()) {
        if (!component->IsAlive()) continue;
        if (const auto* canvas = ComponentAs<Canvas>(*component)) {
            // A disabled canvas hides its whole subtree, since the caller does not go down into
            // it.
            if (!canvas->enabled()) return true;
            // Such a canvas is left out here as one that sorts on its own; without a canvas above,
            // the flag makes no difference.
            if (underCanvas && canvas->overrideSorting) return true;
        }
    }
    return false;
}

bool Contains(const NodeState& state, Vec2 screenPoint) {
    // The clip is in screen pixels, so it is tested before the point is mapped back.
    if (state.clip && !state.clip->Contains(screenPoint)) return false;
    const auto inverse = state.toScreen.Inverse();
    // A transform that cannot be inverted, such as one with a scale of 0, contains no point.
    return inverse && state.rect.Contains(inverse->Apply(screenPoint));
}

}  // namespace Engine::UITree
