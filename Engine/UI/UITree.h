// What flows down a UI tree from parent to child: where an element is on screen, and what the
// canvas groups and masks above it allow. Drawing, hit testing and the rectangle queries of
// RectTransform all read it from here, so that they can never disagree.
#pragma once

#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Affine2D.h"
#include "Engine/UI/Rect.h"

namespace Engine {

class Canvas;

namespace UITree {

struct NodeState {
    Affine2D toScreen;  // the element's units around its pivot to screen pixels
    Rect rect;          // the element's rectangle, in those units
    float alpha = 1;    // canvas group alphas multiplied down the tree
    bool interactable = true;
    bool blocksHits = true;
    bool underCanvas = false;  // a canvas is at or above this element
    std::optional<Rect> clip;  // in screen pixels: the masks above, intersected
};

// The screen size (from the runtime's application facts) and its scale to canvas units.
struct ScreenMetrics {
    float width = 0;
    float height = 0;
    float scale = 1;
    static ScreenMetrics Current();
};

// The state of `child` under a parent whose state is `parent`. A root canvas, or an object with
// no parent, takes the screen-sized root placement; an object without a rectangle transform
// covers its parent's rectangle and keeps its own position, rotation and scale.
NodeState ChildState(const NodeState& parent, const GameObject& child, const ScreenMetrics& screen);
// The state of any object, found by walking down from its root.
NodeState StateOf(const GameObject& object);
// StateOf(object).interactable, from the canvas groups alone: a walk up the object's ancestors
// that reads nothing else, for the controls that ask every frame.
bool GroupsAllowInteraction(const GameObject& object);

// Whether a canvas on the object hides its subtree from its layer: a disabled canvas, or one
// that sets overrideSorting and so draws as a layer of its own. `underCanvas` is the parent's.
bool SkippedInParentLayer(const GameObject& object, bool underCanvas);

// Whether the screen point is on the element, masks included.
bool Contains(const NodeState& state, Vec2 screenPoint);

}  // namespace UITree
}  // namespace Engine
