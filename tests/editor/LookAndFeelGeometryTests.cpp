/*
 * Pins the arithmetic behind the look and feel: which film strip frame to show and where, how
 * value text is shortened and placed, and the areas of buttons and tabs. The functions take plain
 * numbers or text and return a result, so the tests need no component or graphics context. Most
 * tests are tables whose rows are independent of each other, with ordinary sizes beside degenerate
 * ones such as empty ranges, zero sizes and zero counts. The expected numbers are exact integers,
 * so a change in rounding shows up here.
 */
#include "editor/look/LookAndFeelGeometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace LookAndFeelGeometry;

TEST (LookAndFeelGeometry, FilmStripFrameFollowsTheValueAndNeverLeavesTheStrip)
{
    // NaN compares false with everything, so a plain clamp to the range can let it through, and
    // converting it to int is undefined. The table expects frame 0 for it and for an infinite
    // range.
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<double>::infinity();

    struct Case { double value, minimum, maximum; int frames, expected; };
    // The expected frames are the position in the range times frames - 1, rounded up. For 19999 in
    // 100 to 20000 that is 19899 / 19900 x 30, about 29.998, so frame 30.
    const Case cases[] {
        { 0.0, 0.0, 1.0, 31, 0 },              // only the minimum shows frame 0
        { 1.0e-9, 0.0, 1.0, 31, 1 },           // a hair above it already shows frame 1
        { 0.5, 0.0, 1.0, 31, 15 },
        { 1.0, 0.0, 1.0, 31, 30 },
        { -3.0, -3.0, 3.0, 31, 0 },
        { 3.0, -3.0, 3.0, 31, 30 },
        { 100.001, 100.0, 20000.0, 31, 1 },
        { 19999.0, 100.0, 20000.0, 31, 30 },   // rounds up: the whole last step shows the last frame
        { 2.0, 0.0, 1.0, 31, 30 },             // out of range: held at the ends
        { -1.0, 0.0, 1.0, 31, 0 },
        { 5.0, 5.0, 5.0, 31, 0 },              // empty range
        { 0.5, 1.0, 0.0, 31, 0 },              // inverted range
        { nan, 0.0, 1.0, 31, 0 },
        { 0.5, 0.0, inf, 31, 0 },
        { 0.5, 0.0, 1.0, 0, 0 },               // strip without frames
        { 0.5, 0.0, 1.0, 1, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (filmStripFrameIndex (c.value, c.minimum, c.maximum, c.frames), c.expected)
            << c.value << " in [" << c.minimum << ", " << c.maximum << "] with " << c.frames << " frames";
}

TEST (LookAndFeelGeometry, FilmStripFrameSitsOnePixelLeftOfTheCentredSquare)
{
    struct Case { int x, y, w, h; juce::Point<int> expected; };
    // The square's side is the shorter of width and height. For 5, 7, 40, 30 it is 30: x is 5 +
    // (40 - 30) / 2 - 1 = 9 and y stays 7. In the first row y is (55 - 34) / 2 = 10, rounded down.
    const Case cases[] {
        { 0, 0, 34, 55, { -1, 10 } },  // the effect panels' knob cell: clipped on both sides
        { 0, 0, 38, 38, { -1, 0 } },
        { 5, 7, 40, 30, { 9, 7 } },
        { 0, 0, 32, 50, { -1, 9 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (filmStripFrameOrigin (c.x, c.y, c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST (LookAndFeelGeometry, ValueTextIsCutTwoCharactersAfterTheFirstPoint)
{
    const std::pair<const char*, const char*> cases[] {
        { "0.125", "0.12" }, { "12.5", "12.5" }, { "-3.141", "-3.14" }, { "0.5", "0.5" }, { "0.123", "0.12" },
        { "1.2345 Hz", "1.23" }, { "42", "42" }, { "42 Hz", "42 Hz" }, { "", "" }, { ".", "." }, { "1.2.3.4", "1.2." },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (cutAfterTwoDecimals (text), juce::String (expected)) << text;
}

TEST (LookAndFeelGeometry, OnlyCornersWithNoConnectedEdgeAreRounded)
{
    struct Case { bool left, right, top, bottom; RoundedCorners expected; };
    // The expected flags run top left, top right, bottom left, bottom right. A corner stays round
    // only if both edges meeting there are free, so left and top together leave just the bottom
    // right.
    const Case cases[] {
        { false, false, false, false, { true, true, true, true } },
        { true, false, false, false, { false, true, false, true } },
        { false, true, false, false, { true, false, true, false } },
        { false, false, true, false, { false, false, true, true } },
        { false, false, false, true, { true, true, false, false } },
        { true, true, false, false, { false, false, false, false } },
        { true, false, true, false, { false, false, false, true } },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (roundedCornersOf (c.left, c.right, c.top, c.bottom) == c.expected)
            << c.left << c.right << c.top << c.bottom;
}

TEST (LookAndFeelGeometry, EffectValueTextStandsCentredInTheTopQuarter)
{
    struct Case { int textWidth, w, h; juce::Rectangle<int> expected; };
    // The height is a quarter of the knob's, rounded down: 55 / 4 = 13. The x is half the spare
    // width, (34 - 20) / 2 = 7, and turns negative for wider text: (34 - 40) / 2 = -3.
    const Case cases[] {
        { 20, 34, 55, { 7, 0, 20, 13 } },   // 13 pixels high at the top of the effect knob cell
        { 10, 34, 55, { 12, 0, 10, 13 } },
        { 40, 34, 55, { -3, 0, 40, 13 } },  // wider than the knob: spills evenly on both sides
        { 0, 0, 0, { 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (effectValueTextBox (c.textWidth, c.w, c.h), c.expected) << c.textWidth << " in " << c.w;
}

TEST (LookAndFeelGeometry, FlatButtonFaceSinksTowardsItsShadowWhenPressed)
{
    // Face and shadow are both 4 pixels smaller than the button each way, 36 by 16. The shadow
    // stays at (4, 4), and pressing moves the face from (0, 0) to (2, 2), half way there.
    EXPECT_EQ (buttonShadowArea (40, 20), juce::Rectangle<int> (4, 4, 36, 16));
    EXPECT_EQ (buttonFaceArea (40, 20, false), juce::Rectangle<int> (0, 0, 36, 16));
    EXPECT_EQ (buttonFaceArea (40, 20, true), juce::Rectangle<int> (2, 2, 36, 16));
    // At 3 by 2 the 4 pixels cannot be taken off, so both areas must come out empty.
    EXPECT_TRUE (buttonShadowArea (3, 2).isEmpty());
    EXPECT_TRUE (buttonFaceArea (3, 2, false).isEmpty());
}

TEST (LookAndFeelGeometry, FlatButtonTextKeepsClearOfTheEdgesAndMovesWithThePress)
{
    struct Case { int w, h; float fontHeight; bool left, right, down; juce::Rectangle<int> expected; };
    // A free side keeps 8 pixels clear and a connected one 5: 100 - 8 - 8 = 84, and 100 - 5 - 8 =
    // 87. Pressing shifts the text by the same 2 pixels as the face and keeps its size. Without
    // height the box keeps its position and width, but without width the result is the default
    // rectangle at the origin.
    const Case cases[] {
        { 100, 24, 14.4f, false, false, false, { 8, 4, 84, 12 } },
        { 100, 24, 14.4f, false, false, true, { 10, 6, 84, 12 } },
        { 100, 24, 14.4f, true, false, false, { 5, 4, 87, 12 } },
        { 100, 24, 14.4f, false, true, false, { 8, 4, 87, 12 } },
        { 100, 10, 6.0f, false, false, false, { 4, 3, 92, 0 } },  // no height left for text
        { 6, 24, 14.4f, false, false, false, {} },                 // no width left: no text
    };

    for (const auto& c : cases)
        EXPECT_EQ (buttonTextArea (c.w, c.h, c.fontHeight, c.left, c.right, c.down), c.expected) << c.w << " x " << c.h;
}

TEST (LookAndFeelGeometry, TabsShareTheBarEqually)
{
    // Integer division drops the remainder, so three tabs in 301 pixels leave one pixel over.
    EXPECT_EQ (equalTabWidth (301, 3), 100);
    EXPECT_EQ (equalTabWidth (300, 3), 100);
    EXPECT_EQ (equalTabWidth (50, 1), 50);
    // With no tabs the whole width comes back, so there is no division by zero.
    EXPECT_EQ (equalTabWidth (301, 0), 301);
}
