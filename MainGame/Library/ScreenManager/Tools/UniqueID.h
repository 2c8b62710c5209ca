// Increasing identifiers, one counter per kind T, starting at 1:
//   UniqueID<Ticket>::NextUID();  // 1, then 2, ...; UniqueID<Order> counts on its own
// Main thread only, like everything that hands them out.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace ScreenMgr {

template <class T>
class UniqueID {
public:
    // The last identifier handed out for T; 0 before the first.
    inline static int32_t currentUID = 0;

    // Throws std::overflow_error once every positive identifier has been handed out, rather
    // than wrapping round to identifiers already in use.
    static int32_t NextUID() {
        if (currentUID == std::numeric_limits<int32_t>::max())
            throw std::overflow_error("UniqueID: every identifier of this kind has been handed out");
        return ++currentUID;
    }
};

}  // namespace ScreenMgr
