/*
 * Reads Unix time from the system clock, which can jump when adjusted.
 */
#include "Engine/Core/Clock.h"

#include <chrono>

namespace Engine {

double SystemClock::UnixTimeSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
