// The common part of the objects that stand-in SDKs hand out (banner views, ads, store clients,
// bridge objects): the device they belong to, held weakly so that an object kept by the game
// after the device is gone goes quiet, their journaling, and callbacks that are dropped once
// the object itself is gone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Device/DeviceContext.h"

namespace Platform {

class SdkObject : public std::enable_shared_from_this<SdkObject> {
public:
    virtual ~SdkObject() = default;
    SdkObject(const SdkObject&) = delete;
    SdkObject& operator=(const SdkObject&) = delete;

    // Numbers the objects of one device, as the journal names them.
    int id() const { return id_; }
    // Made by the null variant of an SDK the profile marks absent.
    bool absent() const { return absent_; }

protected:
    SdkObject(std::weak_ptr<DeviceContext> context, std::string sdk, bool absent, int id, std::string kind)
        : context_(std::move(context)), sdk_(std::move(sdk)), absent_(absent), id_(id), kind_(std::move(kind)) {}

    std::shared_ptr<DeviceContext> Context() const { return context_.lock(); }
    // Journals "<sdk>.<Kind>.<call>" with this object's id among the arguments.
    void Record(std::string_view call, nlohmann::json args = nlohmann::json::object()) const;
    void Notify(std::string_view callback, nlohmann::json args = nlohmann::json::object()) const;
    // Runs `fn` later (see DeviceContext::After) while this object still exists.
    void After(double seconds, std::function<void()> fn);
    // Runs `fn` later and keeps this object alive until then: an asynchronous answer that the
    // caller waits for arrives even when the caller let go of the object that gives it.
    void AfterKeepingAlive(double seconds, std::function<void()> fn);
    // Runs `fn` later on the device's own timers (see DeviceContext::AfterOnDevice), while this
    // object still exists or, with `keepAlive`, keeping it alive until then.
    void AfterOnDevice(double seconds, std::function<void()> fn, bool keepAlive = false);
    // Delivers a callback later, journaled when it runs, while this object still exists (or,
    // with `keepAlive`, keeping it alive until then).
    void Deliver(double seconds, std::string_view callback, nlohmann::json args, std::function<void()> fn,
                 bool keepAlive = false);

private:
    nlohmann::json WithId(nlohmann::json args) const;

    std::weak_ptr<DeviceContext> context_;
    std::string sdk_;
    bool absent_;
    int id_;
    std::string kind_;
};

}  // namespace Platform
