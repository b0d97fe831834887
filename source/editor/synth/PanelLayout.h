#pragma once

// Knob positions of the synth panels inside their own bounds (width w, height h, knob size a).

#include <juce_graphics/juce_graphics.h>

namespace PanelLayout
{
    // Knob i of n in a generic knob group: one row at 45 % of the height, spread over n + 1 columns.
    juce::Rectangle<int> groupKnob (int i, int n, int w, int h, int a);

    // Knob i of a filter panel (cutoff, resonance, type) at the first three quarters of the width.
    juce::Rectangle<int> filterKnob (int i, int w, int h, int a);

    // Knob i of an LFO group (free rate, synced rate, depth, wave); the two rates share one place.
    juce::Rectangle<int> lfoKnob (int i, int w, int h, int a);

    // Knob i of the delay group (mix, free time, synced time, feedback), a wide and 2a high; the two
    // times share one place.
    juce::Rectangle<int> delayKnob (int i, int w, int h, int a);
}
