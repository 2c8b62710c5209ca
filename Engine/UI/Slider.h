// A slider: a value in a range, set by code or by pressing and dragging along its track. Setting
// it clamps it to the range (and rounds it with wholeNumbers) and raises onValueChanged only
// when that changes the value. The fill and the handle, when given, follow the value: the fill
// spans the track up to it, the handle sits on it. The handle takes touches over its whole
// picture (the slider makes its graphics receive hits, also where they stand out of the track):
// a press on it grabs it where it was touched and keeps the value, and the drag then moves the
// value by as much as the finger moves; a press elsewhere on the track jumps the value there.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Slider : public Selectable, public IPointerDownHandler, public IInitializePotentialDragHandler, public IDragHandler {
    ENGINE_TYPE(Slider, Selectable, "Engine::Slider")

public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    // Always within the range, also after the range was changed.
    float value() const;
    void SetValue(float v);
    // Sets it without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float Clamp(float v) const;
    // False, with an error line, for a value that is not a number.
    bool Set(float v, bool notify);
    void UpdateVisuals();
    void LetHandleTakeTouches();
    // The area the handle (or the fill) moves in; the slider itself without them.
    const RectTransform* Track() const;
    bool OnHandle(Vec2 screenPoint) const;
    void SetFromPointer(const PointerEventData& eventData);

    float value_ = 0;
    // Along the track, from the value's place to where the finger holds the handle.
    float grabOffset_ = 0;
};

}  // namespace Engine
