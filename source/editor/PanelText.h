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
    // value), format 1 the whole part, format 0 two decimals, any other format all six. A "%" suffix shows
    // the whole part of value * 100 instead; a suffix is appended.
    juce::String valueLabel (const ParametersData& record, double value, const juce::String& parameterText);

    // The filter cutoff knob's label: the normalised cutoff as a whole frequency of up to 20 kHz, "5000Hz".
    juce::String cutoffLabel (double normalisedCutoff);

    // "LP", "HP" or "BP"; empty for a type outside the list.
    juce::String filterTypeLabel (int type);

    // The wave name a wave display shows: oscillator waves for kind 0, LFO waves for kind 1; empty
    // for a type outside the list.
    juce::String waveName (int type, int kind);
}
