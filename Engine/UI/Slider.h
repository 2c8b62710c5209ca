// A slider: a value in a range, set by code or by pressing and dragging along its track. Setting
// it clamps it to the range (and rounds it with wholeNumbers) and raises onValueChanged only
// when that changes the value. The fill and the handle, when given, follow the value: the fill
// spans the track up to it, the handle sits on it.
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

private:
    float Clamp(float v) const;
    // False, with an error line, for a value that is not a number.
    bool Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float value_ = 0;
};

}  // namespace Engine
