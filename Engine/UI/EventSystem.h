// The pointer event system: one pointer (the mouse, or the first touch), fed by the host with
// samples that wait for the Input phase of the next frame step, and turned there into events
// for the handlers of EventInterfaces.h.
//
// For each press, in this order:
// - down: to the nearest object, from the element hit upwards, that handles pointer down or
//   click; it becomes pointerPress. The nearest object that handles drag becomes pointerDrag.
// - drag begin, once the pointer has moved more than kDragThreshold pixels from where it was
//   pressed: to pointerDrag; then a drag event on that move and on every move after it.
// - on release: up to pointerPress; click to it when the element under the pointer resolves
//   (by the rule of the down) to the same object and no other object took the drag; drop to the
//   nearest object under the pointer that handles drop, when a drag is running; drag end to
//   pointerDrag.
// A press that comes while one is held (its release was lost on the way) first ends that one
// where the pointer last was: up and drag end, but no click or drop. A release or move without
// a press only moves the pointer.
// Hits go to the topmost element that receives them (a graphic with raycastTarget), skipping
// those under a canvas group that blocks none. An exception from a handler is logged and the
// other events still go out.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

class UISystem;

struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position;  // screen pixels, origin bottom-left, y up
};

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;

    // The current runtime's event system.
    static EventSystem& current();

    explicit EventSystem(UISystem& ui) : ui_(ui) {}

    // --- the host's side ---
    void QueuePointer(PointerSample sample) { queue_.push_back(sample); }
    void QueueDown(Vec2 position) { QueuePointer({PointerSample::Kind::Down, position}); }
    void QueueMove(Vec2 position) { QueuePointer({PointerSample::Kind::Move, position}); }
    void QueueUp(Vec2 position) { QueuePointer({PointerSample::Kind::Up, position}); }
    // A press and a release at one point, both in the next step.
    void QueueTap(Vec2 position) {
        QueueDown(position);
        QueueUp(position);
    }
    int pendingSamples() const { return static_cast<int>(queue_.size()); }

    // The Input phase of the frame step: every queued sample, in order.
    void ProcessQueued();
    // Ends a held press where the pointer is, as if the finger had left the screen: up and
    // drag end, no click or drop (the application going to the background).
    void CancelPress() { Release(data_.position, false); }

    // --- hit testing ---
    // The topmost element under the screen point that receives hits; none over nothing.
    GameObject* HitTest(Vec2 screenPoint);
    // The object that takes a press of the element `hit` (and, at the release, its click).
    static GameObject* PressTargetOf(GameObject* hit);
    bool IsPointerOverGameObject();

    // --- pointer state, for Input ---
    bool pressed() const { return pressed_; }
    bool pressedInFrame(std::int64_t frame) const { return downFrame_ == frame; }
    bool releasedInFrame(std::int64_t frame) const { return upFrame_ == frame; }
    Vec2 position() const { return data_.position; }
    const PointerEventData& pointer() const { return data_; }

private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    // `lifted`: the finger really lifted there (else the press is only being ended).
    void Release(Vec2 position, bool lifted);
    void UpdatePosition(Vec2 position);

    UISystem& ui_;
    std::vector<PointerSample> queue_;
    std::vector<PointerSample> processing_;
    PointerEventData data_;
    bool pressed_ = false;
    std::int64_t downFrame_ = -1;
    std::int64_t upFrame_ = -1;
};

}  // namespace Engine
