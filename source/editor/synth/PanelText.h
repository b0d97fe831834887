#pragma once

// Texts of the synth panels' value labels, computed without any component.

#include "shared/SharedConstants.h"

#include <juce_core/juce_core.h>

namespace PanelText
{
    // Keeps the digits of value (printed with six decimals) up to two after the point, without rounding
    // them: 0.499 gives "0.49".
    juce::String twoDecimals (double value);

    // The value label of a knob: display format 2 shows parameterText (the parameter's own text for the
    // value), format 1 the whole part, format 0 two decimals. Any other format is read in the space of a
    // knob: a time ("s") in ms below a second and in s with two decimals above, anything else with at
    // most two decimals and no trailing zeros. A "%" suffix shows the whole part of value * 100 instead;
    // a suffix is appended.
    juce::String valueLabel (const ParametersData& record, double value, const juce::String& parameterText);

    // The filter cutoff knob's label: the normalised cutoff as a whole frequency of up to 20 kHz, "5000Hz".
    juce::String cutoffLabel (double normalisedCutoff);

    // A time in seconds as a knob shows it: "5 ms", "800 ms", "1.21 s".
    juce::String timeLabel (double seconds);

    // The value label of an LFO knob: the synced rate as its note length ("1/8"), the wave by its name
    // ("Square"), the others as valueLabel shows them.
    juce::String lfoValueLabel (int knob, const ParametersData& record, double value, const juce::String& parameterText);

    // "LP", "HP" or "BP"; empty for a type outside the list.
    juce::String filterTypeLabel (int type);

    // The wave name a wave display shows: oscillator waves for kind 0, LFO waves for kind 1; empty
    // for a type outside the list.
    juce::String waveName (int type, int kind);
}
