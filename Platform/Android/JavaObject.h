// Bridge objects of the simulated Android runtime: a Java class (static calls and fields) or an
// instance (calls). Every object the bridge hands out is the caller's to release with Dispose;
// the bridge counts those not yet released. A failing call throws JavaException, as the
// runtime's bridge does.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Device/SdkObject.h"

namespace Platform::Android {

class JavaObject;
class AndroidBridge;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using JavaValue = std::variant<std::monostate, bool, int, int64_t, double, std::string, std::shared_ptr<JavaObject>>;

// Releases a bridge object, also when the code between throws: the bridge's "using" block.
template <class T>
class BridgeHandle {
public:
    explicit BridgeHandle(std::shared_ptr<T> object) : object_(std::move(object)) {}
    ~BridgeHandle() {
        if (object_) object_->Dispose();
    }
    BridgeHandle(const BridgeHandle&) = delete;
    BridgeHandle& operator=(const BridgeHandle&) = delete;
    T* operator->() const { return object_.get(); }
    const std::shared_ptr<T>& get() const { return object_; }

private:
    std::shared_ptr<T> object_;
};

// The simulated runtime behind the bridge objects of one device.
struct JavaRuntime;

class JavaObject final : public SdkObject {
public:
    JavaObject(std::weak_ptr<DeviceContext> context, std::shared_ptr<JavaRuntime> runtime, int id, std::string className,
               bool isClass);
    ~JavaObject() override;

    const std::string& className() const { return className_; }
    bool isClass() const { return isClass_; }
    bool disposed() const { return disposed_; }

    // An instance method.
    JavaValue Call(const std::string& method, std::vector<JavaValue> args = {});
    // A static method or field of a class object.
    JavaValue CallStatic(const std::string& method, std::vector<JavaValue> args = {});
    JavaValue GetStatic(const std::string& field);
    template <class R>
    R Call(const std::string& method, std::vector<JavaValue> args = {}) {
        return As<R>(Call(method, std::move(args)), method);
    }
    template <class R>
    R CallStatic(const std::string& method, std::vector<JavaValue> args = {}) {
        return As<R>(CallStatic(method, std::move(args)), method);
    }
    template <class R>
    R GetStatic(const std::string& field) {
        return As<R>(GetStatic(field), field);
    }
    void Dispose();

    // What an instance holds (an intent's action, type and extras), for the runtime.
    std::map<std::string, JavaValue>& fields() { return fields_; }

private:
    template <class R>
    R As(JavaValue v, const std::string& what) {
        if (auto* r = std::get_if<R>(&v)) return *r;
        throw JavaException("java.lang.ClassCastException: " + className_ + "." + what + " returned another type");
    }
    void CheckUsable(const std::string& what) const;

    std::shared_ptr<JavaRuntime> runtime_;
    std::string className_;
    bool isClass_;
    bool disposed_ = false;
    std::map<std::string, JavaValue> fields_;
};

}  // namespace Platform::Android
