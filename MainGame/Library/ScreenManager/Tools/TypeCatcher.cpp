/*
 * The name is looked up afresh on each call; nothing is cached.
 */
#include "MainGame/Library/ScreenManager/Tools/TypeCatcher.h"

namespace ScreenMgr {

const Engine::TypeInfo* TypeCatcher::Type() const { return typePath.empty() ? nullptr : Engine::TypeInfo::Find(typePath); }

}  // namespace ScreenMgr
