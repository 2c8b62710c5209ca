// The generator's own random numbers (SplitMix64). Standard-library distributions differ
// between implementations; this one gives the same noise everywhere, so the sounds are
// reproducible byte for byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tools::SoundGen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    // A stream named by text, so that each sound and each note has noise of its own that
    // does not shift when another sound is changed.
    static Rng Named(std::string_view name, uint64_t salt = 0) {
        uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
        for (const char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
        return Rng(hash ^ (salt * 0x9e3779b97f4a7c15ull));
    }

    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }

    Rng Fork() { return Rng(Next()); }

private:
    uint64_t state_;
};

}  // namespace Tools::SoundGen
