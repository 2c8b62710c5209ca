// The preferred size of labels, measured with the font they are drawn with.
#include <gtest/gtest.h>

#include "Engine/UI/Text.h"
#include "UITestSupport.h"

namespace {

using namespace Testing;
using Engine::Text;

// Measures labels through preferredWidth and preferredHeight and compares the results with each
// other more than with fixed numbers, so that the tests do not depend on one font's exact glyph
// sizes. MakeText builds a label in the fixture's world; a test then changes its fields and
// measures again. No frame is stepped in between, so a measurement must follow the fields as they
// are at that moment.
class TextSizeTest : public ::testing::Test {
protected:
    // The width is that of the rectangle, which matters only where the text wraps; the default of
    // 1000 is meant to leave short labels on one line. The reference points into the world, which
    // owns the label.
    Text& MakeText(const std::string& content, int size = 40, float width = 1000) {
        auto& object = world.MakeElement("Label", world.MakeCanvas("Canvas"), 0, 0, width, 100);
        auto& text = object.AddComponent<Text>();
        text.text = content;
        text.fontSize = size;
        return text;
    }

    UIWorld world;
};

TEST_F(TextSizeTest, GrowsWithTheText) {
    Text& text = MakeText("Ad skipped");
    const float shortWidth = text.preferredWidth();
    const float oneLine = text.preferredHeight();
    EXPECT_GT(shortWidth, 100);  // ten characters at 40 units
    EXPECT_GT(oneLine, 40);
    text.text = "Next stage comming soon!";
    // 24 characters against 10; the factor of 1.8 leaves room for differing glyph widths.
    EXPECT_GT(text.preferredWidth(), shortWidth * 1.8f);
    EXPECT_FLOAT_EQ(text.preferredHeight(), oneLine);
    text.text = "Ad\nskipped";
    EXPECT_GT(text.preferredHeight(), oneLine * 1.8f);
    // The width is that of the widest line, here "skipped".
    EXPECT_LT(text.preferredWidth(), shortWidth);
}

TEST_F(TextSizeTest, ColourTagsAddNothing) {
    Text& text = MakeText("Ad skipped");
    const float plainWidth = text.preferredWidth(), plainHeight = text.preferredHeight();
    // One colour has eight hex digits and the other six, so both forms must be recognised as tags.
    text.text = "<color=#FF0000FF>Ad</color> <color=#00FF00>skipped</color>";
    EXPECT_FLOAT_EQ(text.preferredWidth(), plainWidth);
    EXPECT_FLOAT_EQ(text.preferredHeight(), plainHeight);
}

TEST_F(TextSizeTest, ScalesWithTheFontSize) {
    Text& text = MakeText("You have skipped the reward video", 20);
    const float small = text.preferredWidth();
    text.fontSize = 40;
    // The tolerance is 5% of the doubled width, as glyph sizes need not scale exactly.
    EXPECT_NEAR(text.preferredWidth(), small * 2, small * 0.1f);
    text.fontStyle = Engine::FontStyle::Bold;
    EXPECT_GT(text.preferredWidth(), small * 2);
}

TEST_F(TextSizeTest, WrapsAtTheRectangleWidthForItsHeight) {
    Text& text = MakeText("You have skipped the reward video", 40, 250);
    const float width = text.preferredWidth();
    EXPECT_GT(width, 250);  // the width is the text's own, on one line
    const float wrappedHeight = text.preferredHeight();
    text.wrap = false;
    // More than two and a half single lines, so the text took at least three.
    EXPECT_GT(wrappedHeight, text.preferredHeight() * 2.5f);
    EXPECT_FLOAT_EQ(text.preferredWidth(), width);
}

TEST_F(TextSizeTest, EmptyTextHasNoWidthAndOneLineOfHeight) {
    Text& text = MakeText("");
    EXPECT_FLOAT_EQ(text.preferredWidth(), 0);
    EXPECT_GT(text.preferredHeight(), 40);
    // A font size of zero removes even the one line that empty text has.
    text.fontSize = 0;
    EXPECT_FLOAT_EQ(text.preferredHeight(), 0);
}

TEST_F(TextSizeTest, AFontThatCannotBeOpenedMeasuresNothingAndSaysSo) {
    Text& text = MakeText("Ad skipped");
    text.font = "/nonexistent/Font.ttf";
    EXPECT_FLOAT_EQ(text.preferredWidth(), 0);
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_NE(world.Errors()[0].find("/nonexistent/Font.ttf"), std::string::npos);
}

}  // namespace
