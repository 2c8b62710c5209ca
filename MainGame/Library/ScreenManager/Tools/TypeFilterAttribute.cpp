/*
 * Tests a class against a list of base classes; an empty list allows nothing.
 */
#include "MainGame/Library/ScreenManager/Tools/TypeFilterAttribute.h"

#include <algorithm>

namespace ScreenMgr {

bool TypeFilterAttribute::Allows(const Engine::TypeInfo* type) const {
    return type && std::any_of(types.begin(), types.end(), [type](const Engine::TypeInfo* t) { return t && type->IsA(*t); });
}

}  // namespace ScreenMgr
