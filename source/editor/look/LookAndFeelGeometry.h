#pragma once

// The decisions of the look-and-feel classes as plain functions of numbers and strings, so that
// they can be checked without painting anything.

#include <juce_graphics/juce_graphics.h>

namespace LookAndFeelGeometry
{
/** Frame of a film strip with numFrames frames that shows value in [minimum, maximum]: only the
    minimum shows frame 0, anything above it at least frame 1, the maximum the last frame. An empty
    or invalid range, a value that is not a number, or a strip without frames gives frame 0. */
int filmStripFrameIndex (double value, double minimum, double maximum, int numFrames);

/** Which film strip suits a device with physicalScale pixels per component pixel: 1 (the strip at
    its own size) up to 100 %, 2 (twice the resolution, scaled down or drawn 1:1) above. */
int filmStripPixelScaleFor (float physicalScale);

/** Top-left corner at which an unscaled frame is drawn for a knob area (x, y, w, h). */
juce::Point<int> filmStripFrameOrigin (int x, int y, int width, int height);

/** The text of a value label cut two characters after its first decimal point ("0.125" -> "0.12"). */
juce::String cutAfterTwoDecimals (const juce::String& text);

/** Which corners of a button are rounded, given the edges on which it is connected to a neighbour. */
struct RoundedCorners
{
    bool topLeft, topRight, bottomLeft, bottomRight;
    bool operator== (const RoundedCorners& other) const;
};

RoundedCorners roundedCornersOf (bool connectedLeft, bool connectedRight, bool connectedTop, bool connectedBottom);

/** Rectangle of the value text above an effect knob of area width x height, for a text tw pixels wide. */
juce::Rectangle<int> effectValueTextBox (int textWidth, int width, int height);

/** Shadow and face of a square-cornered film-strip button of the given size. */
juce::Rectangle<int> buttonShadowArea (int width, int height);
juce::Rectangle<int> buttonFaceArea (int width, int height, bool isDown);

/** Where a film-strip button draws its text; empty when there is no room for it. */
juce::Rectangle<int> buttonTextArea (int width, int height, float fontHeight,
                                     bool connectedLeft, bool connectedRight, bool isDown);

/** Width of each tab when numTabs tabs share a bar barWidth pixels wide. */
int equalTabWidth (int barWidth, int numTabs);

/** Contrast ratio of two opaque colours as readability guidelines define it, 1 to 21. */
double contrastRatio (juce::Colour a, juce::Colour b);

/** Where a dialog of the given size draws its icon: wholly inside its rounded frame, in the column
    left of the text (which starts textLeft pixels from the left edge). */
juce::Rectangle<int> alertIconArea (int width, int height, int textLeft);
} // namespace LookAndFeelGeometry
