// Observable values: hold an int or a bool (any comparable value), tell each subscriber the
// current value when it subscribes and then, synchronously, every change to a different value.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Cancels its subscription when disposed or destroyed.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            dispose_ = std::exchange(o.dispose_, nullptr);
        }
        return *this;
    }
    ~Subscription() { Dispose(); }
    void Dispose() {
        if (auto d = std::exchange(dispose_, nullptr)) d();
    }

private:
    std::function<void()> dispose_;
};

template <class T>
class ReactiveProperty {
public:
    using Handler = std::function<void(const T&)>;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }
    void SetValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        // A handler may subscribe or cancel while we notify: walk a copy of the list.
        auto snapshot = subscribers_->entries;
        for (auto& e : snapshot)
            if (e->active) e->handler(value_);
    }

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        subscribers_->entries.push_back(entry);
        std::weak_ptr<List> list = subscribers_;
        std::weak_ptr<Entry> weakEntry = entry;
        Subscription sub([list, weakEntry] {
            auto l = list.lock();
            auto e = weakEntry.lock();
            if (!e) return;
            e->active = false;
            if (l) std::erase(l->entries, e);
        });
        entry->handler(value_);
        return sub;
    }

    size_t subscriberCount() const { return subscribers_->entries.size(); }

private:
    struct Entry {
        Handler handler;
        bool active;
    };
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    T value_{};
    std::shared_ptr<List> subscribers_ = std::make_shared<List>();
};

using IntReactiveProperty = ReactiveProperty<int>;
using BoolReactiveProperty = ReactiveProperty<bool>;

}  // namespace Engine
