/*
 * Checks how a string with colour tags is split into runs, each a piece of text with an optional
 * colour. A table of inputs goes through ParseColorTags and is compared with the expected runs,
 * then a tag built from Color::ToHex is parsed to show that the two agree on the colour form. Text
 * outside a tag has no colour, and anything that is not a well-formed tag stays in the text.
 */
#include <gtest/gtest.h>

#include "Engine/Render/ColorTags.h"

namespace Engine::Render {
namespace {

// Dereferenced unchecked during static initialisation, before any test runs, so each literal must
// be one that FromHex accepts.
const Color kRed = *Color::FromHex("#FF0000");
const Color kGreen = *Color::FromHex("#00FF00");
const Color kHalfBlue = *Color::FromHex("#0000FF80");

struct TagCase {
    const char* name;
    const char* text;
    // In reading order, with neighbours of equal colour joined and no empty runs, so empty text
    // expects an empty list.
    std::vector<TextRun> runs;
};

TEST(ColorTags, ParseTable) {
    const TagCase cases[] = {
        {"plain", "Ad skipped", {{"Ad skipped", std::nullopt}}},
        {"empty", "", {}},
        {"one tag", "<color=#FF0000>Ad skipped</color>", {{"Ad skipped", kRed}}},
        {"eight digits", "<color=#0000FF80>x</color>", {{"x", kHalfBlue}}},
        {"lower-case digits", "<color=#ff0000>x</color>", {{"x", kRed}}},
        {"text around", "a <color=#FF0000>b</color> c", {{"a ", std::nullopt}, {"b", kRed}, {" c", std::nullopt}}},
        {"two runs", "<color=#FF0000>a</color><color=#00FF00>b</color>", {{"a", kRed}, {"b", kGreen}}},
        {"same colour twice merges", "<color=#FF0000>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
        {"nested: innermost wins",
         "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", std::nullopt}}},
        {"unclosed colours the rest", "x<color=#FF0000>rest", {{"x", std::nullopt}, {"rest", kRed}}},
        {"stray closing tag is literal", "a</color>b", {{"a</color>b", std::nullopt}}},
        {"unknown tag is literal", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        {"named colour is literal", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        {"short colour is literal", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", std::nullopt}}},
        {"bad digit is literal", "<color=#FF00ZZ>x", {{"<color=#FF00ZZ>x", std::nullopt}}},
        {"unterminated tag is literal", "<color=#FF0000 x", {{"<color=#FF0000 x", std::nullopt}}},
        {"less-than in text", "1 < 2 <color=#FF0000>3 < 4</color>",
         {{"1 < 2 ", std::nullopt}, {"3 < 4", kRed}}},
        {"malformed inside a good tag",
         "<color=#FF0000>a<color=blue>b</color>c",
         {{"a<color=blue>b", kRed}, {"c", std::nullopt}}},
        {"empty tagged run dropped", "<color=#FF0000></color>x", {{"x", std::nullopt}}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so a run too many, a wrong split or a wrong colour each fail the
        // case.
        EXPECT_EQ(ParseColorTags(c.text), c.runs);
    }
}

TEST(ColorTags, ToastColourFormIsReadAsATag) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // ToHex writes eight digits, here #FF0000FF. Channels of 0 and 1 survive the trip through
    // bytes, so exact comparison works below; 0.5 would become byte 128 and come back slightly
    // larger.
    const auto runs = ParseColorTags("<color=" + red.ToHex() + ">No video available</color>");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "No video available");
    EXPECT_EQ(runs[0].color, red);
}

}  // namespace
}  // namespace Engine::Render
