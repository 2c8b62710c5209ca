// A horizontal carousel of panels that settles with one panel centred. The panels are the active
// children of `content` (the view's first child when none is given), laid out side by side one
// view-width apart, in child order; the view moves `content` to show them.
//
// A drag moves the panels with the finger (never past the first or the last). At its end the
// view goes to the neighbouring panel in the direction of the swipe when the finger travelled
// farther than swipeThreshold, else to the panel nearest the centre, and settles there with a
// short tween in real time. onPanelCentered(centred, previous) is raised once each time a
// different panel has become centred.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Tween.h"
#include "Engine/UI/EventInterfaces.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class SnapScrollView : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_TYPE(SnapScrollView, Behaviour, "Engine::SnapScrollView")

public:
    Ref<RectTransform> content;
    int startingPanel = 0;
    float swipeThreshold = 80;  // canvas units
    float snapDuration = 0.25f;  // seconds of real time
    UIEvent<int, int> onPanelCentered;

    int centeredPanel() const { return centered_; }
    int panelCount() const;
    // The panel being settled on (the centred one when the view is at rest).
    int targetPanel() const { return target_; }

    void GoToNext();
    void GoToPrevious();
    // Out of range: an error line naming the view and the index, and no move.
    void GoToPanel(int index);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    RectTransform* Content() const;
    float PanelWidth() const;
    // Places the panels; returns how many there are.
    int LayOut() const;
    // The content's x offset that centres panel `index`.
    float OffsetOf(int index) const { return -static_cast<float>(index) * PanelWidth(); }
    float DragTravel(const PointerEventData& eventData) const;
    void SnapTo(int index);
    void Arrive(int index);

    int centered_ = 0;
    int target_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0;
    Tween snap_;
};

}  // namespace Engine
