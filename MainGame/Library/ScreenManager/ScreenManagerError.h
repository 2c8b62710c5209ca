// The errors the screen manager library raises for misconfiguration: a screen class that no
// template carries, a template that is not where its entry says, asking for the base class
// itself. Their texts are fixed, so that an author can search for them.
#pragma once

#include <stdexcept>

namespace ScreenMgr {

class ScreenManagerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ScreenMgr
