// Tweens: a value driven from a start to an end over time through an ease curve, with delay,
// loops, completion callback and kill. They advance in the tween step of the frame, in scaled
// time unless told to use real time, and die quietly with the object they animate. A tween
// ends by the same rule as a wait of its length (TimeHasCome), so a routine waiting as long
// as a tween runs, begun together with it, resumes in the step the tween ends. A setter or
// start read that throws is logged once and the tween stops writing, but its time runs on and
// its completion callback still comes at its end: flows that wait for it are not stranded.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Ease.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/TimeState.h"

namespace Engine {

class CanvasGroup;
class Transform;

enum class LoopType { Restart, Yoyo };

struct TweenState {
    std::function<void()> capture;        // reads the start value when the tween begins
    std::function<void(float)> apply;     // writes the value for an eased position 0..1
    std::function<void()> onComplete;
    std::shared_ptr<ObjectToken> target;  // none for value tweens
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;                        // -1: endless
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    double startTime = 0;          // the scaled clock when added: a tween counts from there
    double startUnscaledTime = 0;  // the real clock when added
    bool begun = false;
    bool killed = false;
    bool completed = false;
    bool writeFailed = false;      // capture or apply threw: no more writes
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Loops in all (-1 for endless); Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetRealTime(bool realTime = true);
    // Stops the tween; with complete, jumps to its end and calls the completion callback.
    void Kill(bool complete = false);
    bool IsActive() const { return state_ && !state_->killed && !state_->completed; }
    // A wait for routines and tasks: until the tween has completed or been killed.
    WaitSpec spec() const;

private:
    std::shared_ptr<TweenState> state_;
};

class TweenManager {
public:
    explicit TweenManager(const TimeState& time) : time_(time) {}
    Tween Add(std::shared_ptr<TweenState> state);
    void Update();
    // Kills every tween of the object; returns how many.
    int KillTarget(const Object& target, bool complete);
    size_t activeCount() const { return active_.size(); }
    void Clear() { active_.clear(); }

private:
    const TimeState& time_;
    std::vector<std::shared_ptr<TweenState>> active_;
};

namespace Tweens {
Tween Fade(CanvasGroup& group, float to, float duration);
Tween Scale(Transform& transform, Vec3 to, float duration);
Tween Scale(Transform& transform, float to, float duration);
Tween Value(float from, float to, float duration, std::function<void(float)> setter);
int Kill(const Object& target, bool complete = false);
}  // namespace Tweens

}  // namespace Engine
