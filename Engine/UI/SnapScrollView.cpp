#include "Engine/UI/SnapScrollView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine {

RectTransform* SnapScrollView::Content() const {
    if (RectTransform* c = content.get()) return c;
    const GameObject& self = gameObject();
    return self.childCount() > 0 ? self.GetChild(0).transformAs<RectTransform>() : nullptr;
}

float SnapScrollView::PanelWidth() const {
    const auto* view = gameObject().transformAs<RectTransform>();
    return view ? view->rect().width : 0.0f;
}

int SnapScrollView::panelCount() const {
    const RectTransform* c = Content();
    if (!c) return 0;
    int n = 0;
    const GameObject& holder = c->gameObject();
    for (int i = 0; i < holder.childCount(); ++i)
        if (holder.GetChild(i).activeSelf() && holder.GetChild(i).IsAlive()) ++n;
    return n;
}

int SnapScrollView::LayOut() const {
    RectTransform* c = Content();
    if (!c) return 0;
    const float width = PanelWidth();
    // The content is one view in size, centred on the view: panel 0 sits at its centre.
    c->anchorMin = c->anchorMax = c->pivot = {0.5f, 0.5f};
    if (const auto* view = gameObject().transformAs<RectTransform>()) c->sizeDelta = view->rect().size();
    int n = 0;
    const GameObject& holder = c->gameObject();
    for (int i = 0; i < holder.childCount(); ++i) {
        GameObject& panel = holder.GetChild(i);
        if (!panel.activeSelf() || !panel.IsAlive()) continue;
        if (auto* rt = panel.transformAs<RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = {static_cast<float>(n) * width, 0};
        }
        ++n;
    }
    return n;
}

void SnapScrollView::Start() {
    const int n = LayOut();
    if (snap_.IsActive() || dragging_) return;  // sent somewhere before its first frame
    centered_ = target_ = n > 0 ? std::clamp(startingPanel, 0, n - 1) : 0;
    if (RectTransform* c = Content()) c->anchoredPosition = {OffsetOf(centered_), 0};
}

void SnapScrollView::Update() {
    const int n = LayOut();
    if (n > 0 && centered_ >= n) Arrive(n - 1);  // panels went away under it
    // At rest the centred panel stays centred, also when the view changes size.
    if (!dragging_ && !snap_.IsActive())
        if (RectTransform* c = Content()) c->anchoredPosition = {OffsetOf(centered_), 0};
}

void SnapScrollView::OnDisable() {
    snap_.Kill();
    dragging_ = false;
    target_ = centered_;
}

void SnapScrollView::GoToNext() {
    if (target_ + 1 < panelCount()) SnapTo(target_ + 1);
}

void SnapScrollView::GoToPrevious() {
    if (target_ > 0) SnapTo(target_ - 1);
}

void SnapScrollView::GoToPanel(int index) {
    const int n = panelCount();
    if (index < 0 || index >= n) {
        Log::Error("UI: snap scroll view '" + gameObject().name() + "' has no panel " + std::to_string(index) + " (it has " +
                   std::to_string(n) + ")");
        return;
    }
    SnapTo(index);
}

float SnapScrollView::DragTravel(const PointerEventData& eventData) const {
    // In the view's own units, so that the panels keep pace with the finger at any screen scale.
    const auto* view = gameObject().transformAs<RectTransform>();
    if (!view) return 0;
    const auto now = view->ScreenPointToLocalPoint(eventData.position);
    const auto start = view->ScreenPointToLocalPoint(eventData.pressPosition);
    return now && start ? now->x - start->x : 0.0f;
}

void SnapScrollView::OnBeginDrag(PointerEventData& /*eventData*/) {
    LayOut();
    snap_.Kill();
    dragging_ = true;
    // Grabbed mid-snap, the panels stay where they are and follow the finger from there.
    const RectTransform* c = Content();
    dragStartOffset_ = c ? c->anchoredPosition.x : 0.0f;
}

void SnapScrollView::OnDrag(PointerEventData& eventData) {
    RectTransform* c = Content();
    if (!dragging_ || !c) return;
    const int n = panelCount();
    const float offset = dragStartOffset_ + DragTravel(eventData);
    c->anchoredPosition.x = std::clamp(offset, OffsetOf(std::max(n - 1, 0)), 0.0f);
}

void SnapScrollView::OnEndDrag(PointerEventData& eventData) {
    if (!dragging_) return;
    dragging_ = false;
    const int n = panelCount();
    const RectTransform* c = Content();
    const float width = PanelWidth();
    if (n == 0 || !c || !(width > 0)) return;
    // The panel the drag started from: the one the snap was heading for, if it was grabbed mid-way.
    const int from = target_;
    const float travel = DragTravel(eventData);
    int to;
    if (std::fabs(travel) > swipeThreshold) {
        to = travel < 0 ? from + 1 : from - 1;  // a swipe to the left brings the next panel in
    } else {
        to = static_cast<int>(std::lround(-c->anchoredPosition.x / width));
    }
    SnapTo(std::clamp(to, 0, n - 1));
}

void SnapScrollView::SnapTo(int index) {
    RectTransform* c = Content();
    if (!c) return;
    LayOut();
    snap_.Kill();
    target_ = index;
    const float from = c->anchoredPosition.x, to = OffsetOf(index);
    if (from == to || !(snapDuration > 0)) {
        c->anchoredPosition.x = to;
        Arrive(index);
        return;
    }
    // The tween reaches the view through a reference, so that it does nothing once the view
    // is gone; it dies with the content.
    Ref<SnapScrollView> self(this);
    Ref<RectTransform> moved(c);
    auto state = std::make_shared<TweenState>();
    state->target = c->token();
    state->duration = snapDuration;
    state->ease = Ease::OutCubic;
    state->realTime = true;
    state->apply = [moved, from, to](float t) {
        if (RectTransform* m = moved.get()) m->anchoredPosition.x = Lerp(from, to, t);
    };
    state->onComplete = [self, index] {
        if (SnapScrollView* view = self.get()) view->Arrive(index);
    };
    snap_ = runtime().tweens().Add(std::move(state));
}

void SnapScrollView::Arrive(int index) {
    target_ = index;
    if (index == centered_) return;
    const int previous = centered_;
    centered_ = index;
    onPanelCentered.Invoke(index, previous);
}

}  // namespace Engine
