// A notification of a stand-in SDK that any number of handlers listen to. Handlers are added
// and removed by the id that Add returns, so a listener can unregister itself and register
// again ("registered once"). A handler added or removed while the event is being raised takes
// effect from the next raise; a handler removed during a raise is not called by it.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    // Returns the id that removes the handler again; an empty handler is ignored (id 0).
    int Add(Handler handler) {
        if (!handler) return 0;
        int id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // Removing an unknown id, or 0, does nothing.
    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }

    // The stand-in's side: calls every handler that was registered when the raise began.
    void Raise(const Args&... args) const {
        if (handlers_.empty()) return;
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;  // shared, so a handler that removes itself stays alive while it runs
    };
    bool Contains(int id) const {
        for (const Entry& e : handlers_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace Platform
