/*
 * Ties each object to the token its weak references share, and words the error for reaching
 * through a reference that reads as none.
 */
#include "Engine/Core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Engine/Core/TypeInfo.h"

namespace Engine {

Object::Object() : token_(std::make_shared<ObjectToken>()) { token_->object = this; }

Object::~Object() {
    token_->alive = false;
    token_->object = nullptr;
}

namespace Detail {
namespace {

std::string CppName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so the buffer is freed here, once name has
    // copied it; free accepts the null of a failed call.
    std::free(demangled);
    return name;
}

}  // namespace

void ThrowNoneRef(const TypeInfo* registered, const std::type_info& type, bool everSet) {
    const std::string name = registered ? registered->fullName() : CppName(type);
    throw std::logic_error("Ref<" + name + ">: " + (everSet ? "the object is destroyed" : "the reference was never set to an object"));
}

}  // namespace Detail
}  // namespace Engine
