#pragma once

// The artwork of the three knob film strips, drawn with juce::Graphics. Each strip holds 31 square
// frames stacked top to bottom; frame i shows the knob turned i/30 of the way from its minimum
// (the 7:30 position) clockwise through 12 o'clock to its maximum (4:30), 270 degrees in all.

#include <juce_graphics/juce_graphics.h>

namespace KnobArt
{
inline constexpr int framesPerStrip = 31;
inline constexpr float sweepDegrees = 270.0f;

/** Angle of frame index in radians, clockwise from 12 o'clock (-135 degrees at 0, +135 at the last). */
float frameAngle (int frameIndex);

/** The three strips. Their file names are the resource identifiers the plug-in expects. */
enum class Strip { slate38Green, gloss32Orange, slate32Cyan };
inline constexpr Strip allStrips[] { Strip::slate38Green, Strip::gloss32Orange, Strip::slate32Cyan };

/** The strips come drawn at their own size and at twice it, for windows drawn larger. */
inline constexpr int pixelScales[] { 1, 2 };

/** The resource name: the plain name for the 1x strip, with "_2x" after it for the 2x one. */
juce::String fileName (Strip, int pixelScale = 1);
/** The frame size at 1x, which the knobs are laid out with. */
int frameSize (Strip);

/** One ARGB image of frames pixelScale * frameSize pixels square, framesPerStrip of them stacked:
    the same drawing at pixelScale times the resolution. */
juce::Image drawStrip (Strip, int pixelScale = 1);
} // namespace KnobArt
