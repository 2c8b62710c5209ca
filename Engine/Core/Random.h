// The game's source of randomness: one seeded generator, so that a run with the same seed
// makes the same choices (the host sets the seed from --seed).
#pragma once

#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [0, 1)
    static float value();
    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max]
    static float Range(float min, float max);
};

}  // namespace Engine
