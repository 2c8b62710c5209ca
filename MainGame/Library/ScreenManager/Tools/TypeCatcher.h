// A stored reference to a class by its full name ("ScreenMgr::SimplePopup"), as an author
// picked it; at run time the name is looked up among the engine's registered classes.
#pragma once

#include <string>

#include "Engine/Core/TypeInfo.h"

namespace ScreenMgr {

class TypeCatcher {
public:
    std::string typePath;

    // The class of that name; none when no such class is registered.
    const Engine::TypeInfo* Type() const;
};

}  // namespace ScreenMgr
