// An event of a UI element (a click, a changed value, a centred panel): listeners are called in
// the order they were added. A listener added or removed while the event is raised takes part
// from the next time on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener. An empty function is not added (and gets 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener; an exception from one goes to the caller and stops the rest.
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace Engine
