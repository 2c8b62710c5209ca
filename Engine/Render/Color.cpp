/*
 * Converts colours between float channels and hexadecimal text. Parsing makes each channel from a
 * pair of digits, while writing takes its digits from ToBytes, so text and bytes share the
 * rounding in ChannelToByte.
 */
#include "Engine/Render/Color.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // The fourth entry stays 1.0 when only six digits follow the '#'.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "80" this is 8 * 16 + 0 = 128, stored as about 0.502, which ChannelToByte turns back
        // into 128.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::uint8_t ChannelToByte(float value) {
    if (!(value > 0.0f)) return 0;  // also NaN
    // Capping before scaling keeps infinity and large values within a byte.
    return static_cast<std::uint8_t>(std::lround(std::min(value, 1.0f) * 255.0f));
}

std::array<std::uint8_t, 4> Color::ToBytes() const {
    return {ChannelToByte(r), ChannelToByte(g), ChannelToByte(b), ChannelToByte(a)};
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (const std::uint8_t byte : ToBytes()) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

}  // namespace Engine::Render
