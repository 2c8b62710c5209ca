/*
 * Steps one shared 64-bit state and scrambles it into each result, so the seed and the order of
 * calls fix the whole sequence.
 */
#include "Engine/Core/Random.h"

namespace Engine {
namespace {

// splitmix64: small, fast, the same on every platform and standard library.
uint64_t& State() {
    static uint64_t state = 0x9E3779B97F4A7C15ull;
    return state;
}

uint64_t Next() {
    uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint64_t seed) { State() = seed; }

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, never 1.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first: from -2147483648 to 2147483647 the span is 4294967295, too large for an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace Engine
