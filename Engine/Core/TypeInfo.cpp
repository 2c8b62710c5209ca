/*
 * Registers each TypeInfo as it is constructed in one process-wide list of raw pointers, which
 * name lookups scan in registration order. Nothing leaves the list, so an entry must outlive its
 * last lookup.
 */
#include "Engine/Core/TypeInfo.h"

namespace Engine {
namespace {

// A function-local static exists from its first use, so classes can register during static
// initialization, whatever the order.
std::vector<const TypeInfo*>& Registry() {
    static std::vector<const TypeInfo*> all;
    return all;
}

}  // namespace

TypeInfo::TypeInfo(std::string fullName, const TypeInfo* base) : fullName_(std::move(fullName)), base_(base) {
    Registry().push_back(this);
}

std::string_view TypeInfo::name() const {
    std::string_view full = fullName_;
    auto pos = full.rfind("::");
    return pos == std::string_view::npos ? full : full.substr(pos + 2);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const TypeInfo* TypeInfo::Find(std::string_view fullOrSimpleName) {
    // Full names get a whole pass first: "Foo" finds a class registered as exactly that before an
    // earlier "Game::Foo".
    for (const TypeInfo* t : Registry())
        if (t->fullName_ == fullOrSimpleName) return t;
    for (const TypeInfo* t : Registry())
        if (t->name() == fullOrSimpleName) return t;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeInfo::All() { return Registry(); }

}  // namespace Engine
