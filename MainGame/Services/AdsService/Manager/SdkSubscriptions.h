// The handlers an ad object has registered for the device's SDK notifications, removed again
// when their owner goes. The game keeps one device for the whole process; tests make a fresh
// one per test, and a handler left behind on a device that outlives its owner would call into
// a freed object. A device that is already gone took its notifications with it, so nothing is
// removed then.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Device/Device.h"
#include "Platform/Device/Event.h"

namespace MainGame::Services::AdsService::Manager {

class SdkSubscriptions {
public:
    SdkSubscriptions() = default;
    ~SdkSubscriptions() { Clear(); }
    SdkSubscriptions(const SdkSubscriptions&) = delete;
    SdkSubscriptions& operator=(const SdkSubscriptions&) = delete;

    // Registers `handler` for `event`, a notification of the current device's SDKs.
    template <class... Args, class F>
    void Add(Platform::Event<Args...>& event, F&& handler) {
        if (auto* device = Platform::Device::CurrentOrNull()) {
            if (device_.expired()) device_ = device->context().weak_from_this();
        }
        const int id = event.Add(std::forward<F>(handler));
        removals_.push_back([&event, id] { event.Remove(id); });
    }

    // Removes every handler, while their device still exists.
    void Clear() {
        if (!device_.expired())
            for (auto& remove : removals_) remove();
        removals_.clear();
        device_.reset();
    }

private:
    std::weak_ptr<Platform::DeviceContext> device_;
    std::vector<std::function<void()>> removals_;
};

}  // namespace MainGame::Services::AdsService::Manager
