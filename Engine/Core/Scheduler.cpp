#include "Engine/Core/Scheduler.h"

#include <algorithm>
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Routine.h"

namespace Engine {

void Scheduler::Schedule(WaitSpec wait, Action action, std::shared_ptr<RoutineState> owner) {
    Entry e{wait.kind, 0, wait.seconds, time_.unscaledTime, nextSeq_++, time_.frameCount, std::move(action),
            std::move(wait.condition), std::move(owner)};
    if (e.kind == WaitSpec::Kind::ScaledSeconds) e.start = time_.time;
    if (e.kind == WaitSpec::Kind::RealSeconds) e.start = time_.unscaledTime;
    entries_.push_back(std::move(e));
}

void Scheduler::After(double seconds, bool realTime, Action action) {
    Schedule({realTime ? WaitSpec::Kind::RealSeconds : WaitSpec::Kind::ScaledSeconds, seconds, {}}, std::move(action));
}

void Scheduler::NextFrame(Action action) { Schedule({}, std::move(action)); }

void Scheduler::Post(Action action) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(action));
}

bool Scheduler::Dropped(const Entry& e) const { return e.owner && e.owner->finished(); }

void Scheduler::RunDue() {
    // Callbacks posted from other threads since the last frame are due now.
    {
        std::lock_guard lock(postedMutex_);
        postedSwap_.swap(posted_);
    }
    for (auto& a : postedSwap_)
        entries_.push_back({WaitSpec::Kind::NextFrame, 0, 0, time_.unscaledTime, nextSeq_++, -1, std::move(a), {}, {}});
    postedSwap_.clear();

    // Pick the due entries. Conditions may queue new entries, so walk by index over the
    // entries that existed when the step began.
    due_.clear();
    const size_t count = entries_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        bool drop = Dropped(e);
        bool isDue = false;
        if (!drop && e.queuedFrame < time_.frameCount) {
            switch (e.kind) {
            case WaitSpec::Kind::NextFrame: isDue = true; break;
            case WaitSpec::Kind::ScaledSeconds:
                isDue = TimeHasCome(time_.time, e.start, e.length);
                if (isDue) {
                    // When scaled time crossed the due point, in real time.
                    const double over = std::max(0.0, time_.time - (e.start + e.length));
                    const double late = time_.timeScale > 0 ? over / time_.timeScale : 0;
                    e.becameDue = time_.unscaledTime - late;
                }
                break;
            case WaitSpec::Kind::RealSeconds:
                isDue = TimeHasCome(time_.unscaledTime, e.start, e.length);
                if (isDue) e.becameDue = std::min(time_.unscaledTime, e.start + e.length);
                break;
            case WaitSpec::Kind::Condition: {
                // The condition may queue entries and so move the vector: hold it locally.
                auto condition = std::move(e.condition);
                Guarded("Wait condition", [&] { isDue = condition(); });
                entries_[i].condition = std::move(condition);
                entries_[i].becameDue = time_.unscaledTime;
                drop = Dropped(entries_[i]);
                break;
            }
            }
        }
        Entry& cur = entries_[i];
        if (drop) continue;
        if (isDue) {
            due_.push_back(std::move(cur));
        } else {
            if (kept != i) entries_[kept] = std::move(cur);
            ++kept;
        }
    }
    // Keep what was queued while conditions ran.
    for (size_t i = count; i < entries_.size(); ++i) entries_[kept++] = std::move(entries_[i]);
    entries_.resize(kept);

    // Sequence numbers are unique, so a plain sort is deterministic and needs no buffer.
    std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) {
        return a.becameDue != b.becameDue ? a.becameDue < b.becameDue : a.seq < b.seq;
    });
    for (auto& e : due_) {
        if (Dropped(e)) continue;
        if (e.action) Guarded("Continuation", e.action);
        else if (e.owner) RoutineState::Resume(e.owner);
    }
    due_.clear();
}

void Scheduler::Clear() {
    // Move out first: destroying an action may destroy a routine frame that queues nothing,
    // but must not touch the vectors while they are being cleared.
    auto entries = std::move(entries_);
    entries_.clear();
    entries.clear();
    std::vector<Action> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
}

}  // namespace Engine
