/*
 * Checks the conversions between hex text, float channels and bytes: which texts FromHex accepts,
 * how ToHex rounds, and how ToBytes treats channels outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/Color.h"

namespace Engine::Render {
namespace {

struct HexCase {
    const char* text;
    // Red, green, blue, alpha; none means that FromHex must refuse the text.
    std::optional<std::array<std::uint8_t, 4>> bytes;
};

TEST(Color, FromHexReadsSixAndEightDigitsAndRefusesTheRest) {
    const HexCase cases[] = {
        {"#FF0000", std::array<std::uint8_t, 4>{255, 0, 0, 255}},
        {"#00ff7f", std::array<std::uint8_t, 4>{0, 255, 127, 255}},
        {"#11223344", std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}},
        {"#FFFFFF00", std::array<std::uint8_t, 4>{255, 255, 255, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#FF0000FF0", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"red", std::nullopt},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = Color::FromHex(c.text);
        // Stops the test on a mismatch, so that the expected bytes below are read only when there
        // are some.
        ASSERT_EQ(color.has_value(), c.bytes.has_value());
        if (color) {
            EXPECT_EQ(color->ToBytes(), *c.bytes);
        }
    }
}

TEST(Color, ToHexIsEightUpperCaseDigitsThatReadBack) {
    EXPECT_EQ((Color{1.0f, 0.0f, 0.0f, 1.0f}).ToHex(), "#FF0000FF");
    // Channels round to the nearest byte: 0.5 × 255 = 127.5 gives 80, and 0.25 × 255 = 63.75 gives
    // 40, where cutting off would give 7F and 3F.
    EXPECT_EQ((Color{0.0f, 0.5f, 1.0f, 0.25f}).ToHex(), "#0080FF40");
    const Color odd{0.2f, 0.4f, 0.6f, 0.8f};
    // Compared as text, because floats rebuilt from bytes need not equal the ones started from.
    EXPECT_EQ(Color::FromHex(odd.ToHex())->ToHex(), odd.ToHex());
}

TEST(Color, BytesClampOutOfRangeAndNaNChannels) {
    EXPECT_EQ((Color{-0.5f, 2.0f, std::nanf(""), 1.0f}).ToBytes(), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
}

}  // namespace
}  // namespace Engine::Render
