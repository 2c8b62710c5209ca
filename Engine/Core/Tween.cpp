#include "Engine/Core/Tween.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/CanvasGroup.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

// The eased position of a tween `local` seconds after its delay, before the loop count ends.
float PositionAt(const TweenState& s, double local) {
    if (s.duration <= 0) return 1;
    double loop = std::floor(local / s.duration);
    float t = static_cast<float>((local - loop * s.duration) / s.duration);
    if (s.loopType == LoopType::Yoyo && static_cast<int64_t>(loop) % 2 == 1) t = 1 - t;
    return Evaluate(s.ease, t);
}

// Where a finished tween rests: the end, or the start after an even number of yoyo loops.
float FinalPosition(const TweenState& s) {
    if (s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0) return 0;
    return 1;
}

// Reads or writes the animated value. A failure would repeat every frame: it is logged once
// and the tween writes no more.
template <class F>
void Write(TweenState& s, const char* what, F&& f) {
    if (!s.writeFailed && !Guarded(what, std::forward<F>(f))) s.writeFailed = true;
}

void Begin(TweenState& s) {
    if (s.begun) return;
    s.begun = true;
    if (s.capture) Write(s, "Tween start value", [&s] { s.capture(); });
}

void ApplyAt(TweenState& s, float position) {
    if (s.apply) Write(s, "Tween setter", [&s, position] { s.apply(position); });
}

void Finish(TweenState& s) {
    Begin(s);
    ApplyAt(s, Evaluate(s.ease, FinalPosition(s)));
    s.completed = true;
    // Moved out: the callback may set another callback on this tween while it runs, and what
    // it captured is let go once it has run.
    auto callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (callback) Guarded("Tween completion", callback);
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = seconds;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        state_->loops = loops == 0 ? 1 : loops;
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (state_) state_->realTime = realTime;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && state_->loops >= 0) Finish(*state_);
    state_->killed = true;
}

WaitSpec Tween::spec() const {
    auto s = state_;
    return {WaitSpec::Kind::Condition, 0, [s] { return !s || s->killed || s->completed; }};
}

Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
    // Counted from the clocks as they read now: a tween made during a frame starts from that
    // frame, exactly as a wait queued at the same moment does.
    state->startTime = time_.time;
    state->startUnscaledTime = time_.unscaledTime;
    active_.push_back(state);
    return Tween(std::move(state));
}

void TweenManager::Update() {
    // Walk up to the tail seen at the start: tweens made by callbacks start next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = active_[i];  // a callback may add tweens and move the vector
        if (s->killed || s->completed) continue;
        if (s->target && (!s->target->alive || !s->target->object)) {
            s->killed = true;
            continue;
        }
        const double now = s->realTime ? time_.unscaledTime : time_.time;
        const double start = s->realTime ? s->startUnscaledTime : s->startTime;
        const double delay = s->delay;
        if (!TimeHasCome(now, start, delay)) continue;
        Begin(*s);
        if (s->killed || s->completed) continue;  // the start read killed or completed it
        if (s->loops > 0 && TimeHasCome(now, start, delay + static_cast<double>(s->duration) * s->loops)) {
            Finish(*s);
            continue;
        }
        ApplyAt(*s, PositionAt(*s, std::max(0.0, now - start - delay)));
    }
    std::erase_if(active_, [](const std::shared_ptr<TweenState>& s) { return s->killed || s->completed; });
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    int n = 0;
    // Copy: completion callbacks may start new tweens.
    auto snapshot = active_;
    for (auto& s : snapshot) {
        if (s->target && s->target->object == &target && !s->killed && !s->completed) {
            Tween(s).Kill(complete);
            ++n;
        }
    }
    return n;
}

namespace Tweens {

Tween Fade(CanvasGroup& group, float to, float duration) {
    auto s = std::make_shared<TweenState>();
    auto from = std::make_shared<float>(group.alpha);
    Ref<CanvasGroup> ref(&group);
    s->target = group.token();
    s->duration = duration;
    s->capture = [ref, from] {
        if (auto* g = ref.get()) *from = g->alpha;
    };
    s->apply = [ref, from, to](float t) {
        if (auto* g = ref.get()) g->alpha = Lerp(*from, to, t);
    };
    return Runtime::Current().tweens().Add(std::move(s));
}

Tween Scale(Transform& transform, Vec3 to, float duration) {
    auto s = std::make_shared<TweenState>();
    auto from = std::make_shared<Vec3>(transform.localScale);
    Ref<Transform> ref(&transform);
    s->target = transform.token();
    s->duration = duration;
    s->capture = [ref, from] {
        if (auto* t = ref.get()) *from = t->localScale;
    };
    s->apply = [ref, from, to](float t) {
        if (auto* tr = ref.get()) tr->localScale = Lerp(*from, to, t);
    };
    return Runtime::Current().tweens().Add(std::move(s));
}

Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, Vec3{to, to, to}, duration); }

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration;
    s->apply = [from, to, setter = std::move(setter)](float t) { setter(Lerp(from, to, t)); };
    return Runtime::Current().tweens().Add(std::move(s));
}

int Kill(const Object& target, bool complete) { return Runtime::Current().tweens().KillTarget(target, complete); }

}  // namespace Tweens
}  // namespace Engine
