/*
 * Passes calls on a bridge object to the runtime. Each call and field read is journaled first,
 * then checked for release and for the right kind of object, then for a failure set in the
 * profile, and only then carried out, so a refused call is still in the journal. Dispose ends the
 * use of the object and takes it off the runtime's live count.
 */
#include "Platform/Android/JavaObject.h"

#include "Platform/Android/JavaRuntime.h"

namespace Platform::Android {
namespace {

nlohmann::json ArgsJson(const std::vector<JavaValue>& args) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& a : args) j.push_back(ToJson(a));
    return j;
}

}  // namespace

// The base is initialised before the members, so runtime and className are still intact when it
// reads them; their moves come after.
JavaObject::JavaObject(std::weak_ptr<DeviceContext> context, std::shared_ptr<JavaRuntime> runtime, int id,
                       std::string className, bool isClass)
    : SdkObject(std::move(context), "android", runtime->absent, id, ShortClassName(className)),
      runtime_(std::move(runtime)),
      className_(std::move(className)),
      isClass_(isClass) {}

JavaObject::~JavaObject() = default;

void JavaObject::CheckUsable(const std::string& what) const {
    if (disposed_) throw JavaException("java.lang.IllegalStateException: " + className_ + " was released before " + what);
}

JavaValue JavaObject::Call(const std::string& method, std::vector<JavaValue> args) {
    Record(method, {{"args", ArgsJson(args)}});
    CheckUsable(method);
    if (isClass_) throw JavaException("java.lang.NoSuchMethodError: " + className_ + "." + method + " is not an instance call");
    runtime_->MaybeFail(method);
    return runtime_->Invoke(*this, method, args);
}

JavaValue JavaObject::CallStatic(const std::string& method, std::vector<JavaValue> args) {
    Record(method, {{"args", ArgsJson(args)}, {"static", true}});
    CheckUsable(method);
    if (!isClass_) throw JavaException("java.lang.NoSuchMethodError: " + method + " is called on an instance of " + className_);
    runtime_->MaybeFail(method);
    return runtime_->InvokeStatic(*this, method, args);
}

JavaValue JavaObject::GetStatic(const std::string& field) {
    Record(field, {{"static", true}});
    CheckUsable(field);
    if (!isClass_) throw JavaException("java.lang.NoSuchFieldError: " + field + " is read on an instance of " + className_);
    runtime_->MaybeFail(field);
    return runtime_->Static(*this, field);
}

void JavaObject::Dispose() {
    Record("Dispose");
    // A second Dispose is journaled but must not lower the count again, as when the game releases
    // an object that a BridgeHandle then releases too.
    if (disposed_) return;
    disposed_ = true;
    --runtime_->live;
}

}  // namespace Platform::Android
