#include "Engine/UI/EventSystem.h"

#include <cstddef>

#include <fmt/format.h>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UISystem.h"
#include "Engine/UI/UITree.h"

namespace Engine {
namespace {

// A handler takes events while it is enabled on an active object.
bool Listens(const Component& component) {
    if (!component.IsAlive()) return false;
    if (const auto* b = dynamic_cast<const Behaviour*>(&component)) return b->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

template <class Handler>
bool Handles(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && Listens(*c)) return true;
    return false;
}

template <class Handler>
GameObject* NearestHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (o->IsAlive() && Handles<Handler>(*o)) return o;
    return nullptr;
}

// Who takes a press of `hit`: the nearest object that handles pointer down or click. Release
// resolves the click with the same rule.
GameObject* PressTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (o->IsAlive() && (Handles<IPointerDownHandler>(*o) || Handles<IPointerClickHandler>(*o))) return o;
    return nullptr;
}

// Calls `call` on every handler of the object; each is guarded, so that one failing handler
// does not stop the pointer's other events.
template <class Handler, class F>
void Execute(GameObject* target, const char* event, F&& call) {
    if (!target || !target->IsAlive()) return;
    // A handler may add components to its object: they come after these and wait for the next
    // event. Nothing leaves the list before the end of the frame step, so an index stays put.
    const std::size_t count = target->components().size();
    for (std::size_t i = 0; i < count && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!dynamic_cast<Handler*>(c) || !Listens(*c)) continue;
        Guarded([&] { return fmt::format("{} of {} on '{}'", event, c->GetType().fullName(), target->name()); },
                [&] { call(*dynamic_cast<Handler*>(c)); });
        if (!target->IsAlive()) return;
    }
}

bool ReceivesHits(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->IsAlive()) continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->enabled()) return true;
    }
    return false;
}

// The topmost hit in the subtree: later children first, children before their parent.
GameObject* HitInSubtree(GameObject& object, const UITree::NodeState& state, Vec2 point, const UITree::ScreenMetrics& screen) {
    if (state.clip && !state.clip->Contains(point)) return nullptr;  // the mask hides the whole subtree there
    for (int i = object.childCount() - 1; i >= 0; --i) {
        GameObject& child = object.GetChild(i);
        if (!child.IsAlive() || !child.activeInHierarchy()) continue;
        if (UITree::SkippedInParentLayer(child, state.underCanvas)) continue;
        if (GameObject* hit = HitInSubtree(child, UITree::ChildState(state, child, screen), point, screen)) return hit;
    }
    if (state.blocksHits && ReceivesHits(object) && UITree::Contains(state, point)) return &object;
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::current() { return UISystem::Current().events(); }

GameObject* EventSystem::HitTest(Vec2 screenPoint) {
    const auto& layers = ui_.SortedLayers();
    if (layers.empty()) return nullptr;
    const UITree::ScreenMetrics screen = UITree::ScreenMetrics::Current();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!ui_.TakesPointer(**it)) continue;  // the game's layers while it is paused
        GameObject& root = (*it)->gameObject();
        if (GameObject* hit = HitInSubtree(root, UITree::StateOf(root), screenPoint, screen)) return hit;
    }
    return nullptr;
}

GameObject* EventSystem::PressTargetOf(GameObject* hit) { return PressTarget(hit); }

bool EventSystem::IsPointerOverGameObject() { return HitTest(data_.position) != nullptr; }

void EventSystem::ProcessQueued() {
    // Samples queued by the handlers themselves wait for the next step.
    processing_.swap(queue_);
    for (const PointerSample& sample : processing_) {
        switch (sample.kind) {
            case PointerSample::Kind::Down: Press(sample.position); break;
            case PointerSample::Kind::Move: Move(sample.position); break;
            case PointerSample::Kind::Up: Release(sample.position, true); break;
        }
    }
    processing_.clear();
}

void EventSystem::UpdatePosition(Vec2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    data_.pointerCurrentRaycast = {HitTest(position), position};
}

void EventSystem::Press(Vec2 position) {
    // A second press without a release (a release the host lost): end the first one where the
    // pointer last was, so that every press gets its up and drag end; as nobody knows where the
    // finger lifted, it neither clicks nor drops.
    if (pressed_) Release(data_.position, false);
    UpdatePosition(position);
    pressed_ = true;
    downFrame_ = ui_.runtime().time().frameCount;

    data_.pressPosition = position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    GameObject* hit = data_.pointerCurrentRaycast.gameObject.get();
    data_.rawPointerPress = hit;
    data_.pointerPress = PressTarget(hit);
    data_.pointerDrag = NearestHandler<IDragHandler>(hit);

    Execute<IPointerDownHandler>(data_.pointerPress.get(), "OnPointerDown",
                                 [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    Execute<IInitializePotentialDragHandler>(data_.pointerDrag.get(), "OnInitializePotentialDrag",
                                             [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vec2 position) {
    UpdatePosition(position);
    if (!pressed_) return;
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        const float moved = (position - data_.pressPosition).Length();
        if (data_.useDragThreshold ? moved <= kDragThreshold : moved <= 0) return;
        // Another object taking the drag ends the press's chance of a click.
        if (drag != data_.pointerPress.get()) data_.eligibleForClick = false;
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    Execute<IDragHandler>(data_.pointerDrag.get(), "OnDrag", [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vec2 position, bool lifted) {
    if (!pressed_) return;  // a release without its press: nothing was told of the press
    UpdatePosition(position);
    pressed_ = false;
    upFrame_ = ui_.runtime().time().frameCount;

    GameObject* press = data_.pointerPress.get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });

    GameObject* over = data_.pointerCurrentRaycast.gameObject.get();
    if (lifted && press && data_.eligibleForClick && press->IsAlive() && PressTarget(over) == press)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });

    if (data_.dragging && data_.pointerDrag) {
        if (lifted)
            Execute<IDropHandler>(NearestHandler<IDropHandler>(over), "OnDrop", [this](IDropHandler& h) { h.OnDrop(data_); });
        Execute<IEndDragHandler>(data_.pointerDrag.get(), "OnEndDrag", [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }

    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerDrag.reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
}

}  // namespace Engine
