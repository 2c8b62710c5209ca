// A screen asked for by a key or a class that the manager's registry does not hold.
#pragma once

#include "MainGame/Library/ScreenManager/ScreenManagerError.h"

namespace ScreenMgr {

class ScreenKeyNotFoundError : public ScreenManagerError {
public:
    using ScreenManagerError::ScreenManagerError;
};

}  // namespace ScreenMgr
