/*
 * Gives SDK objects their journaling and delayed callbacks. Both start by locking the weak device
 * context and do nothing once the device is gone. Deliver joins the two: it schedules a closure
 * that journals the callback first and then runs the function.
 */
#include "Platform/Device/SdkObject.h"

namespace Platform {

// Arguments that are not a JSON object, such as null or an array, are replaced by an empty one
// that can take the id; an `id` already among them is overwritten.
nlohmann::json SdkObject::WithId(nlohmann::json args) const {
    if (!args.is_object()) args = nlohmann::json::object();
    args["id"] = id_;
    return args;
}

void SdkObject::Record(std::string_view call, nlohmann::json args) const {
    if (auto c = Context()) c->journal().Call(sdk_, kind_ + "." + std::string(call), WithId(std::move(args)), absent_);
}

void SdkObject::Notify(std::string_view callback, nlohmann::json args) const {
    if (auto c = Context())
        c->journal().Callback(sdk_, kind_ + "." + std::string(callback), WithId(std::move(args)), absent_);
}

void SdkObject::After(double seconds, std::function<void()> fn) {
    auto c = Context();
    if (!c) return;
    std::weak_ptr<SdkObject> weak = weak_from_this();
    c->After(seconds, [weak, fn = std::move(fn)] {
        auto self = weak.lock();  // held while it runs
        if (self) fn();
    });
}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the object, so a
// constructor cannot call this.
void SdkObject::AfterKeepingAlive(double seconds, std::function<void()> fn) {
    auto c = Context();
    if (!c) return;
    c->After(seconds, [self = shared_from_this(), fn = std::move(fn)] { fn(); });
}

void SdkObject::AfterOnDevice(double seconds, std::function<void()> fn, bool keepAlive) {
    auto c = Context();
    if (!c) return;
    if (keepAlive) {
        c->AfterOnDevice(seconds, [self = shared_from_this(), fn = std::move(fn)] { fn(); });
        return;
    }
    std::weak_ptr<SdkObject> weak = weak_from_this();
    c->AfterOnDevice(seconds, [weak, fn = std::move(fn)] {
        if (auto self = weak.lock()) fn();  // held while it runs
    });
}

void SdkObject::Deliver(double seconds, std::string_view callback, nlohmann::json args, std::function<void()> fn,
                        bool keepAlive) {
    // The raw `this` holds because both schedulers below keep a shared_ptr to the object while the
    // closure runs. Its arguments are moved out, so it is good for one run.
    auto deliver = [this, callback = std::string(callback), args = std::move(args), fn = std::move(fn)]() mutable {
        Notify(callback, std::move(args));
        if (fn) fn();
    };
    if (keepAlive) AfterKeepingAlive(seconds, std::move(deliver));
    else After(seconds, std::move(deliver));
}

}  // namespace Platform
