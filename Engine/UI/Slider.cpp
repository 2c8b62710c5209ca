/*
 * Keeps one number and clamps it both when it is set and when it is read, so a range changed in
 * between still holds. A press on the handle only records a grab offset; a press elsewhere, and
 * each drag, turns the screen point into a fraction of the track and sets the value through the
 * same path as code does. That path moves the anchors of the fill and the handle first and raises
 * the event afterwards.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

float Slider::Clamp(float v) const {
    // minValue may be the larger end; std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // Rounded to the nearest whole number that is still in the range, when there is one.
        const float first = std::ceil(lo), last = std::floor(hi);
        // In 0.5 to 2.6 the whole numbers are 1 to 2, so 2.6 rounds to 3 and comes back to 2. A
        // range such as 0.2 to 0.8 holds none (first is 1, last is 0), and the value stays
        // fractional.
        if (first <= last) v = std::clamp(std::round(v), first, last);
    }
    return v;
}

float Slider::value() const { return Clamp(value_); }

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

bool Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Error("UI: slider '" + gameObject().name() + "' was given a value that is not a number; it keeps " +
                   std::to_string(value()));
        return false;
    }
    const float next = Clamp(v);
    const float previous = value();
    // Stored before the event is raised, so a handler that reads value() gets the new one.
    value_ = next;
    if (next == previous) return true;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
    return true;
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // An empty range would divide by zero. A reversed one works, as both signs flip: from 10 down
    // to 0, the value 7 gives -3 / -10 = 0.3.
    if (range == 0) return 0;
    return (value() - minValue) / range;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // The handle may be given or replaced at any time; it takes touches from the next frame on.
    LetHandleTakeTouches();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (auto* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (auto* handle = handleRect.get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
    LetHandleTakeTouches();
}

void Slider::LetHandleTakeTouches() {
    const RectTransform* handle = handleRect.get();
    if (!handle) return;
    for (const auto& component : handle->gameObject().components())
        if (auto* graphic = ComponentAs<Graphic>(*component); graphic && graphic->IsAlive()) graphic->raycastTarget = true;
}

const RectTransform* Slider::Track() const {
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        // The handle's parent is preferred, then the fill's; a part that is missing or has no
        // RectTransform above it is passed over.
        if (const RectTransform* p = part.get(); p && p->gameObject().parent()) {
            if (auto* container = p->gameObject().parent()->transformAs<RectTransform>()) return container;
        }
    }
    return gameObject().transformAs<RectTransform>();
}

bool Slider::OnHandle(Vec2 screenPoint) const {
    const RectTransform* handle = handleRect.get();
    if (!handle || !handle->gameObject().activeInHierarchy()) return false;
    const auto local = handle->ScreenPointToLocalPoint(screenPoint);
    return local && handle->rect().Contains(*local);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Cleared first, so that the offset of an earlier grab does not shift a press on the bare
    // track.
    grabOffset_ = 0;
    if (!IsInteractable()) return;
    if (OnHandle(eventData.position)) {
        const RectTransform* track = Track();
        const auto local = track ? track->ScreenPointToLocalPoint(eventData.position) : std::nullopt;
        if (local) {
            const Rect area = track->rect();
            // With the track's left edge at -100, a width of 200 and the value halfway, the
            // handle's place is 0 and a touch at 6 stores 6. A drag to 26 then gives (26 - 6 +
            // 100) / 200 = 0.6.
            grabOffset_ = local->x - (area.x + normalizedValue() * area.width);
            return;
        }
    }
    SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The value follows the finger from the first move, not only past the drag threshold.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    const RectTransform* track = Track();
    if (!track) return;
    const Rect area = track->rect();
    const auto local = track->ScreenPointToLocalPoint(eventData.position);
    // A squashed track has no local point, and a width of zero would divide by zero; the value is
    // kept in both cases.
    if (!local || !(area.width > 0)) return;
    SetNormalizedValue((local->x - grabOffset_ - area.x) / area.width);
}

}  // namespace Engine
