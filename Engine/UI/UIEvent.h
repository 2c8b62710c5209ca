// An event of a UI element (a click, a changed value, a centred panel): listeners are called in
// the order they were added. A listener added or removed while the event is raised takes part
// from the next time on. Raising it allocates nothing: it is raised on every drag of a slider.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    // Returns an id for RemoveListener. An empty function is not added (and gets 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = nextId_++;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(listener), kNever}));
        ++live_;
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e->id == id && e->removedAt == kNever) Remove(*e);
        Sweep();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (e->removedAt == kNever) Remove(*e);
        Sweep();
    }
    int listenerCount() const { return live_; }

    // Calls every listener; an exception from one goes to the caller and stops the rest.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        // Entries live on the heap and leave the list only when no raise is running, so the
        // ones seen here stay put while listeners add and remove others.
        const std::uint64_t raise = ++clock_;
        const std::size_t count = entries_.size();
        struct Running {
            const UIEvent& event;
            explicit Running(const UIEvent& e) : event(e) { ++event.raising_; }
            ~Running() {
                if (--event.raising_ == 0) event.Sweep();
            }
        } running(*this);
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& e = *entries_[i];
            if (e.removedAt > raise) e.listener(args...);
        }
    }

private:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    struct Entry {
        int id;
        Listener listener;
        std::uint64_t removedAt;  // the tick of its removal: raises begun before still call it
    };

    void Remove(Entry& e) {
        e.removedAt = ++clock_;
        --live_;
    }
    void Sweep() const {
        if (raising_ == 0) std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removedAt != kNever; });
    }

    // Mutable: raising is const for the element's users, and the list is tidied after a raise.
    mutable std::vector<std::unique_ptr<Entry>> entries_;
    mutable std::uint64_t clock_ = 0;
    mutable int raising_ = 0;
    int live_ = 0;
    int nextId_ = 1;
};

}  // namespace Engine
