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

const char* fileName (Strip);
int frameSize (Strip);

/** One ARGB image of frameSize x (frameSize * framesPerStrip) pixels. */
juce::Image drawStrip (Strip);
} // namespace KnobArt
