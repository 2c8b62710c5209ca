// Colours of the pictures: written as "#rrggbb", mixed in plain RGB.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace Tools::ArtGen {

struct Colour {
    int r = 0, g = 0, b = 0;

    static constexpr Colour Hex(uint32_t rgb) {
        return {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff)};
    }
    std::string str() const { return fmt::format("#{:02x}{:02x}{:02x}", r, g, b); }

    // t = 0 gives this colour, 1 gives `other`.
    Colour Mix(Colour other, double t) const {
        auto m = [t](int a, int b2) { return std::clamp(static_cast<int>(std::lround(a + (b2 - a) * t)), 0, 255); };
        return {m(r, other.r), m(g, other.g), m(b, other.b)};
    }
    Colour Lighter(double t) const { return Mix(Colour{255, 255, 255}, t); }
    Colour Darker(double t) const { return Mix(Colour{0, 0, 0}, t); }
};

}  // namespace Tools::ArtGen
