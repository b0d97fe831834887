#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Ranges of times and frequencies, whose knobs move evenly in what the ear hears: the ear follows
// ratios, so a linear range crams its lower decades into the first few degrees of a knob.
namespace EarRange
{
/** The value at the knob's middle: the geometric middle of a range above zero (20 Hz..20 kHz gives
    632 Hz), and a tenth of the top for a range that starts at zero. */
float centreOf (float start, float end);

/** The range of the parameter with this id: a range of a time or frequency gets the skew that puts
    centreOf at the middle, and a step fine enough for its lowest decade (a power of ten, at most the
    old step, so that the ends and the default stay on the grid); any other range is returned as it is.
    Ends and default are unchanged, and the state stores real values, so saved values keep their meaning. */
juce::NormalisableRange<float> forParameter (const juce::String& id, juce::NormalisableRange<float> linear);
} // namespace EarRange
