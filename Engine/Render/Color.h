// A colour with float channels in 0..1, straight (not premultiplied) alpha.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Render {

struct Color {
    // White and opaque by default: the colour that leaves a texture as it is when it tints it.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hexadecimal digits in either case; anything else is none.
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBBAA" in upper case, each channel scaled to 0..255 and rounded.
    std::string ToHex() const;
    // The channels as bytes (clamped to 0..1, scaled to 0..255 and rounded), in the order r, g, b, a.
    std::array<std::uint8_t, 4> ToBytes() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

// The byte a channel value becomes: clamped to 0..1, scaled to 0..255 and rounded.
std::uint8_t ChannelToByte(float value);

}  // namespace Engine::Render
