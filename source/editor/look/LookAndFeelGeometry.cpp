/*
 * Works out frame numbers, rectangles, shortened texts and colour contrast for the drawing
 * classes. The functions keep no state and depend only on their arguments, so they can be called
 * in any order. Button text, face and shadow areas build on the same 4-pixel shadow offset and
 * must be changed together.
 */
#include "editor/look/LookAndFeelGeometry.h"

#include <algorithm>
#include <cmath>

namespace LookAndFeelGeometry
{
int filmStripFrameIndex (double value, double minimum, double maximum, int numFrames)
{
    const auto range = maximum - minimum;

    // Writing the test as not greater than zero also catches a range that is not a number.
    if (numFrames < 1 || ! (range > 0.0) || ! std::isfinite (range) || ! std::isfinite (value))
        return 0;

    // Rounding up moves the knob off frame 0 at once: with 101 frames, 0.001 in the range 0 to 1
    // gives 0.1 and so frame 1. The limit is applied before the conversion to int, so a value far
    // outside the range cannot overflow it.
    const auto frame = std::ceil ((value - minimum) / range * (numFrames - 1));
    return (int) juce::jlimit (0.0, (double) (numFrames - 1), frame);
}

int filmStripPixelScaleFor (float physicalScale)
{
    return physicalScale > 1.0f ? 2 : 1;
}

juce::Point<int> filmStripFrameOrigin (int x, int y, int width, int height)
{
    // The frame is centred on the longer side and moved one pixel left: an area of 60 x 40 at the
    // origin gives radius 20 and the corner (9, 0).
    const auto radius = (float) juce::jmin (width, height) / 2.0f;
    return { (int) ((float) x + (float) width / 2.0f - radius - 1.0f),
             (int) ((float) y + (float) height / 2.0f - radius) };
}

juce::String cutAfterTwoDecimals (const juce::String& text)
{
    // The text is cut, not rounded, and anything after the digits goes too: "12.999 Hz" becomes
    // "12.99". An end beyond the text is harmless, so "1.5" stays whole.
    const auto point = text.indexOfChar ('.');
    return point < 0 ? text : text.substring (0, point + 3);
}

bool RoundedCorners::operator== (const RoundedCorners& other) const
{
    return topLeft == other.topLeft && topRight == other.topRight
        && bottomLeft == other.bottomLeft && bottomRight == other.bottomRight;
}

RoundedCorners roundedCornersOf (bool connectedLeft, bool connectedRight, bool connectedTop, bool connectedBottom)
{
    // A corner is rounded only if both edges that meet there are free; a connection on the left
    // squares both left corners.
    return { ! (connectedLeft || connectedTop), ! (connectedRight || connectedTop),
             ! (connectedLeft || connectedBottom), ! (connectedRight || connectedBottom) };
}

juce::Rectangle<int> effectValueTextBox (int textWidth, int width, int height)
{
    // Example for a 50 x 50 area and a text 21 pixels wide: knobWidth is 27, x is 3 + 11 = 14 and
    // the height is 12.
    const auto knobWidth = (int) (0.55 * width);
    const auto x = (int) ((knobWidth - textWidth) * 0.5 + (width - knobWidth) / 2);
    return { x, 0, textWidth, (int) (0.25 * height) };
}

juce::Rectangle<int> buttonShadowArea (int width, int height)
{
    // Limiting the offset to the button's size keeps the width and height from going negative on
    // tiny buttons.
    const auto dx = juce::jmin (4, width);
    const auto dy = juce::jmin (4, height);
    return { dx, dy, width - dx, height - dy };
}

juce::Rectangle<int> buttonFaceArea (int width, int height, bool isDown)
{
    // For a 100 x 30 button the shadow is (4, 4, 96, 26); the face lies at (0, 0) when up and at
    // (2, 2) when pressed.
    const auto lift = isDown ? -2 : -4;
    return buttonShadowArea (width, height).translated (lift, lift);
}

juce::Rectangle<int> buttonTextArea (int width, int height, float fontHeight,
                                     bool connectedLeft, bool connectedRight, bool isDown)
{
    const auto yIndent = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    const auto cornerSize = juce::jmin (width, height) / 2;
    const auto scaledFontHeight = juce::roundToInt (fontHeight * 0.6f);
    // A connected side gets a smaller indent, and the font height caps both. For 100 x 30 with a
    // 15-pixel font, a free side gets min (9, 9) = 9 and a connected one min (9, 5) = 5.
    const auto leftIndent = juce::jmin (scaledFontHeight, 2 + cornerSize / (connectedLeft ? 4 : 2));
    const auto rightIndent = juce::jmin (scaledFontHeight, 2 + cornerSize / (connectedRight ? 4 : 2));
    const auto textWidth = width - leftIndent - rightIndent;

    if (textWidth <= 0)
        return {};

    const auto offset = isDown ? 2 : 0;
    // The extra 4 pixels taken from the height leave room for the shadow, and the offset moves the
    // text along with the pressed face.
    return { leftIndent + offset, yIndent + offset, textWidth, juce::jmax (0, height - 2 * yIndent - 4) };
}

int equalTabWidth (int barWidth, int numTabs)
{
    // Whole-pixel division leaves any remainder unused at the end of the bar: 100 pixels for 3
    // tabs give 33 each.
    return numTabs > 0 ? barWidth / numTabs : barWidth;
}
} // namespace LookAndFeelGeometry

namespace LookAndFeelGeometry
{
namespace
{
double relativeLuminance (juce::Colour c)
{
    const auto linear = [] (juce::uint8 channel)
    {
        // Undoes the sRGB gamma curve, because luminance has to be summed from linear light.
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}
} // namespace

double contrastRatio (juce::Colour a, juce::Colour b)
{
    const double la = relativeLuminance (a), lb = relativeLuminance (b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The added
    // 0.05 keeps the divisor above zero; white against black gives 1.05 / 0.05 = 21.
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

juce::Rectangle<int> alertIconArea (int width, int height, int textLeft)
{
    constexpr int margin = 10;
    // The tightest of text column, height and 64 wins: textLeft 80 and height 120 give min (60,
    // 100, 64) = 60. A dialog too small for the margins gets size 0 instead of a negative one.
    const int size = std::max (0, std::min ({ textLeft - 2 * margin, height - 2 * margin, 64 }));
    return { margin, margin, std::min (size, std::max (0, width - 2 * margin)), size };
}
} // namespace LookAndFeelGeometry
