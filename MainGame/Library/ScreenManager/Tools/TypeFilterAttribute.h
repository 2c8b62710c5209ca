// Says which classes an author may pick for a TypeCatcher field: those classes and the ones
// that derive from them. It is for the tools that fill the field; the run time does not ask.
#pragma once

#include <vector>

#include "Engine/Core/TypeInfo.h"

namespace ScreenMgr {

class TypeFilterAttribute {
public:
    std::vector<const Engine::TypeInfo*> types;

    explicit TypeFilterAttribute(std::vector<const Engine::TypeInfo*> inputTypes) : types(std::move(inputTypes)) {}

    // Whether `type` is one of the types or derives from one; none never is.
    bool Allows(const Engine::TypeInfo* type) const;
};

}  // namespace ScreenMgr
